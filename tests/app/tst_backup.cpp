/*
 * Checks how a backup is saved and restored, and how a start recovers from a restore that was cut
 * short, on real files: the database the data module has open and a scratch folder. Some tests
 * press the buttons of the two dialogs and read the scripted messages; others call the save and
 * restore functions directly and look at bytes, names and leftovers on disk. Failures are set
 * through test switches before the call and cleared after each test. Closing and starting the data
 * module again on the same folder stands for the program's next run.
 */
#include "DataModuleTest.h"
#include "TestSupport.h"
#include "app/BackupDados.h"
#include "app/UnBackup.h"
#include "app/UnRestaurarBackup.h"
#include "data/ArquivoBanco.h"
#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sqlite3.h>

namespace {

QString nome() { return platform::scalar(QStringLiteral("SELECT NOME FROM CONFIG")).toString(); }

// A copy of the pristine base-form file, edited by `sql` on a connection of its own.
bool makeDatabase(const QString &path, const char *sql)
{
    if (!QFile::copy(baseDatabasePath(), path))
        return false;
    // The copy takes over the permissions of its source; a read-only base file would otherwise
    // give a copy that the SQL below cannot change.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
              && (!sql || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
    // SQLite can hand out a handle even when the open fails, so it is closed on both paths.
    // Closing also lets go of the file before the code under test reads or renames it.
    sqlite3_close(db);
    return ok;
}

QStringList backups(const QString &folder) { return QDir(folder).entryList(QDir::Files); }

// The program's start after a crash: the connection is gone with the process, the data module
// starts again on the same folder.
void restart()
{
    DMQ->FecharBanco();
    DMQ->DataModuleCreate();
}

bool wholeDatabase()
{
    return platform::scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
}

} // namespace

// QtTest runs a slot once per row of its _data partner, with init and cleanup around each row, so
// a row starts with the data opened again and no failure set.
class TestBackup : public DataModuleTest {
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
    void restoreStoppedAfterEachStep_data();
    void restoreStoppedAfterEachStep();
    void startPutsBackAMissingDatabase_data();
    void startPutsBackAMissingDatabase();
    void leftoversAreRemovedAndNothingElse_data();
    void leftoversAreRemovedAndNothingElse();
    void aFullDiskDuringTheRestoreSaysSo();
    void aHugeFileThatIsNoDatabaseIsRefusedAtOnce();
    void aBackupFailingPartWayKeepsTheDaysBackup();
    void theCurrentFileIsKeptByALinkOrACopy();

private:
    // "Restaurar" in the dialog with `file` chosen, "Confirma a alteração?" answered `yes`.
    void restoreThroughTheDialog(const QString &file, bool yes);
    QTemporaryDir m_out;
};

void TestBackup::init()
{
    openData();
    // With the clock at 5 August 2012 a save is named "Backup Sistema Quorvanta 2012_8_5.bak", the
    // name that the tests below spell out.
    platform::Clock::setFixed(QDateTime(QDate(2012, 8, 5), QTime(9, 0)));
    // The folder lives as long as the test object, so files of the previous test are still there.
    // Only files go; a test that makes a folder in it has to remove it itself.
    for (const QString &f : backups(m_out.path()))
        QFile::remove(QDir(m_out.path()).filePath(f));
}

void TestBackup::cleanup()
{
    // The tests create the dialogs with new and without a parent, so they are freed here, also
    // when a failed check ended the test early. Deleting a null pointer does nothing.
    delete FrBackup;
    delete FrRestaurarBackup;
    // The switches outlive a test: without these resets a failure or stop set by one test could
    // hit the next.
    UpgradeTesting::reset();
    RestauracaoTesting::reset();
    platform::WholeFileTesting::reset();
    closeData();
    platform::Clock::reset();
}

void TestBackup::restoreThroughTheDialog(const QString &file, bool yes)
{
    auto *form = new TFrRestaurarBackup;
    FrRestaurarBackup = form;
    form->show();
    form->EdOrigem->setText(file);
    // Earlier messages are dropped so that texts() holds this restore alone. The answer is queued
    // before the click, because the question is asked while click() is still running.
    m_dialogs->clear();
    m_dialogs->answer(yes);
    form->RzBuSalvar->click();
}

void TestBackup::backupName_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    // Month and day are not padded: 5 August gives 2012_8_5. A folder that ends in a slash gets no
    // second one, as the rows with "/mnt/pen/" and "D:/" show.
    QTest::newRow("no leading zeros") << QDate(2012, 8, 5) << "C:/Dados"
                                      << "C:/Dados/Backup Sistema Quorvanta 2012_8_5.bak";
    QTest::newRow("first of January") << QDate(2013, 1, 1) << "/mnt/pen/"
                                      << "/mnt/pen/Backup Sistema Quorvanta 2013_1_1.bak";
    QTest::newRow("last of December") << QDate(2012, 12, 31) << "D:/"
                                      << "D:/Backup Sistema Quorvanta 2012_12_31.bak";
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
    // Three names mark three moments: "Antes" goes into the first save, "Depois" into the second
    // and "Mudou" into the live file only. After the restore, "Antes" would mean that the second
    // save did not replace the first, and "Mudou" that the restore changed nothing.
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Antes'"));
    const QString first = SalvarBackup(m_out.path());
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Depois'"));
    // A second backup of the day replaces the first, and leaves no temporary file.
    QCOMPARE(SalvarBackup(m_out.path()), first);
    QCOMPARE(backups(m_out.path()), QStringList{QStringLiteral("Backup Sistema Quorvanta 2012_8_5.bak")});

    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Mudou'"));
    RestaurarBackup(first);
    QCOMPARE(nome(), QStringLiteral("Depois"));
    // The row held in memory has to be read again after the file is swapped, or the program would
    // go on with the old configuration.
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
    // An empty folder field gives the message and then opens the folder chooser; the empty second
    // text belongs to the chooser.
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
    // The default "nada" tells a missing entry from one that was saved empty: getting it back
    // proves that the failed save stored no folder.
    QCOMPARE(DMQ->ArqIni.readString(QStringLiteral("backup"), destino, QStringLiteral("nada")), QStringLiteral("nada"));
    // The blocking folder is not a file and so is not listed; an empty list shows that no
    // temporary file stayed behind.
    QCOMPARE(backups(m_out.path()), QStringList());
    // Has to go before the next click, which saves under this same name.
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
        // Half of a real backup still begins with a valid SQLite header, so the check has to go
        // beyond the first bytes.
        const QString whole = SalvarBackup(m_out.path());
        const QByteArray bytes = readFileBytes(whole);
        QVERIFY(writeFileBytes(file, bytes.left(bytes.size() / 2)));
    } else if (kind == QLatin1String("foreign")) {
        QVERIFY(makeDatabase(file, "DROP TABLE CONFIG"));
    } else if (kind == QLatin1String("newer")) {
        // The base file has no Atualizacao column, so it is added before the version is set to one
        // above the current one. Both statements run in a single sqlite3_exec call.
        const QByteArray sql =
            QByteArrayLiteral("ALTER TABLE CONFIG ADD COLUMN Atualizacao INTEGER; UPDATE CONFIG SET Atualizacao = ")
            + QByteArray::number(VersaoAtualBanco + 1);
        QVERIFY(makeDatabase(file, sql.constData()));
    } else {
        // The answer "Não" is tried on a good backup. The name changed afterwards makes the live
        // file differ from it, so a restore that ran all the same would show in the byte
        // comparison.
        SalvarBackup(m_out.path());
        QVERIFY(QFile::rename(NomeBackup(m_out.path(), platform::Clock::today()), file));
        platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Atual'"));
    }
    const QByteArray before = readFileBytes(DMQ->NomeArquivoBd);

    restoreThroughTheDialog(file, kind != QLatin1String("no"));
    QStringList expected{QStringLiteral("Confirma a alteração?")};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(m_dialogs->texts(), expected);
    // Sim replaces the whole database: Enter must not give it.
    QCOMPARE(m_dialogs->calls().first().extra, QStringLiteral("Não"));
    // Bytes and not rows are compared: a refused restore must leave the file exactly as it was.
    QCOMPARE(readFileBytes(DMQ->NomeArquivoBd), before);
    QVERIFY(platform::Database::isOpen());
    QVERIFY(platform::scalar(QStringLiteral("SELECT count(*) FROM CONFIG")).toInt() == 1);
    QVERIFY(!QFile::exists(DMQ->NomeArquivoBd + QStringLiteral(".restaurar")));
}

