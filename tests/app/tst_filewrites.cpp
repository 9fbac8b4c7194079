// Every file the program writes, on a disk that fills up part-way through the write.

#include "DataModuleFixture.h"
#include "TestSupport.h"
#include "app/BackupDados.h"
#include "app/Dicionario.h"
#include "customers/FotosDados.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ErrorText.h"
#include "platform/IniStore.h"
#include "platform/MemTable.h"
#include "platform/WholeFile.h"
#include "reports/Etiquetas.h"
#include "sales/PedidoDados.h"

#include <QDir>
#include <QImage>
#include <QtTest>

#include <functional>

namespace {

// What a writer gives the user when it fails; empty when it reported success.
using Writer = std::function<QString(const QString &path)>;

// QFileInfo::absolutePath drops the last part of the path, so applying it twice climbs one level
// more: from Fotos/12_1.png to Fotos, then to the folder that holds Fotos.
QString inFolder(const QString &path) { return QFileInfo(path).absolutePath(); }

} // namespace

// QTest::addColumn and QFETCH pass the writer through Qt's meta-type system, which has to know the
// std::function type. The macro specialises a Qt template, so it stands outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Writer)

class TestFileWrites : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aWriteFailingPartWayKeepsTheOldFile_data();
    void aWriteFailingPartWayKeepsTheOldFile();
    void withoutAFailureTheFileIsReplaced();
    void aRealFailureOfTheLastFlushIsSeen();

private:
    std::unique_ptr<DataModuleFixture> m_fx;
};

void TestFileWrites::init()
{
    // QtTest calls init before each data row, so one writer's files and records do not reach the
    // next.
    m_fx = std::make_unique<DataModuleFixture>();
    // Customer 12 is the one the photo row saves a picture for; the two translations below give
    // the dictionary export something to write.
    platform::exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (12, 'Ana')"));
    platform::exec(QStringLiteral("INSERT INTO Traducao (cod_lin, TextoOri, TextoTra, TextoOriChave) VALUES "
                                  "(2, 'Fechar', 'Close', 'fechar'), (2, 'Salvar', 'Save', 'salvar')"));
}

void TestFileWrites::cleanup()
{
    // The armed failure is cleared here because a failed check returns from the test at once and
    // would skip a reset written at its end.
    platform::WholeFileTesting::reset();
    m_fx.reset();
}

void TestFileWrites::aWriteFailingPartWayKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name"); // in the program's folder
    QTest::addColumn<Writer>("writer");
    // True when the message must carry the full path with native separators, not just the reason.
    QTest::addColumn<bool>("namesTheFile");

    QTest::newRow("settings") << "ArqIni.ini" << Writer([](const QString &path) {
        platform::IniStore ini;
        ini.setFileName(path);
        return ini.writeString(QStringLiteral("backup"), QStringLiteral("destino"), QStringLiteral("D:\\Backups"))
                   ? QString()
                   : ini.lastError();
    }) << true;
    QTest::newRow("label columns") << "Colunas.ini" << Writer([](const QString &path) {
        QString erro;
        return GravarArquivoColunas(path, {0, 70, 140}, erro) ? QString() : erro;
    }) << true;
    QTest::newRow("order file") << "Pedido_05_08_2012.xml" << Writer([](const QString &path) {
        platform::MemTable t;
        pedidos::PrepararTabela(t);
        QString motivo;
        return pedidos::SalvarArquivoPedido(t, path, &motivo) ? QString() : motivo;
    }) << false; // the order window puts the file's name before the reason
    QTest::newRow("dictionary export") << "AuxTra.txt" << Writer([](const QString &path) {
        QString erro;
        // Zero and above count as success, so an export that wrote nothing is not taken for a
        // failure.
        return GerarArquivoDicionario(path, &erro) >= 0 ? QString() : erro;
    }) << true;
    // SalvarFoto is not given the path: it names the file itself. The row's name must equal the
    // one it picks for customer 12's first photo, or the failure armed for that name would not
    // touch the write.
    QTest::newRow("photo") << "Fotos/12_1.png" << Writer([](const QString &path) {
        const QString picked = QDir(inFolder(inFolder(path))).filePath(QStringLiteral("escolhida.png"));
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        // This text and the one about the recorded photo lack the disk-full wording, so returning
        // either fails the test's first check, which prints it.
        if (!img.save(picked, "PNG"))
            return QStringLiteral("the test's picture was not written");
        const FotoSalva r = SalvarFoto(QStringLiteral("12"), QDate(2012, 8, 5), QStringLiteral("antes"), picked);
        if (r.erro.isEmpty())
            return QString();
        // Nothing of the photo stays recorded.
        if (platform::scalar(QStringLiteral("SELECT count(*) FROM Fotos")).toInt() != 0)
            return QStringLiteral("the photo was recorded");
        return r.erro;
    }) << true;
}

