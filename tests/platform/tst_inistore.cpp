/*
 * Runs IniStore on real files in a temporary folder and checks typed reads, whole-file rewrites,
 * encodings, hostile input and failed writes. Most tests plant exact bytes, let one store act,
 * then compare the bytes on disk or read them through a second store, because a store answers from
 * memory after its first read. Nearly all of them share one ini path, so a test first writes or
 * removes that file instead of trusting what the previous one left. The program has a second role
 * as well: started with a certain environment variable set, main() runs no tests and becomes the
 * child process that dies in mid-write for the crash test.
 */
#include "TestSupport.h"

#include "platform/IniStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

using platform::IniStore;

namespace {

// Its presence turns the program into the crashing child, and its value is the path of the ini
// file to write.
const char *kCrashEnv = "QUORVANTA_TEST_INI_CRASH";
// Differs from the 0 that crashingWriter() returns when the hook does not fire, so the parent can
// tell a real death from a write that went through.
constexpr int kCrashStatus = 70;

// The files this store writes use the platform's line ends; compare them as text.
QByteArray asText(QByteArray bytes) { return bytes.replace("\r\n", "\n"); }

// Child process of crashBetweenWriteAndReplace: dies the moment the new file is written in full.
int crashingWriter(const QString &path)
{
    IniStore ini;
    ini.setFileName(path);
    // Must be set before the write. _Exit runs no destructors and no exit handlers, so nothing
    // gets the chance to tidy up or finish the replace, much as in a real crash.
    IniStore::setBeforeReplaceHook([] { std::_Exit(kCrashStatus); });
    // Writes the same key the parent reads back afterwards, with another value, so a replace that
    // did happen would show.
    ini.writeString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"), QStringLiteral("D:\\novo\\Precos.qvd"));
    return 0; // not reached
}

} // namespace

class TestIniStore : public QObject {
    Q_OBJECT
private slots:
    void typedReads_data();
    void typedReads();
    void typedWritesReadBack();
    void missingFileGivesDefaultsAndFirstWriteCreatesIt();
    void readOnceThenServedFromMemory();
    void wholeFileRewriteKeepsWhatItDoesNotTouch();
    void rewriteKeepsTheFilesLineEnds_data();
    void rewriteKeepsTheFilesLineEnds();
    void windows1252File();
    void garbageNeverCrashes_data();
    void garbageNeverCrashes();
    void oversizedFileIsNeverReplaced();
    void failedWriteKeepsValueInMemory();
    void crashBetweenWriteAndReplace();
    void readOnlyFolderKeepsOldFile();

private:
    // One folder for the whole run: it lives as long as the test object in main() and is removed
    // with it.
    QTemporaryDir m_dir;
    QString iniPath() const { return m_dir.filePath(QStringLiteral("ArqIni.ini")); }
};

