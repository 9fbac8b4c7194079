#include "DataModuleTest.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "app/AtualizacaoSistema.h"
#include "app/Dicionario.h"
#include "app/UnAtTraducao.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QtTest>

namespace {

int entries() { return platform::scalar(QStringLiteral("SELECT count(*) FROM Traducao")).toInt(); }

QString translation(int lang, const QString &text)
{
    return platform::scalar(QStringLiteral("SELECT TextoTra FROM Traducao WHERE cod_lin = ? AND TextoOri = ?"),
                            {lang, text})
        .toString();
}

} // namespace

class TestAtualizacao : public DataModuleTest {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void importSkipsWhatIsNoEntry();
    void importReadsWindows1252();
    void exportThenImportAddsNothing();
    void dictionaryAddress();
    void failedDictionaryDownload();
    void onlyTheSignedUpdaterStarts_data();
    void onlyTheSignedUpdaterStarts();
    void aRefusedStartReopensTheDatabase();

private:
    void serveUpdate(const QByteArray &program, const QByteArray &signature);
    LocalHttpServer m_server{LocalHttpServer::Mode::Https};
    QSslConfiguration m_ssl;
    TestSigningKey m_key;
    QStringList m_started;
    QByteArray m_startedBytes;
    bool m_startResult = true;
};

void TestAtualizacao::initTestCase()
{
    QVERIFY(m_server.start());
    m_ssl = QSslConfiguration::defaultConfiguration();
    // The certificate is added to a copy, so m_ssl stays as it was and can be restored.
    QSslConfiguration trusted = m_ssl;
    trusted.addCaCertificate(m_server.certificate());
    QSslConfiguration::setDefaultConfiguration(trusted);
}

void TestAtualizacao::cleanupTestCase() { QSslConfiguration::setDefaultConfiguration(m_ssl); }

void TestAtualizacao::init()
{
    openData();
    DMQ->AuxCaminhoWEB = m_server.url(QStringLiteral("/sistema/")).toString();
    m_started.clear();
    m_startedBytes.clear();
    m_startResult = true;
    AtualizacaoTesting::setChavePublica(m_key.publicKey());
    AtualizacaoTesting::setIniciador([this](const QString &program, const QString &folder) {
        m_started << program << folder;
        m_startedBytes = readFileBytes(program);
        return m_startResult;
    });
}

void TestAtualizacao::cleanup()
{
    // A started update leaves its folder to the updater, which runs from it; here nothing runs.
    if (!m_started.isEmpty()) {
        const QString pasta = QFileInfo(m_started.first()).absolutePath();
        if (pasta.startsWith(QDir::tempPath() + QLatin1Char('/')))
            QDir(pasta).removeRecursively();
    }
    AtualizacaoTesting::setIniciador(nullptr);
    AtualizacaoTesting::setChavePublica({});
    delete FrAuxTraducao;
    closeData();
}