void TestBackup::restoreUpgradesAnOlderBackup()
{
    const QString file = m_out.filePath(QStringLiteral("antigo.bak"));
    // The base file carries no version, so it stands for a backup older than the program. The
    // restore has to upgrade it and keep its data: the version becomes the current one and the
    // name is still "Base".
    QVERIFY(makeDatabase(file, "UPDATE CONFIG SET NOME = 'Base'"));
    RestaurarBackup(file);
    QCOMPARE(LerVersaoBanco(), VersaoAtualBanco);
    QCOMPARE(DMQ->QrConfig.nome(), QStringLiteral("Base"));
}

void TestBackup::aFailedUpgradePutsTheFileBack()
{
    const QString file = m_out.filePath(QStringLiteral("antigo.bak"));
    // Null SQL gives an unchanged base file. It has to be an old one, because the failure set
    // below needs an upgrade to happen.
    QVERIFY(makeDatabase(file, nullptr));
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Atual'"));
    const QByteArray before = readFileBytes(DMQ->NomeArquivoBd);
    UpgradeTesting::failAt(12, 1);

    restoreThroughTheDialog(file, true);
    // The question and one message about the failure.
    QCOMPARE(m_dialogs->calls().size(), 2);
    QVERIFY(!m_dialogs->saw(QStringLiteral("Restauração realizada com sucesso")));
    QCOMPARE(readFileBytes(DMQ->NomeArquivoBd), before);
    QCOMPARE(DMQ->QrConfig.nome(), QStringLiteral("Atual"));
    QCOMPARE(LerVersaoBanco(), VersaoAtualBanco);
}