void TestIniStore::typedReads_data()
{
    // clang-format off
    QTest::addColumn<QString>("line");    // written under [Etiquetas]
    QTest::addColumn<QString>("section"); // as the caller names it
    QTest::addColumn<QString>("key");
    // Picks the reader in typedReads(): "real", "integer" or "datetime"; any other word reads
    // text.
    QTest::addColumn<QString>("type");
    // Differs from the value in the line whenever the read should succeed, so a default returned
    // by mistake cannot pass for a good read.
    QTest::addColumn<QVariant>("def");
    QTest::addColumn<QVariant>("expected");

    // Held as QVariant because the column type must match exactly what is streamed into a row.
    const QVariant d63 = 63.0, d3 = 3;
    const QDateTime jan2000(QDate(2000, 1, 1), QTime(0, 0));
    QTest::newRow("real with comma") << "MAltColunas=25,4" << "Etiquetas" << "MAltColunas" << "real" << QVariant(6.0) << QVariant(25.4);
    QTest::newRow("real negative") << "MDireita=-3,5" << "Etiquetas" << "MDireita" << "real" << QVariant(6.0) << QVariant(-3.5);
    // Blanks around the key and the value are dropped: "MEsquerda = 7 " reads as 7.
    QTest::newRow("real integer text") << "MEsquerda = 7 " << "Etiquetas" << "MEsquerda" << "real" << d63 << QVariant(7.0);
    QTest::newRow("real letters") << "MEsquerda=abc" << "Etiquetas" << "MEsquerda" << "real" << d63 << d63;
    // The decimal sign is the comma. 25.4 is refused outright, read neither as 25.4 nor as 254,
    // and the default 63 comes back.
    QTest::newRow("real point is not regional") << "MEsquerda=25.4" << "Etiquetas" << "MEsquerda" << "real" << d63 << d63;
    QTest::newRow("real empty") << "MEsquerda=" << "Etiquetas" << "MEsquerda" << "real" << d63 << d63;
    // Larger than any double can hold; the default is returned, not infinity.
    QTest::newRow("real not finite") << "MEsquerda=1e999" << "Etiquetas" << "MEsquerda" << "real" << d63 << d63;
    QTest::newRow("integer") << "MColunas=4" << "Etiquetas" << "MColunas" << "integer" << d3 << QVariant(4);
    QTest::newRow("integer negative") << "MColunas=-12" << "Etiquetas" << "MColunas" << "integer" << d3 << QVariant(-12);
    // Not cut down to 4: text that is not wholly an integer gives the default.
    QTest::newRow("integer with comma") << "MColunas=4,5" << "Etiquetas" << "MColunas" << "integer" << d3 << d3;
    QTest::newRow("integer letters") << "MColunas=abc" << "Etiquetas" << "MColunas" << "integer" << d3 << d3;
    // Beyond the 32-bit limit of 2147483647; it must not wrap round to some other number.
    QTest::newRow("integer overflow") << "MColunas=99999999999" << "Etiquetas" << "MColunas" << "integer" << d3 << d3;
    QTest::newRow("date-time") << "Preco=15/08/2012 10:35:12" << "Etiquetas" << "Preco" << "datetime" << QVariant(jan2000)
                               << QVariant(QDateTime(QDate(2012, 8, 15), QTime(10, 35, 12)));
    QTest::newRow("date without time") << "Preco=15/08/2012" << "Etiquetas" << "Preco" << "datetime" << QVariant(jan2000)
                                       << QVariant(QDateTime(QDate(2012, 8, 15), QTime(0, 0)));
    // One-digit day, month and hour are accepted, and missing seconds count as zero: 5 August
    // 2012, 09:05:00.
    QTest::newRow("date-time without seconds") << "Preco=5/8/2012 9:05" << "Etiquetas" << "Preco" << "datetime"
                                               << QVariant(jan2000) << QVariant(QDateTime(QDate(2012, 8, 5), QTime(9, 5)));
    // February has no day 31; the date is refused, not carried over into March.
    QTest::newRow("impossible date") << "Preco=31/02/2012 10:00:00" << "Etiquetas" << "Preco" << "datetime"
                                     << QVariant(jan2000) << QVariant(jan2000);
    QTest::newRow("date-time letters") << "Preco=ontem" << "Etiquetas" << "Preco" << "datetime" << QVariant(jan2000) << QVariant(jan2000);
    QTest::newRow("ISO date-time is not regional") << "Preco=2012-08-15 10:35:12" << "Etiquetas" << "Preco" << "datetime"
                                                   << QVariant(jan2000) << QVariant(jan2000);
    QTest::newRow("text") << "Local=C:\\Fotos\\fundo.jpg" << "Etiquetas" << "Local" << "text" << QVariant(QString())
                          << QVariant(QStringLiteral("C:\\Fotos\\fundo.jpg"));
    // Only the first equals sign separates key from value, so the value is "a=b".
    QTest::newRow("text with equals sign") << "Local=a=b" << "Etiquetas" << "Local" << "text" << QVariant(QString())
                                           << QVariant(QStringLiteral("a=b"));
    QTest::newRow("section and key any case") << "mcolunas=5" << "ETIQUETAS" << "MColunas" << "integer" << d3 << QVariant(5);
    QTest::newRow("missing key") << "Outra=1" << "Etiquetas" << "MColunas" << "integer" << d3 << d3;
    // The key is in the file, but under [etiquetas]; asking for it in "Figura" must not find it
    // there.
    QTest::newRow("missing section") << "MColunas=5" << "Figura" << "MColunas" << "integer" << d3 << d3;
    QTest::newRow("comment is no key") << ";MColunas=5" << "Etiquetas" << "MColunas" << "integer" << d3 << d3;
    // clang-format on
}