void TestAtualizacao::importSkipsWhatIsNoEntry()
{
    const QString file = m_fixture->folder.file(QStringLiteral("AuxTra.txt"));
    const QByteArray lines = QByteArray("1##Sim@@Yes@@ok\r\n")             // everything after the first "@@"
                             + "\r\n"                                      // blank: no entry at all
                             + "2##Fechar@@Close\n"                        // LF alone
                             + "sem marcas\r\n"                            // no "##" nor "@@"
                             + "1@@Texto##Tra\r\n"                         // "@@" before "##"
                             + "x##Texto@@Text\r\n"                        // code no number
                             + "1##   @@vazio\r\n"                         // empty original
                             + "1##" + QByteArray(201, 'a') + "@@long\r\n" // longer than the column
                             + "1##" + QByteArray(200, 'b') + "@@" + QByteArray(201, 'c')
                             + "\r\n"                                       // translation too long
                             + QByteArray("1##Com\0nulo@@With NUL\r\n", 23) // an embedded NUL
                             + "1##Sa\x01ir@@Exit\r\n"                      // a control character
                             + "1##Abrir@@Op\ten\r\n"                       // a tab in the translation
                             + "1##Gravar@@Sa\x1b[0mve\r\n"                 // an escape sequence
                             + "-1##Menos@@Minus\r\n"                       // no language is negative
                             + "1##  Não  @@No";                            // trimmed, last line without end
    QVERIFY(writeFileBytes(file, lines));
    const int before = entries();
    const ResultadoDicionario r = ImportarArquivoDicionario(file);
    QCOMPARE(r.incluidas, 3);
    QCOMPARE(r.ignoradas, 11);
    QCOMPARE(entries(), before + 3);
    QCOMPARE(translation(1, QStringLiteral("Sim")), QStringLiteral("Yes@@ok"));
    QCOMPARE(translation(2, QStringLiteral("Fechar")), QStringLiteral("Close"));
    QCOMPARE(translation(1, QStringLiteral("Não")), QStringLiteral("No"));
    QVERIFY(m_dialogs->calls().isEmpty());

    // Entries already there, whatever their case or translation, are not added again.
    QVERIFY(writeFileBytes(file, "1##SIM@@Oui\r\n2##Fechar@@Close\r\n"));
    QCOMPARE(ImportarArquivoDicionario(file).incluidas, 0);
    QCOMPARE(translation(1, QStringLiteral("Sim")), QStringLiteral("Yes@@ok"));
}

void TestAtualizacao::importReadsWindows1252()
{
    const QString file = m_fixture->folder.file(QStringLiteral("AuxTra.txt"));
    QVERIFY(writeFileBytes(file, "3##A\xe7\xe3o@@Acci\xf3n\r\n"));
    QCOMPARE(ImportarArquivoDicionario(file).incluidas, 1);
    QCOMPARE(translation(3, QStringLiteral("Ação")), QStringLiteral("Acción"));
}

void TestAtualizacao::exportThenImportAddsNothing()
{
    GravarDados(QStringLiteral("1"), QStringLiteral("Olá"), QStringLiteral("Hello"));
    GravarDados(QStringLiteral("1"), QStringLiteral("a@@b"), QStringLiteral("no file can carry it"));
    GravarDados(QStringLiteral("1"), QStringLiteral("duas\nlinhas"), QStringLiteral("two"));
    const int before = entries();
    const QString file = m_fixture->folder.file(QStringLiteral("AuxTra.txt"));
    QCOMPARE(GerarArquivoDicionario(file), before - 2);
    const QByteArray bytes = readFileBytes(file);
    QVERIFY(bytes.contains("1##Olá@@Hello\r\n"));
    QVERIFY(!bytes.contains("a@@b"));
    QCOMPARE(ImportarArquivoDicionario(file).incluidas, 0);
    QCOMPARE(entries(), before);
}

void TestAtualizacao::dictionaryAddress()
{
    // The last folder of the address is dropped and the file name put in its place.
    QCOMPARE(enderecoDicionario(QStringLiteral("https://www.exemplo.com.br/sistema/")),
             QStringLiteral("https://www.exemplo.com.br/AuxTra.txt"));
}

void TestAtualizacao::failedDictionaryDownload()
{
    m_server.route(QStringLiteral("/AuxTra.txt"), LocalHttpServer::status(404, "Not Found"));
    FrAuxTraducao = new TFrAuxTraducao;
    FrAuxTraducao->setNomeArquivo(m_fixture->folder.file(QStringLiteral("AuxTra.txt")));
    const int before = entries();
    FrAuxTraducao->ImportarDicionario();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Arquivo não Encontrado")});
    QCOMPARE(entries(), before);
}

// Must run after init(), whose address leads to these paths. A test can replace one of the routes
// afterwards, as the case without a signature does.
void TestAtualizacao::serveUpdate(const QByteArray &program, const QByteArray &signature)
{
    m_server.route(QStringLiteral("/sistema/Atualiza.exe"), LocalHttpServer::ok(program));
    m_server.route(QStringLiteral("/sistema/Atualiza.exe.sig"), LocalHttpServer::ok(signature));
    m_server.route(QStringLiteral("/AuxTra.txt"), LocalHttpServer::ok("1##Atualizar@@Update\r\n"));
}

