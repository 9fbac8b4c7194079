/*
 * Checks how English messages from SQLite, Qt and the system reach the user in Portuguese. The
 * first tests call the two translating functions directly: portugueseReason gives only the mapped
 * sentence, inPortuguese replaces the English part within a longer text. The later ones follow a
 * message outwards, from a failing statement to DbError and from there to the error box.
 * ScriptedDialogs stands in for the real boxes and records what was shown, and the database test
 * opens and closes the shared connection itself.
 */
#include "TestSupport.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/ErrorText.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ShowError.h"

#include <QDir>
#include <QtTest>

class TestErrorText : public QObject {
    Q_OBJECT
private slots:
    void eachMessageInPortuguese_data();
    void eachMessageInPortuguese();
    void otherTextsStayAsTheyAre();
    void aFailedStatementNamesTheFileAndTheAction();
    void theErrorBoxShowsTheMappedSentence();
    void aWindowsActionShowsItsDatabaseError();
};

void TestErrorText::eachMessageInPortuguese_data()
{
    // clang-format off
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("portuguese");
    QTest::newRow("locked") << "database is locked" << "o banco de dados está em uso por outro programa";
    QTest::newRow("full") << "database or disk is full" << "o disco está cheio";
    QTest::newRow("read-only") << "attempt to write a readonly database"
                               << "o banco de dados está protegido contra gravação";
    QTest::newRow("I/O") << "disk I/O error" << "houve um erro de leitura ou gravação no disco";
    QTest::newRow("damaged") << "database disk image is malformed" << "o banco de dados está danificado";
    // The path is taken out of the English sentence and set in quotes in the Portuguese one, so
    // this mapping has a variable part and cannot be a plain lookup of whole messages.
    QTest::newRow("Qt: not writable") << "Existing file C:/Quorvanta/Colunas.ini is not writable"
                                      << "o arquivo \"C:/Quorvanta/Colunas.ini\" está protegido contra gravação";
    QTest::newRow("Qt: permission") << "Permission denied" << "não há permissão para gravar ou ler o arquivo";
    QTest::newRow("Qt: a folder") << "file to open is a directory" << "o caminho indicado é uma pasta, não um arquivo";
    QTest::newRow("system: full") << "No space left on device" << "o disco está cheio";
    QTest::newRow("system: too large") << "File too large" << "o arquivo passou do tamanho que o disco aceita";
    // The known message is found even with more text behind it, and portugueseReason drops that
    // tail.
    QTest::newRow("QtSql's suffix") << "database is locked Unable to fetch row"
                                    << "o banco de dados está em uso por outro programa";
    // clang-format on
}

void TestErrorText::eachMessageInPortuguese()
{
    QFETCH(QString, original);
    QFETCH(QString, portuguese);
    QCOMPARE(platform::portugueseReason(original), portuguese);
    // Inside a sentence of the program, only the English part changes.
    QCOMPARE(platform::inPortuguese(QStringLiteral("Não foi possível gravar \"x\": ") + original),
             QStringLiteral("Não foi possível gravar \"x\": ") + platform::inPortuguese(original));
    // Only the start is compared, because inPortuguese may leave text standing after the part it
    // replaced.
    QVERIFY(platform::inPortuguese(original).startsWith(portuguese));
}

void TestErrorText::otherTextsStayAsTheyAre()
{
    // Three texts without a mapping: an English message that is not in the list, a sentence
    // already in Portuguese, and a null string. The empty reason tells the caller that there is no
    // translation, while inPortuguese hands the text back untouched.
    for (const QString &t : {QStringLiteral("UNIQUE constraint failed: Cliente.cod_cli"),
                             QStringLiteral("O arquivo escolhido não é um backup deste sistema."), QString()}) {
        QCOMPARE(platform::portugueseReason(t), QString());
        QCOMPARE(platform::inPortuguese(t), t);
    }
}

void TestErrorText::aFailedStatementNamesTheFileAndTheAction()
{
    TempProgramFolder folder;
    platform::Database::open(folder.databasePath());
    // Makes SQLite refuse writes on this connection only, so the read-only error arises without
    // changing the file's permissions.
    platform::exec(QStringLiteral("PRAGMA query_only=ON"));
    const QString file = QDir::toNativeSeparators(QFileInfo(folder.databasePath()).absoluteFilePath());
    try {
        // CONFIG has to exist in the opened database; otherwise SQLite would fail while preparing
        // the statement, with another error.
        platform::exec(QStringLiteral("UPDATE CONFIG SET NOME = ?"), {QStringLiteral("x")});
        QFAIL("a write went through a read-only connection");
    } catch (const platform::DbError &e) {
        QCOMPARE(e.message(), QStringLiteral("Não foi possível gravar no banco de dados \"%1\": o banco de dados está "
                                             "protegido contra gravação.")
                                  .arg(QDir::toNativeSeparators(platform::Database::path())));
        // The text above is built from Database::path() itself, so this ties the message to the
        // file the test really opened.
        QVERIFY(e.message().contains(QFileInfo(file).fileName()));
        // The mask reduces an extended SQLite code to its primary one: 1032, for example, gives 8.
        QCOMPARE(e.code & 0xff, 8); // SQLITE_READONLY: callers still see the database's code
    }
    // The connection is shared by the whole program, so it is closed here, before the folder
    // holding its file goes out of scope.
    platform::Database::close();
}

void TestErrorText::theErrorBoxShowsTheMappedSentence()
{
    // Created before the box is asked for, so that the text is recorded and no real box waits for
    // a click.
    platform::ScriptedDialogs dialogs;
    platform::showErrorBox(QStringLiteral("Não foi possível abrir \"D:\\Fotos\": file to open is a directory"));
    QCOMPARE(dialogs.texts(),
             QStringList{QStringLiteral(
                 "Não foi possível abrir \"D:\\Fotos\": o caminho indicado é uma pasta, não um arquivo")});
}

void TestErrorText::aWindowsActionShowsItsDatabaseError()
{
    platform::ScriptedDialogs dialogs;
    int ran = 0;
    // An action that succeeds runs exactly once, returns true and shows nothing.
    QVERIFY(platform::runOrShowError([&] { ++ran; }));
    QCOMPARE(ran, 1);
    QVERIFY(dialogs.calls().isEmpty());

    // A DbError is caught and shown, and the false result tells the caller that the action did not
    // finish.
    QVERIFY(!platform::runOrShowError(
        [] { throw platform::DbError(QStringLiteral("Erro no banco de dados \"x\": database is locked")); }));
    QCOMPARE(dialogs.calls().size(), 1);
    QCOMPARE(dialogs.calls().at(0).kind, QStringLiteral("error"));
    QCOMPARE(dialogs.calls().at(0).text,
             QStringLiteral("Erro no banco de dados \"x\": o banco de dados está em uso por outro programa"));

    // What is no database error is not the box's to show.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, platform::runOrShowError([] { throw std::logic_error("x"); }));
    // Still one call: the logic_error passed through to the caller without a second box.
    QCOMPARE(dialogs.calls().size(), 1);
}

QTEST_MAIN(TestErrorText)
#include "tst_errortext.moc"