void TestIniStore::typedReads()
{
    QFETCH(QString, line);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QVariant, def);
    QFETCH(QVariant, expected);
    // The header is in small letters while the rows ask for "Etiquetas" or "ETIQUETAS", so every
    // row that finds its key also depends on section names ignoring case. The section in front
    // shows that reading goes past the first header.
    QVERIFY(writeFileBytes(iniPath(), "[Arquivos]\r\nPrecoLocal=x\r\n\r\n[etiquetas]\r\n" + line.toUtf8() + "\r\n"));
    IniStore ini;
    ini.setFileName(iniPath());
    if (type == QLatin1String("real"))
        QCOMPARE(ini.readFloat(section, key, def.toDouble()), expected.toDouble());
    else if (type == QLatin1String("integer"))
        QCOMPARE(ini.readInteger(section, key, def.toInt()), expected.toInt());
    else if (type == QLatin1String("datetime"))
        QCOMPARE(ini.readDateTime(section, key, def.toDateTime()), expected.toDateTime());
    else
        QCOMPARE(ini.readString(section, key, def.toString()), expected.toString());
}

void TestIniStore::typedWritesReadBack()
{
    // The comparison below covers the whole content, so the test has to start without a file.
    QFile::remove(iniPath());
    IniStore ini;
    ini.setFileName(iniPath());
    const QDateTime when(QDate(2012, 8, 15), QTime(10, 35, 12));
    QVERIFY(ini.writeFloat(QStringLiteral("Etiquetas"), QStringLiteral("MAltColunas"), 25.4));
    QVERIFY(ini.writeFloat(QStringLiteral("Etiquetas"), QStringLiteral("MDireita"), 6.0));
    QVERIFY(ini.writeFloat(QStringLiteral("Etiquetas"), QStringLiteral("MGrande"), 1234567.125));
    QVERIFY(ini.writeInteger(QStringLiteral("Etiquetas"), QStringLiteral("MColunas"), -3));
    QVERIFY(ini.writeDateTime(QStringLiteral("Atualizacao"), QStringLiteral("Preco"), when));
    // A line break inside a value would turn "linha 2" into a line of its own in the ini; it is
    // written as a space.
    QVERIFY(ini.writeString(QStringLiteral("Figura"), QStringLiteral("Local"), QStringLiteral("linha 1\nlinha 2")));
    // Numbers go out with a decimal comma, no thousands separator and no needless decimals: 6.0
    // becomes "6", 1234567.125 becomes "1234567,125". Sections and keys keep the order in which
    // they were first written, with a blank line between sections.
    QCOMPARE(asText(readFileBytes(iniPath())),
             QByteArray("[Etiquetas]\nMAltColunas=25,4\nMDireita=6\nMGrande=1234567,125\nMColunas=-3\n\n"
                        "[Atualizacao]\nPreco=15/08/2012 10:35:12\n\n[Figura]\nLocal=linha 1 linha 2\n"));

    // A fresh store has nothing in memory, so these values must come from the disk.
    IniStore again;
    again.setFileName(iniPath());
    QCOMPARE(again.readFloat(QStringLiteral("etiquetas"), QStringLiteral("maltcolunas"), 0), 25.4);
    QCOMPARE(again.readFloat(QStringLiteral("Etiquetas"), QStringLiteral("MGrande"), 0), 1234567.125);
    QCOMPARE(again.readInteger(QStringLiteral("Etiquetas"), QStringLiteral("MColunas"), 0), -3);
    QCOMPARE(again.readDateTime(QStringLiteral("Atualizacao"), QStringLiteral("Preco"), {}), when);
    QCOMPARE(again.sections(),
             (QStringList{QStringLiteral("Etiquetas"), QStringLiteral("Atualizacao"), QStringLiteral("Figura")}));
}

void TestIniStore::missingFileGivesDefaultsAndFirstWriteCreatesIt()
{
    QFile::remove(iniPath());
    IniStore ini;
    ini.setFileName(iniPath());
    QCOMPARE(ini.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"), QStringLiteral("padrão")),
             QStringLiteral("padrão"));
    QVERIFY(!ini.sectionExists(QStringLiteral("Arquivos")));
    // Reading alone, even with defaults given, must not create the file.
    QVERIFY(!QFile::exists(iniPath()));
    QVERIFY(ini.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 1));
    QCOMPARE(asText(readFileBytes(iniPath())), QByteArray("[Config]\nOrdem=1\n"));
    // Hidden files are listed too, so a temporary file left behind by the write would show up
    // here.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ArqIni.ini")});
}