void TestAtualizacao::onlyTheSignedUpdaterStarts_data()
{
    QTest::addColumn<QString>("tamper");
    QTest::addColumn<bool>("starts");
    QTest::newRow("signed") << "none" << true;
    QTest::newRow("a byte of the file flipped") << "file" << false;
    QTest::newRow("a byte of the signature flipped") << "signature" << false;
    QTest::newRow("63-byte signature") << "short" << false;
    QTest::newRow("signed with another key") << "key" << false;
    QTest::newRow("no key in the build") << "nokey" << false;
    QTest::newRow("no signature on the server") << "nosig" << false;
}

void TestAtualizacao::onlyTheSignedUpdaterStarts()
{
    QFETCH(QString, tamper);
    QFETCH(bool, starts);
    const QByteArray program = QByteArray("MZ\x90\x00 updater ", 13) + QByteArray(70000, 'u');
    QByteArray served = program;
    QByteArray signature = m_key.sign(program);
    if (tamper == QLatin1String("file"))
        served[500] = char(served[500] ^ 1);
    else if (tamper == QLatin1String("signature"))
        signature[3] = char(signature[3] ^ 1);
    else if (tamper == QLatin1String("short"))
        signature.chop(1);
    else if (tamper == QLatin1String("key"))
        signature = TestSigningKey().sign(program);
    else if (tamper == QLatin1String("nokey"))
        AtualizacaoTesting::setChavePublica({}); // the build's, empty in test builds
    serveUpdate(served, signature);
    if (tamper == QLatin1String("nosig"))
        m_server.route(QStringLiteral("/sistema/Atualiza.exe.sig"), LocalHttpServer::status(404, "Not Found"));
    const QStringList programFolder = QDir(m_fixture->folder.path()).entryList(QDir::Files);

    QCOMPARE(AtualizarSistema(), starts);
    if (starts) {
        QCOMPARE(m_started.size(), 2);
        QCOMPARE(m_startedBytes, program);
        QCOMPARE(QFileInfo(m_started.at(0)).fileName(), QStringLiteral("Atualiza.exe"));
        QVERIFY(!m_started.at(0).startsWith(m_fixture->folder.path()));
        QVERIFY(QFileInfo(m_started.at(0)).isExecutable());
        QCOMPARE(QDir(m_started.at(1)), QDir(m_fixture->folder.path()));
        QVERIFY(!platform::Database::isOpen());
        QVERIFY(m_dialogs->calls().isEmpty());
        QFile::remove(m_started.at(0));
        QDir().rmdir(QFileInfo(m_started.at(0)).absolutePath());
        DMQ->AbrirBanco();
    } else {
        QVERIFY(m_started.isEmpty());
        QVERIFY(platform::Database::isOpen());
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não foi possível atualizar o Sistema.")});
        QCOMPARE(m_dialogs->calls().at(0).kind, QStringLiteral("warning"));
    }
    // The dictionary comes with every update that arrived, signed or not.
    QCOMPARE(translation(1, QStringLiteral("Atualizar")), QStringLiteral("Update"));
    // Nothing is put into, or taken from, the program's folder but the dictionary file.
    QStringList now = QDir(m_fixture->folder.path()).entryList(QDir::Files);
    now.removeAll(QStringLiteral("AuxTra.txt"));
    QCOMPARE(now, programFolder);
}

// Here the signature is right and the starter is reached, but it answers false. By then the
// database may have been closed, so both the connection and the QrConfig query must be open again
// afterwards.
void TestAtualizacao::aRefusedStartReopensTheDatabase()
{
    const QByteArray program("signed updater");
    serveUpdate(program, m_key.sign(program));
    m_startResult = false;
    QVERIFY(!AtualizarSistema());
    QCOMPARE(m_started.size(), 2);
    QVERIFY(platform::Database::isOpen());
    QVERIFY(DMQ->QrConfig.isOpen());
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não foi possível atualizar o Sistema.")});
}

QTEST_MAIN(TestAtualizacao)
#include "tst_atualizacao.moc"