void TestBackup::restoreStoppedAfterEachStep_data()
{
    QTest::addColumn<PassoRestauracao>("step");
    QTest::addColumn<QString>("expected");
    // The expected name changes between keeping the current file and replacing it. Stopped before
    // the replacement, the next start still finds the old data; from the replacement on it finds
    // the backup.
    QTest::newRow("copied") << PassoRestauracao::Copiado << "Atual";
    QTest::newRow("checked") << PassoRestauracao::Conferido << "Atual";
    QTest::newRow("current file kept") << PassoRestauracao::AnteriorGuardado << "Atual";
    QTest::newRow("replaced") << PassoRestauracao::Substituido << "Backup";
    QTest::newRow("opened") << PassoRestauracao::Aberto << "Backup";
}

void TestBackup::restoreStoppedAfterEachStep()
{
    QFETCH(PassoRestauracao, step);
    QFETCH(QString, expected);
    // An older backup: the step after the replacement is the upgrade of the restored file.
    const QString file = m_out.filePath(QStringLiteral("antigo.bak"));
    QVERIFY(makeDatabase(file, "UPDATE CONFIG SET NOME = 'Backup'"));
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Atual'"));
    // The switch makes the restore throw Parada after the given step, so the start below meets the
    // files as that step left them.
    RestauracaoTesting::pararApos(step);
    QVERIFY_THROWS_EXCEPTION(RestauracaoTesting::Parada, RestaurarBackup(file));

    restart();
    QVERIFY(DMQ->AvisoInicio.isEmpty());
    QVERIFY(wholeDatabase());
    QCOMPARE(nome(), expected);
    // Whatever the stop, the start ends on the current version; after "replaced" this means that
    // it upgrades the restored file itself.
    QCOMPARE(LerVersaoBanco(), VersaoAtualBanco);
    QVERIFY(!QFile::exists(ArquivoAnterior(DMQ->NomeArquivoBd)));
    QVERIFY(!QFile::exists(ArquivoRestaurar(DMQ->NomeArquivoBd)));
    // And the next restore runs whole.
    RestaurarBackup(file);
    QCOMPARE(nome(), QStringLiteral("Backup"));
}

void TestBackup::startPutsBackAMissingDatabase_data()
{
    // What a restore of an older program left when it was cut between its two renames.
    QTest::addColumn<bool>("previousWhole");
    QTest::addColumn<bool>("restoredWhole");
    QTest::addColumn<QString>("expected"); // empty: the start fails, both files stay
    // The previous file wins whenever it is whole; the backup is used only when the previous one
    // is damaged. With neither whole the start has to fail.
    QTest::newRow("both whole: the previous file") << true << true << "Anterior";
    QTest::newRow("previous damaged: the backup") << false << true << "Backup";
    QTest::newRow("only the previous file") << true << false << "Anterior";
    QTest::newRow("neither whole") << false << false << "";
}