void TestIniStore::readOnceThenServedFromMemory()
{
    QVERIFY(writeFileBytes(iniPath(), "[Config]\r\nOrdem=1\r\n"));
    IniStore ini;
    ini.setFileName(iniPath());
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0), 1);
    // Changed behind the store's back: the next read must still give 1, and only reload() brings
    // in the 9.
    QVERIFY(writeFileBytes(iniPath(), "[Config]\r\nOrdem=9\r\n"));
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0), 1);
    ini.reload();
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0), 9);
}

void TestIniStore::wholeFileRewriteKeepsWhatItDoesNotTouch()
{
    // Holds what a careless rewrite would lose: a comment, a header in capitals, blanks around an
    // equals sign, and a loose line that is no key at all.
    QVERIFY(writeFileBytes(iniPath(), "; configurações do Quorvanta\r\n"
                                      "[ARQUIVOS]\r\n"
                                      "precolocal = C:\\Quorvanta\\Precos.qvd\r\n"
                                      "PrecoInternet=http://antigo/AtualizaPreco.mdb\r\n"
                                      "\r\n"
                                      "[Config]\r\n"
                                      "Ordem=3\r\n"
                                      "texto solto\r\n"));
    IniStore ini;
    ini.setFileName(iniPath());
    // Found in spite of the different case of the section, and replaced where it stands; the
    // header keeps its capitals.
    QVERIFY(ini.writeString(QStringLiteral("Arquivos"), QStringLiteral("PrecoInternet"),
                            QStringLiteral("https://novo/x.mdb")));
    // A new key goes right after the last key of its section, ahead of the blank line that closes
    // it.
    QVERIFY(ini.writeString(QStringLiteral("Arquivos"), QStringLiteral("Novo"), QStringLiteral("1")));
    // A section that does not exist yet is added at the end, after a blank line.
    QVERIFY(ini.writeInteger(QStringLiteral("Figura"), QStringLiteral("Opcao"), 2));
    QCOMPARE(asText(readFileBytes(iniPath())), QByteArray("; configurações do Quorvanta\n"
                                                          "[ARQUIVOS]\n"
                                                          "precolocal = C:\\Quorvanta\\Precos.qvd\n"
                                                          "PrecoInternet=https://novo/x.mdb\n"
                                                          "Novo=1\n"
                                                          "\n"
                                                          "[Config]\n"
                                                          "Ordem=3\n"
                                                          "texto solto\n"
                                                          "\n"
                                                          "[Figura]\n"
                                                          "Opcao=2\n"));
    // Names come back in file order and as the file spells them, "precolocal" included, whatever
    // case the section is asked for in.
    QCOMPARE(ini.keys(QStringLiteral("arquivos")),
             (QStringList{QStringLiteral("precolocal"), QStringLiteral("PrecoInternet"), QStringLiteral("Novo")}));
}

// A file the earlier Windows program wrote (CR LF) changes in the written line only, byte for
// byte; a file with LF keeps LF; a new file gets CR LF.
void TestIniStore::rewriteKeepsTheFilesLineEnds_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("CR LF") << QByteArray("; Quorvanta\r\n[Arquivos]\r\nPrecoLocal=C:\\Precos.qvd\r\n\r\n[Config]\r\nOrdem=3\r\n")
                           << QByteArray("; Quorvanta\r\n[Arquivos]\r\nPrecoLocal=C:\\Precos.qvd\r\n\r\n[Config]\r\nOrdem=4\r\n");
    QTest::newRow("LF") << QByteArray("[Config]\nOrdem=3\n\n[Figura]\nOpcao=1\n")
                        << QByteArray("[Config]\nOrdem=4\n\n[Figura]\nOpcao=1\n");
    QTest::newRow("new file") << QByteArray() << QByteArray("[Config]\r\nOrdem=4\r\n");
    // clang-format on
}