void TestFileWrites::aWriteFailingPartWayKeepsTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(Writer, writer);
    QFETCH(bool, namesTheFile);
    const QString path = m_fx->folder.file(name);
    // The photo's folder may not exist yet; mkpath also succeeds when the folder is already there.
    QVERIFY(QDir().mkpath(inFolder(path)));
    const QByteArray old = QByteArrayLiteral("[old]\r\nthe file as it was before the write, byte for byte\r\n");
    QVERIFY(writeFileBytes(path, old));

    // Armed by bare file name, and only after the old content is in place, so that the writer
    // under test is the one that meets it.
    platform::WholeFileTesting::failAfter(QFileInfo(path).fileName(), 5);
    const QString message = writer(path);
    // A writer that reports success returns an empty text and fails here too.
    QVERIFY2(message.contains(QStringLiteral("o disco está cheio")), qPrintable(message));
    if (namesTheFile)
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QCOMPARE(readFileBytes(path), old);
    // No temporary file is left beside it.
    QCOMPARE(
        QDir(inFolder(path)).entryList({QFileInfo(path).fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden),
        QStringList{QFileInfo(path).fileName()});
}

void TestFileWrites::withoutAFailureTheFileIsReplaced()
{
    const QString path = m_fx->folder.file(QStringLiteral("Colunas.ini"));
    QVERIFY(writeFileBytes(path, "1\r\n"));
    QString erro;
    QVERIFY2(GravarArquivoColunas(path, {0, 70, 140}, erro), qPrintable(erro));
    // One column per line with CRLF, 12 bytes over the 3 that were there.
    QCOMPARE(readFileBytes(path), QByteArray("0\r\n70\r\n140\r\n"));
    QString message;
    QVERIFY(platform::writeWholeFile(path, "x", &message));
    QVERIFY(message.isEmpty());
    // The new content is shorter than the 12 bytes before it, so a leftover tail would show.
    QCOMPARE(readFileBytes(path), QByteArray("x"));
}

void TestFileWrites::aRealFailureOfTheLastFlushIsSeen()
{
    // A few kilobytes stay in QSaveFile's buffer until the commit; a limit on the size of the
    // files this process writes makes that last flush fail, as a full disk does.
    const QString path = m_fx->folder.file(QStringLiteral("ArqIni.ini"));
    const QByteArray old = "[Arquivos]\r\nPrecoLocal=C:\\Precos.qvd\r\n";
    QVERIFY(writeFileBytes(path, old));
    platform::IniStore ini;
    ini.setFileName(path);
    // Starts as true so that only a write that really reported failure can satisfy the check
    // below.
    bool written = true;
    if (!withFileSizeLimit(2048, [&] {
            // The 6000-character value alone takes the file past the limit of 2048, while the old
            // content is far below it.
            written = ini.writeString(QStringLiteral("Figura"), QStringLiteral("Local"),
                                      QString(6000, QLatin1Char('x')));
        }))
        QSKIP("no limit on a process's file size here");
    QVERIFY(!written);
    QVERIFY2(ini.lastError().contains(QStringLiteral("o arquivo passou do tamanho que o disco aceita")),
             qPrintable(ini.lastError()));
    QCOMPARE(readFileBytes(path), old);
}

QTEST_MAIN(TestFileWrites)
#include "tst_filewrites.moc"