void TestBackup::startPutsBackAMissingDatabase()
{
    QFETCH(bool, previousWhole);
    QFETCH(bool, restoredWhole);
    QFETCH(QString, expected);
    const QString banco = DMQ->NomeArquivoBd;
    // Closed first, so that no open connection holds the file that is removed below.
    DMQ->FecharBanco();
    const auto make = [](const QString &path, bool whole, const char *sql) {
        if (whole)
            return makeDatabase(path, sql);
        // A copy cut short: the header of a database, then nothing.
        return writeFileBytes(path, readFileBytes(baseDatabasePath()).left(8192));
    };
    QVERIFY(make(ArquivoAnterior(banco), previousWhole, "UPDATE CONFIG SET NOME = 'Anterior'"));
    QVERIFY(make(ArquivoRestaurar(banco), restoredWhole, "UPDATE CONFIG SET NOME = 'Backup'"));
    QVERIFY(QFile::remove(banco));
    const QByteArray anterior = readFileBytes(ArquivoAnterior(banco));
    const QByteArray restaurar = readFileBytes(ArquivoRestaurar(banco));

    if (expected.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(platform::DbError, DMQ->DataModuleCreate());
        // SQLite by default creates a missing file when it opens one; a new empty database here
        // would hide the loss from the next start.
        QVERIFY(!QFile::exists(banco));
        QCOMPARE(readFileBytes(ArquivoAnterior(banco)), anterior);
        QCOMPARE(readFileBytes(ArquivoRestaurar(banco)), restaurar);
        return;
    }
    DMQ->DataModuleCreate();
    QVERIFY(wholeDatabase());
    QCOMPARE(nome(), expected);
    const QString from = expected == QLatin1String("Anterior") ? ArquivoAnterior(banco) : ArquivoRestaurar(banco);
    QVERIFY2(DMQ->AvisoInicio.contains(QDir::toNativeSeparators(from)), qPrintable(DMQ->AvisoInicio));
    QVERIFY(DMQ->AvisoInicio.startsWith(QStringLiteral("O banco de dados \"%1\" não foi encontrado e foi recuperado de")
                                            .arg(QDir::toNativeSeparators(banco))));
    // Once the data is recovered both leftovers go, also the one that was not used.
    QVERIFY(!QFile::exists(ArquivoAnterior(banco)));
    QVERIFY(!QFile::exists(ArquivoRestaurar(banco)));
}

void TestBackup::leftoversAreRemovedAndNothingElse_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("start") << "start";
    QTest::newRow("next backup") << "backup";
    QTest::newRow("next restore") << "restore";
}

void TestBackup::leftoversAreRemovedAndNothingElse()
{
    QFETCH(QString, when);
    const QString banco = DMQ->NomeArquivoBd;
    // DataModuleCreate is given no folder. The one remembered in the ini file, under the key the
    // dialog stores, is where this test puts its temporary files.
    DMQ->ArqIni.writeString(QStringLiteral("backup"), QStringLiteral("destino"), m_out.path());
    // Saved before the leftovers are laid out, because a save removes them, which is what the
    // second row checks.
    const QString backup = SalvarBackup(m_out.path());
    const QDir pasta(m_out.path());
    // Temporary names have the backup's prefix, six letters or digits and ".tmp", with SQLite's
    // journal beside them. The names that must stay have four characters instead of six, none at
    // all, another ending or another prefix.
    const QStringList leftovers{pasta.filePath(QStringLiteral("Backup Sistema Quorvanta aBc12Z.tmp")),
                                pasta.filePath(QStringLiteral("Backup Sistema Quorvanta aBc12Z.tmp-journal")),
                                ArquivoRestaurar(banco), ArquivoAnterior(banco)};
    // Names alike that are not ours, in the same folders.
    const QStringList foreign{pasta.filePath(QStringLiteral("Backup Sistema Quorvanta 2012_8_4.bak")),
                              pasta.filePath(QStringLiteral("Backup Sistema Quorvanta aBc12Z.tmp.txt")),
                              pasta.filePath(QStringLiteral("Backup Sistema Quorvanta aBc1.tmp")),
                              pasta.filePath(QStringLiteral("Backup Sistema Quorvanta.tmp")),
                              pasta.filePath(QStringLiteral("notas.tmp")),
                              banco + QStringLiteral(".outro"),
                              banco + QStringLiteral(".restaurar.txt")};
    for (const QString &f : leftovers + foreign)
        QVERIFY(writeFileBytes(f, "110 MB"));

    if (when == QLatin1String("start")) {
        restart();
    } else if (when == QLatin1String("backup")) {
        SalvarBackup(m_out.path());
    } else {
        RestaurarBackup(backup);
    }
    for (const QString &f : leftovers)
        QVERIFY2(!QFile::exists(f), qPrintable(f));
    for (const QString &f : foreign)
        QCOMPARE(readFileBytes(f), QByteArray("110 MB"));
    QVERIFY(QFile::exists(backup));
}