void TestIniStore::rewriteKeepsTheFilesLineEnds()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // Clears what the row before left; for the "new file" row this is the whole preparation.
    QFile::remove(iniPath());
    if (!before.isEmpty())
        QVERIFY(writeFileBytes(iniPath(), before));
    IniStore ini;
    ini.setFileName(iniPath());
    QVERIFY(ini.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 4));
    // Compared without asText(), which would hide the very line ends under test.
    QCOMPARE(readFileBytes(iniPath()), after);
    // Writing the value it already holds changes no byte either.
    QVERIFY(ini.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 4));
    QCOMPARE(readFileBytes(iniPath()), after);
}

void TestIniStore::windows1252File()
{
    // "João – 5 €" and a curly quote as the earlier Windows program wrote them.
    QVERIFY(writeFileBytes(iniPath(), "[Figura]\r\nLocal=C:\\Fotos\\Jo\xe3o \x96 5 \x80\x92s.jpg\r\n"));
    IniStore ini;
    ini.setFileName(iniPath());
    // The bytes are not valid UTF-8: 0xE3 announces two continuation bytes, and the letter "o"
    // that follows is none. The store therefore has to read them as Windows-1252.
    const QString expected = QStringLiteral("C:\\Fotos\\João – 5 €’s.jpg");
    QCOMPARE(ini.readString(QStringLiteral("Figura"), QStringLiteral("Local"), QString()), expected);
    // Touches another key only, yet the file is rewritten whole, so the old line is converted to
    // UTF-8 along with the new one.
    QVERIFY(ini.writeInteger(QStringLiteral("Figura"), QStringLiteral("Opcao"), 1));
    const QByteArray bytes = readFileBytes(iniPath());
    QVERIFY(bytes.contains(expected.toUtf8()));

    // Makes sure the converted text is now taken as UTF-8 and not decoded as Windows-1252 a second
    // time.
    IniStore again;
    again.setFileName(iniPath());
    QCOMPARE(again.readString(QStringLiteral("Figura"), QStringLiteral("Local"), QString()), expected);

    // UTF-8 with a byte-order mark, as some editors save it.
    QVERIFY(writeFileBytes(iniPath(), "\xEF\xBB\xBF[Figura]\r\nLocal=Jo\xC3\xA3o\r\n"));
    IniStore bom;
    bom.setFileName(iniPath());
    // The mark stands right before the first "["; unless it is skipped, that header is not
    // recognised and the section is missing.
    QCOMPARE(bom.readString(QStringLiteral("figura"), QStringLiteral("local"), QString()), QStringLiteral("João"));
}

void TestIniStore::garbageNeverCrashes_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("ordem"); // [Config] Ordem as it must read, 0 when absent

    QByteArray garbage(256 * 1024, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator rng(2012);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    const QByteArray longLine(10 * 1024 * 1024, 'z');
    QTest::newRow("binary garbage") << garbage << 0;
    QTest::newRow("10 MB line without end") << longLine << 0;
    // The section after the huge line must still be found, so the value is read as 3 and not as
    // the default 0.
    QTest::newRow("10 MB value between sections")
        << QByteArray("[Arquivos]\r\nPrecoLocal=") + longLine + "\r\n[Config]\r\nOrdem=3\r\n" << 3;
    QTest::newRow("10 MB of equals signs") << QByteArray(10 * 1024 * 1024, '=') << 0;
    // "[Config" without its closing bracket opens no section, so the Ordem=4 below it does not
    // belong to Config.
    QTest::newRow("unclosed brackets") << QByteArray("[[[[\n]]]]\n[\n=\n[Config\nOrdem=4\n") << 0;
    // The length is passed because the constructor would otherwise stop at the first nul byte.
    QTest::newRow("nul bytes in a line") << QByteArray("[Config]\nOrdem=5\n\0\0\0=\0\n", 22) << 5;
    // clang-format on
}

void TestIniStore::garbageNeverCrashes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, ordem);
    QVERIFY(writeFileBytes(iniPath(), bytes));
    {
        // The block ends the first store before the second one opens the file.
        IniStore ini;
        ini.setFileName(iniPath());
        QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0), ordem);
        // No row contains this key, so the default is due however broken the bytes are.
        QCOMPARE(ini.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoInternet"), QStringLiteral("padrão")),
                 QStringLiteral("padrão"));
        QVERIFY(
            ini.writeString(QStringLiteral("Arquivos"), QStringLiteral("PrecoInternet"), QStringLiteral("https://x/")));
    }
    IniStore again;
    again.setFileName(iniPath());
    QCOMPARE(again.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoInternet"), QString()),
             QStringLiteral("https://x/"));
    // The rewrite of a damaged file must neither lose the value that could be read nor make one
    // appear: 3 stays 3, 0 stays 0.
    QCOMPARE(again.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0), ordem);
}

