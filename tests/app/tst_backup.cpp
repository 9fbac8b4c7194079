#include "app/BackupDados.h"
#include "app/UnBackup.h"
#include "app/UnRestaurarBackup.h"
#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"
#include "TestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

QString nome()
{
    return platform::scalar(QStringLiteral("SELECT NOME FROM CONFIG")).toString();
}

// A copy of the pristine base-form file, edited by `sql` on a connection of its own.
bool makeDatabase(const QString &path, const char *sql)
{
    if (!QFile::copy(baseDatabasePath(), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && (!sql || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
    sqlite3_close(db);
    return ok;
}

QStringList backups(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backupName_data();
    void backupName();
    void backupThenRestore();
    void backupDialog();
    void restoreRefusesWhatIsNoBackup_data();
    void restoreRefusesWhatIsNoBackup();
    void restoreUpgradesAnOlderBackup();
    void aFailedUpgradePutsTheFileBack();

private:
    std::unique_ptr<DataModuleFixture> m_fx;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    QTemporaryDir m_out;
};

void TestBackup::init()
{
    m_fx = std::make_unique<DataModuleFixture>();
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    platform::Clock::setFixed(QDateTime(QDate(2012, 8, 5), QTime(9, 0)));
    for (const QString &f : backups(m_out.path()))
        QFile::remove(QDir(m_out.path()).filePath(f));
}

void TestBackup::cleanup()
{
    delete FrBackup;
    delete FrRestaurarBackup;
    UpgradeTesting::reset();
    m_dialogs.reset();
    m_fx.reset();
    platform::Clock::reset();
}

void TestBackup::backupName_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("no leading zeros") << QDate(2012, 8, 5) << "C:/Dados" << "C:/Dados/Backup Sistema Quorvanta 2012_8_5.bak";
    QTest::newRow("first of January") << QDate(2013, 1, 1) << "/mnt/pen/" << "/mnt/pen/Backup Sistema Quorvanta 2013_1_1.bak";
    QTest::newRow("last of December") << QDate(2012, 12, 31) << "D:/" << "D:/Backup Sistema Quorvanta 2012_12_31.bak";
}

void TestBackup::backupName()
{
    QFETCH(QDate, day);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(NomeBackup(folder, day), name);
}

void TestBackup::backupThenRestore()
{
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Antes'"));
    const QString first = SalvarBackup(m_out.path());
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Depois'"));
    // A second backup of the day replaces the first, and leaves no temporary file.
    QCOMPARE(SalvarBackup(m_out.path()), first);
    QCOMPARE(backups(m_out.path()), QStringList{QStringLiteral("Backup Sistema Quorvanta 2012_8_5.bak")});

    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Mudou'"));
    RestaurarBackup(first);
    QCOMPARE(nome(), QStringLiteral("Depois"));
    QCOMPARE(DMQ->QrConfig.nome(), QStringLiteral("Depois"));
    QVERIFY(!QFile::exists(DMQ->NomeArquivoBd + QStringLiteral(".anterior")));
    QVERIFY(!QFile::exists(DMQ->NomeArquivoBd + QStringLiteral(".restaurar")));
    // The backup itself is untouched by the restore.
    QCOMPARE(backups(m_out.path()).size(), 1);
}

void TestBackup::backupDialog()
{
    auto *form = new TFrBackup;
    FrBackup = form;
    const QString destino = QStringLiteral("destino");
    form->show();
    form->EdDestino->clear();
    form->RzBuSalvar->click();
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("Informe o diretório para salvar o backup"), QString()}));
    QCOMPARE(m_dialogs->calls().at(1).kind, QStringLiteral("folder"));

    m_dialogs->clear();
    form->EdDestino->setText(m_out.filePath(QStringLiteral("não existe")));
    form->RzBuSalvar->click();
    QCOMPARE(m_dialogs->calls().at(0).text, QStringLiteral("Diretório inválido"));

    // The day's name taken by a folder: the copy cannot replace it, and nothing is recorded.
    m_dialogs->clear();
    QVERIFY(QDir(m_out.path()).mkdir(QStringLiteral("Backup Sistema Quorvanta 2012_8_5.bak")));
    form->EdDestino->setText(m_out.path());
    form->RzBuSalvar->click();
    QCOMPARE(m_dialogs->calls().size(), 1);
    QVERIFY(m_dialogs->calls().at(0).text.startsWith(QStringLiteral("Não foi possível salvar o backup")));
    QCOMPARE(DMQ->ArqIni.readString(QStringLiteral("backup"), destino, QStringLiteral("nada")), QStringLiteral("nada"));
    QCOMPARE(backups(m_out.path()), QStringList());
    QDir(m_out.path()).rmdir(QStringLiteral("Backup Sistema Quorvanta 2012_8_5.bak"));

    m_dialogs->clear();
    form->RzBuSalvar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Backup realizado com sucesso")});
    QCOMPARE(DMQ->ArqIni.readString(QStringLiteral("backup"), destino, QString()), m_out.path());
    QVERIFY(QFile::exists(m_out.filePath(QStringLiteral("Backup Sistema Quorvanta 2012_8_5.bak"))));

    // The next showing proposes the folder.
    form->hide();
    form->show();
    QCOMPARE(form->EdDestino->text(), m_out.path());
}