void TestBackup::aFullDiskDuringTheRestoreSaysSo()
{
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Antes'"));
    const QString file = SalvarBackup(m_out.path());
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Atual'"));
    const QByteArray before = readFileBytes(DMQ->NomeArquivoBd);
    // The copy to the ".restaurar" file is made to fail after 3 * 4096 = 12288 bytes, so a part of
    // it can already be on disk and has to be removed again, as the last check shows.
    platform::WholeFileTesting::failAfter(QStringLiteral(".restaurar"), 3 * 4096);

    restoreThroughTheDialog(file, true);
    QCOMPARE(m_dialogs->texts(),
             (QStringList{QStringLiteral("Confirma a alteração?"),
                          QStringLiteral("Não foi possível gravar o arquivo \"%1\": o disco está cheio.")
                              .arg(QDir::toNativeSeparators(ArquivoRestaurar(DMQ->NomeArquivoBd)))}));
    QCOMPARE(readFileBytes(DMQ->NomeArquivoBd), before);
    QCOMPARE(nome(), QStringLiteral("Atual"));
    QVERIFY(!QFile::exists(ArquivoRestaurar(DMQ->NomeArquivoBd)));
}

void TestBackup::aHugeFileThatIsNoDatabaseIsRefusedAtOnce()
{
    // 3 GB without a byte on disk: refused from its first bytes, before any copy.
    const QString file = m_out.filePath(QStringLiteral("filme.bak"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("RIFF\0\0\0\0AVI LIST") > 0);
        QVERIFY(f.resize(3LL * 1024 * 1024 * 1024));
    }
    const QByteArray before = readFileBytes(DMQ->NomeArquivoBd);
    // A try block is used because the message inside the exception is checked too. QFAIL ends the
    // test if the restore returns normally.
    try {
        RestaurarBackup(file);
        QFAIL("a file that is no database was restored");
    } catch (const ErroBackup &e) {
        QCOMPARE(e.mensagem(), QStringLiteral("O arquivo escolhido não é um backup deste sistema."));
    }
    // Nothing was copied.
    QVERIFY(!QFile::exists(ArquivoRestaurar(DMQ->NomeArquivoBd)));
    QCOMPARE(readFileBytes(DMQ->NomeArquivoBd), before);
    QFile::remove(file);
}

void TestBackup::aBackupFailingPartWayKeepsTheDaysBackup()
{
    // SQLite writes the backup's temporary file itself; a limit on the size of the files this
    // process writes makes that write fail part-way, as a full disk does.
    const QString first = SalvarBackup(m_out.path());
    const QByteArray before = readFileBytes(first);
    platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = 'Depois'"));
    QString message;
    // The limit of 16 * 1024 = 16384 bytes is smaller than the backup. The exception is caught
    // inside the lambda, so it does not pass through the function that set the limit; if the save
    // went through, the message would stay empty and the comparison below would fail.
    const bool limited = withFileSizeLimit(16 * 1024, [&] {
        try {
            SalvarBackup(m_out.path());
        } catch (const ErroBackup &e) {
            message = e.mensagem();
        }
    });
    if (!limited)
        QSKIP("no limit on a process's file size here");
    QCOMPARE(message,
             QStringLiteral("Não foi possível salvar o backup em \"%1\": houve um erro de leitura ou gravação no disco")
                 .arg(QDir::toNativeSeparators(first)));
    // The first backup keeps its bytes from before the update, because the new one is written to a
    // temporary file and takes the day's name only when it is complete.
    QCOMPARE(readFileBytes(first), before);
    QCOMPARE(backups(m_out.path()), QStringList{QFileInfo(first).fileName()});
}

void TestBackup::theCurrentFileIsKeptByALinkOrACopy()
{
    const QString file = m_out.filePath(QStringLiteral("atual.qvd"));
    const QString kept = m_out.filePath(QStringLiteral("atual.qvd.anterior"));
    QVERIFY(writeFileBytes(file, "atual"));
    QString motivo;
    // The kept name is still free here, so a link can be made: a second name for the same bytes.
    QVERIFY2(GuardarComo(file, kept, &motivo), qPrintable(motivo));
    QCOMPARE(readFileBytes(kept), QByteArray("atual"));
    // The replacing rename leaves the kept name on the old bytes.
    const QString other = m_out.filePath(QStringLiteral("outro.qvd"));
    QVERIFY(writeFileBytes(other, "restaurado"));
    // The rename changes what the name stands for and does not write into the old file. Writing
    // into it would change the linked name as well, and the old data would be lost.
    QVERIFY(RenomearSobre(other, file));
    QCOMPARE(readFileBytes(file), QByteArray("restaurado"));
    QCOMPARE(readFileBytes(kept), QByteArray("atual"));
    // Where no link can be made (here: the name is taken), a copy keeps it.
    QVERIFY2(GuardarComo(file, kept, &motivo), qPrintable(motivo));
    QCOMPARE(readFileBytes(kept), QByteArray("restaurado"));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