void TestIniStore::oversizedFileIsNeverReplaced()
{
    QFile f(iniPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Sets the size without writing 40 MB of data. The 10 MB rows of the garbage test are still
    // read, so the store's limit lies between the two.
    QVERIFY(f.resize(40 * 1024 * 1024));
    f.close();
    IniStore ini;
    ini.setFileName(iniPath());
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 7), 7);
    // The store has not taken in the content, so writing out what it holds would wipe the file;
    // the write has to fail and leave an error text.
    QVERIFY(!ini.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 8));
    QVERIFY(!ini.lastError().isEmpty());
    QCOMPARE(QFileInfo(iniPath()).size(), 40 * 1024 * 1024);
    // The refused value still counts in memory: 8 is returned, not the default 7.
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 7), 8);
    QFile::remove(iniPath());
}

void TestIniStore::failedWriteKeepsValueInMemory()
{
    IniStore ini;
    // The folder in this path does not exist, so there is nowhere to put even a temporary file.
    ini.setFileName(m_dir.filePath(QStringLiteral("não existe/ArqIni.ini")));
    QVERIFY(!ini.writeString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"), QStringLiteral("C:\\p.qvd")));
    QVERIFY(ini.lastError().contains(QStringLiteral("Não foi possível gravar")));
    QCOMPARE(ini.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"), QString()),
             QStringLiteral("C:\\p.qvd"));
    // The store must not create the missing folder by itself.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("não existe"))));
}

void TestIniStore::crashBetweenWriteAndReplace()
{
    const QByteArray old = "[Arquivos]\r\nPrecoLocal=C:\\antigo\\Precos.qvd\r\nPrecoInternet=https://x/\r\n";
    QVERIFY(writeFileBytes(iniPath(), old));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the whole environment, so the child still finds the libraries and
    // settings this process runs with.
    env.insert(QString::fromLatin1(kCrashEnv), iniPath());
    child.setProcessEnvironment(env);
    // Starts this same test program again; main() sees the variable and goes to crashingWriter().
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), kCrashStatus); // it died with the new file written, before the replace
    // Byte for byte the old content: the target is left alone until the replacement is complete.
    QCOMPARE(readFileBytes(iniPath()), old);
    IniStore ini;
    ini.setFileName(iniPath());
    QCOMPARE(ini.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"), QString()),
             QStringLiteral("C:\\antigo\\Precos.qvd"));
}

void TestIniStore::readOnlyFolderKeepsOldFile()
{
    // A folder of its own, since making the shared one read-only would get in the way of the other
    // tests.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ArqIni.ini"));
    const QByteArray old = "[Config]\r\nOrdem=1\r\n";
    QVERIFY(writeFileBytes(path, old));
    // Some users, such as root, can write regardless of the folder's permissions; the write would
    // then succeed and the test would prove nothing.
    if (!readOnlyFoldersEnforced(dir.path()))
        QSKIP("this user may write to read-only folders");
    setFolderReadOnly(dir.path(), true);
    IniStore ini;
    ini.setFileName(path);
    // Results are only collected while the folder is locked. A failing QVERIFY returns at once,
    // which would leave the folder read-only and keep QTemporaryDir from removing it.
    const bool written = ini.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 2);
    const int inMemory = ini.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0);
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    setFolderReadOnly(dir.path(), false);
    QVERIFY(!written);
    QVERIFY(!ini.lastError().isEmpty());
    QCOMPARE(inMemory, 2);
    QCOMPARE(readFileBytes(path), old);
    // The failed attempt must not leave a temporary file beside the old one.
    QCOMPARE(entries, QStringList{QStringLiteral("ArqIni.ini")});
}

// Written by hand instead of QTEST_MAIN because the child role has to be chosen before any test
// starts.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kCrashEnv))
        return crashingWriter(qEnvironmentVariable(kCrashEnv));
    // No widgets are used, so the core application is enough and no display is needed.
    QCoreApplication app(argc, argv);
    TestIniStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inistore.moc"