void TestBackup::restoreRefusesWhatIsNoBackup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString notOurs = QStringLiteral("O arquivo escolhido não é um backup deste sistema.");
    QTest::newRow("text") << "text" << notOurs;
    QTest::newRow("empty") << "empty" << notOurs;
    QTest::newRow("half a backup") << "half" << notOurs;
    QTest::newRow("SQLite without CONFIG") << "foreign" << notOurs;
    QTest::newRow("newer version") << "newer" << QStringLiteral("O backup é de uma versão mais nova do programa.");
    QTest::newRow("answered Não") << "no" << QString();
}

void TestBackup::restoreRefusesWhatIsNoBackup()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString file = m_out.filePath(QStringLiteral("escolhido.bak"));
    if (kind == QLatin1String("text")) {
        QVERIFY(writeFileBytes(file, "Backup Sistema Quorvanta\r\n"));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(writeFileBytes(file, QByteArray()));
    } else if (kind == QLatin1String("half")) {
        const QString whole = SalvarBackup(m_out.path());
        const QByteArray bytes = readFileBytes(whole);
        QVERIFY(writeFileBytes(file, bytes.left(bytes.size() / 2)));
    } else if (kind == QLatin1String("foreign")) {
        QVERIFY(makeDatabase(file, "DROP TABLE CONFIG"));
    } else if (kind == QLatin1String("newer")) {
        const QByteArray sql = QByteArrayLiteral("ALTER TABLE CONFIG ADD COLUMN Atualizacao INTEGER; UPDATE CONFIG SET Atualizacao = ")
            + QByteArray::number(VersaoAtualBanco + 1);
        QVERIFY(makeDatabase(file, sql.constData()));
    } else {
        SalvarBackup(m_out.path());
        QVERIFY(QFile::rename(NomeBackup(m_out.path(), platform::Clock::today()), file));
        platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Atual'"));
    }
    const QByteArray before = readFileBytes(DMQ->NomeArquivoBd);

    auto *form = new TFrRestaurarBackup;
    FrRestaurarBackup = form;
    form->show();
    form->EdOrigem->setText(file);
    m_dialogs->clear();
    m_dialogs->answer(kind != QLatin1String("no"));
    form->RzBuSalvar->click();
    QStringList expected{QStringLiteral("Confirma a alteração?")};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(m_dialogs->texts(), expected);
    // Sim replaces the whole database: Enter must not give it.
    QCOMPARE(m_dialogs->calls().first().extra, QStringLiteral("Não"));
    QCOMPARE(readFileBytes(DMQ->NomeArquivoBd), before);
    QVERIFY(platform::Database::isOpen());
    QVERIFY(platform::scalar(QStringLiteral("SELECT count(*) FROM CONFIG")).toInt() == 1);
    QVERIFY(!QFile::exists(DMQ->NomeArquivoBd + QStringLiteral(".restaurar")));
}

void TestBackup::restoreUpgradesAnOlderBackup()
{
    const QString file = m_out.filePath(QStringLiteral("antigo.bak"));
    QVERIFY(makeDatabase(file, "UPDATE CONFIG SET NOME = 'Base'"));
    RestaurarBackup(file);
    QCOMPARE(LerVersaoBanco(), VersaoAtualBanco);
    QCOMPARE(DMQ->QrConfig.nome(), QStringLiteral("Base"));
}

void TestBackup::aFailedUpgradePutsTheFileBack()
{
    const QString file = m_out.filePath(QStringLiteral("antigo.bak"));
    QVERIFY(makeDatabase(file, nullptr));
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Atual'"));
    const QByteArray before = readFileBytes(DMQ->NomeArquivoBd);
    UpgradeTesting::failAt(12, 1);

    auto *form = new TFrRestaurarBackup;
    FrRestaurarBackup = form;
    form->show();
    form->EdOrigem->setText(file);
    m_dialogs->clear();
    m_dialogs->answerYes();
    form->RzBuSalvar->click();
    QCOMPARE(m_dialogs->calls().size(), 2);
    QVERIFY(!m_dialogs->saw(QStringLiteral("Restauração realizada com sucesso")));
    QCOMPARE(readFileBytes(DMQ->NomeArquivoBd), before);
    QCOMPARE(DMQ->QrConfig.nome(), QStringLiteral("Atual"));
    QCOMPARE(LerVersaoBanco(), VersaoAtualBanco);
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
