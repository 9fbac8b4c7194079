/*
 * Starts the data module in a temporary program folder and checks the settings, the database state
 * and the files that the start leaves behind. A test first prepares its folder, then calls
 * start(), which replaces the global DMQ and turns a DbError into its message, an empty string
 * meaning success. The checks then read DMQ's fields and the folder's bytes. cleanup() deletes DMQ
 * after each test, so no module carries over into the next one.
 */
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

using platform::DbError;

namespace {

// Folds CRLF into LF so that one expected text holds for either line ending. The array is taken by
// value, so the caller's bytes stay as read.
QByteArray asText(QByteArray bytes) { return bytes.replace("\r\n", "\n"); }

// Hidden entries are listed too, so a leftover dot file shows up, and sorting by name makes the
// list comparable with a literal one.
QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// Runs the data module's start on the current program folder; the message of its failure, or
// empty. DMQ is set before the handler runs, as at the program's start.
QString start()
{
    // On the first call DMQ may be null, which delete accepts. After a failed start the new module
    // stays in DMQ, and startFailures() and readOnlyProgramFolder() read its fields.
    delete DMQ;
    DMQ = new TDMQ;
    try {
        DMQ->DataModuleCreate();
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void firstStartWritesOnlyTheFileNames();
    void handTypedSettingsSurviveStarts();
    void startFailures_data();
    void startFailures();
    void garbageSettingsFileGivesDefaults();
    void readOnlyProgramFolder();
};

void TestDataModule::cleanup()
{
    // Must be nulled as well as deleted, because start() deletes whatever DMQ holds and would
    // otherwise free the same object twice.
    delete DMQ;
    DMQ = nullptr;
}

void TestDataModule::firstStartWritesOnlyTheFileNames()
{
    TempProgramFolder folder;
    QCOMPARE(start(), QString());
    const QString base = QStringLiteral(QUORVANTA_DOWNLOAD_BASE);
    // The closing slash matters because the file name is simply appended to the base in the checks
    // below.
    QVERIFY(base.startsWith(QLatin1String("https://")) && base.endsWith(QLatin1Char('/')));
    QCOMPARE(DMQ->AuxCaminhoWEB, base);
    QCOMPARE(DMQ->NomeArquivoBd, folder.databasePath());
    QCOMPARE(DMQ->NomeArquivoBdPreco, folder.file(QStringLiteral("Precos.qvd")));
    QCOMPARE(DMQ->NomeArquivoBdPrecoInternet, base + QStringLiteral("AtualizaPreco.mdb"));
    // Packs the colour with red in the lowest byte and blue in the highest: 16311505 is 248 *
    // 65536 + 228 * 256 + 209, so red 209, green 228, blue 248.
    QCOMPARE(DMQ->clCorGridPar.red() | DMQ->clCorGridPar.green() << 8 | DMQ->clCorGridPar.blue() << 16, 16311505);
    QCOMPARE(DMQ->Lingua, 0);
    QVERIFY(DMQ->QrConfig.isOpen());
    QVERIFY(platform::Database::isOpen());

    QCOMPARE(asText(readFileBytes(folder.file(QStringLiteral("ArqIni.ini")))),
             "[Arquivos]\nPrecoLocal=" + folder.file(QStringLiteral("Precos.qvd")).toUtf8()
                 + "\nPrecoInternet=" + base.toUtf8() + "AtualizaPreco.mdb\n");
    // The price file is named in the settings but not created, and nothing else may lie beside the
    // database while it is open.
    QCOMPARE(folderEntries(folder.path()), (QStringList{QStringLiteral("ArqIni.ini"), QStringLiteral("QuorvRV.qvd")}));
}

void TestDataModule::handTypedSettingsSurviveStarts()
{
    TempProgramFolder folder;
    // Lower-case names, spaces around the equals sign, CRLF and a one-byte ç that is not valid
    // UTF-8. The hex escape ends at the o; a following letter from a to f would be read as part of
    // it.
    const QByteArray typed = "[arquivos]\r\nprecolocal = D:\\Dados\\Meus Pre\xe7os.qvd\r\n\r\n[Figura]\r\nOpcao=2\r\n";
    QVERIFY(writeFileBytes(folder.file(QStringLiteral("ArqIni.ini")), typed));
    const QString precoLocal = QStringLiteral("D:\\Dados\\Meus Preços.qvd");
    // The first start rewrites the file; the next two must read that rewritten file and come to
    // the same path.
    for (int run = 0; run < 3; ++run) {
        QCOMPARE(start(), QString());
        QCOMPARE(DMQ->NomeArquivoBdPreco, precoLocal);
        delete DMQ;
        DMQ = nullptr;
    }
    // The typed spelling and spacing stay. Only the ç has become UTF-8, and the missing key is
    // added at the end of its own section, before the blank line.
    QCOMPARE(asText(readFileBytes(folder.file(QStringLiteral("ArqIni.ini")))),
             "[arquivos]\nprecolocal = " + precoLocal.toUtf8() + "\nPrecoInternet="
                 + QByteArray(QUORVANTA_DOWNLOAD_BASE) + "AtualizaPreco.mdb\n\n[Figura]\nOpcao=2\n");
}

void TestDataModule::startFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing database") << "missing"
                                      << "não foi encontrado";
    QTest::newRow("not a database") << "text"
                                    << "não é um banco de dados";
    QTest::newRow("database of another program") << "foreign"
                                                 << "não é um banco de dados do Quorvanta";
    QTest::newRow("locked by another program") << "locked"
                                               << "em uso por outro programa";
}

void TestDataModule::startFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const ShortBusyTimeout shortWait;
    // Only the locked case needs a database from the start; the missing case needs none, and the
    // text and foreign cases write their own.
    TempProgramFolder folder(kind == QLatin1String("locked"));
    const QString db = folder.databasePath();
    sqlite3 *other = nullptr;
    if (kind == QLatin1String("text")) {
        QVERIFY(writeFileBytes(db, "[Arquivos]\r\nPrecoLocal=x\r\n"));
    } else if (kind == QLatin1String("foreign")) {
        QCOMPARE(sqlite3_open(db.toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "CREATE TABLE fotos (x); INSERT INTO fotos VALUES (1)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // Closed before the start, so that the foreign file fails for its content and not for
        // being in use.
        sqlite3_close(other);
        other = nullptr;
    } else if (kind == QLatin1String("locked")) {
        QCOMPARE(sqlite3_open_v2(db.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Takes the lock at once and not at the first write, so it is already held when start()
        // runs.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const QByteArray before = readFileBytes(db);

    const QString msg = start();
    // Released before the checks, because a failing check returns from the test and would leave
    // the connection open.
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    QVERIFY2(msg.contains(why), qPrintable(msg));
    QVERIFY2(msg.contains(QDir::toNativeSeparators(db)), qPrintable(msg));
    QVERIFY(!DMQ->QrConfig.isOpen());
    QVERIFY(!platform::Database::isOpen());
    // A failed start must not create the missing file, which SQLite's plain open would do.
    QCOMPARE(QFile::exists(db), kind != QLatin1String("missing"));
    QCOMPARE(readFileBytes(db), before);
    // The settings were read and written back before the database was opened, whole.
    QVERIFY(readFileBytes(folder.file(QStringLiteral("ArqIni.ini"))).contains("PrecoInternet="));
}

void TestDataModule::garbageSettingsFileGivesDefaults()
{
    TempProgramFolder folder;
    QByteArray garbage(64 * 1024, '\0');
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    // Without an equals sign or an opening bracket no line can pass for a key or a section, so the
    // defaults are the only right answer.
    garbage.replace('=', ' ').replace('[', ' ');
    QVERIFY(writeFileBytes(folder.file(QStringLiteral("ArqIni.ini")), garbage));
    QCOMPARE(start(), QString());
    QCOMPARE(DMQ->NomeArquivoBdPreco, folder.file(QStringLiteral("Precos.qvd")));

    platform::IniStore again;
    again.setFileName(folder.file(QStringLiteral("ArqIni.ini")));
    QCOMPARE(again.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"), QString()),
             folder.file(QStringLiteral("Precos.qvd")));
    QCOMPARE(again.sections(), QStringList{QStringLiteral("Arquivos")});
}

void TestDataModule::readOnlyProgramFolder()
{
    TempProgramFolder folder;
    if (!readOnlyFoldersEnforced(folder.path()))
        QSKIP("this user may write to read-only folders");
    const QByteArray before = readFileBytes(folder.databasePath());
    setFolderReadOnly(folder.path(), true);
    const QString msg = start();
    // Made writable again before any check can return early, or the temporary folder could not be
    // emptied.
    setFolderReadOnly(folder.path(), false);
    QVERIFY2(msg.contains(QStringLiteral("não permite gravação")), qPrintable(msg));
    // The file names are still known for this run, though they could not be saved.
    QCOMPARE(DMQ->NomeArquivoBdPreco, folder.file(QStringLiteral("Precos.qvd")));
    QCOMPARE(readFileBytes(folder.databasePath()), before);
    QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("QuorvRV.qvd")});
}

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
