/*
 * Starts the program against a missing or unreadable database and checks that it stops with exit
 * code 1, a message naming the file, and the file left as it was. The same executable plays both
 * roles: main() looks for an environment variable and either runs the program on the folder named
 * there or runs the tests. A test row prepares a folder, starts the executable again with that
 * variable and a Qt platform set, then reads the child's exit code, standard error and standard
 * output. Dialogs recorded in the child come back as one printed line per dialog.
 */
#include "TestSupport.h"

#include "app/Startup.h"
#include "data/UnDMQ.h"
#include "platform/AppPaths.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

const char *kChildEnv = "QUORVANTA_TEST_START_FOLDER";

// The program's start in a child process on the given program folder, with scripted dialogs:
// prints every dialog it was shown and returns the start's exit status.
int startChild(int argc, char *argv[], const QString &folder)
{
    QApplication app(argc, argv);
    platform::ScriptedDialogs dialogs;
    platform::AppPaths::setProgramFolder(folder);
    const int rc = runProgram(app);
    // A newline inside the text is printed as a backslash and an n, so one dialog stays on one
    // line and the parent can count dialogs by counting lines.
    for (const auto &c : dialogs.calls())
        std::printf("%s|%s\n", qPrintable(c.kind), c.text.toUtf8().replace('\n', "\\n").constData());
    std::fflush(stdout);
    return rc;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void failedStartStopsWithOneMessage_data();
    void failedStartStopsWithOneMessage();
};

void TestStartup::failedStartStopsWithOneMessage_data()
{
    QTest::addColumn<QByteArray>("database"); // empty: no database file
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("box");
    // On a screen (the VNC platform stands in for one) the error box; without one, a scripted
    // run gets the message on standard error only and ends at once.
    const QString screen = QStringLiteral("vnc:port=0");
    QTest::newRow("missing database") << QByteArray() << "não foi encontrado" << screen << true;
    // The bytes are wrapped in QByteArray because a bare literal would be stored as a QString and
    // not match the column's type.
    QTest::newRow("not a database") << QByteArray("isto não é um banco de dados\r\n") << "não é um banco de dados" << screen
                                    << true;
    QTest::newRow("missing database, offscreen") << QByteArray() << "não foi encontrado" << "offscreen" << false;
    QTest::newRow("missing database, minimal") << QByteArray() << "não foi encontrado" << "minimal" << false;
}

void TestStartup::failedStartStopsWithOneMessage()
{
    QFETCH(QByteArray, database);
    QFETCH(QString, why);
    QFETCH(QString, platform);
    QFETCH(bool, box);
    TempProgramFolder folder(false);
    if (!database.isEmpty()) {
        QVERIFY(writeFileBytes(folder.databasePath(), database));
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildEnv), folder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    // exitCode() means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);

    const QString err = QString::fromUtf8(child.readAllStandardError());
    const QString shown = QDir::toNativeSeparators(folder.databasePath());
    QVERIFY2(err.contains(QStringLiteral("O programa não pode iniciar.")), qPrintable(err));
    QVERIFY2(err.contains(shown) && err.contains(why), qPrintable(err));

    const QStringList dialogs = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(dialogs.size(), box ? 1 : 0);
    if (box) {
        QVERIFY2(dialogs[0].startsWith(QStringLiteral("error|O programa não pode iniciar.")), qPrintable(dialogs[0]));
        QVERIFY(dialogs[0].contains(shown));
    }

    QCOMPARE(QFile::exists(folder.databasePath()), !database.isEmpty());
    // The failed start may neither replace nor alter a file it can't read as a database.
    if (!database.isEmpty())
        QCOMPARE(readFileBytes(folder.databasePath()), database);
}

int main(int argc, char *argv[])
{
    // Decided before any application object exists: the child builds a QApplication, the tests a
    // QCoreApplication, and a process may hold only one at a time.
    if (qEnvironmentVariableIsSet(kChildEnv))
        return startChild(argc, argv, qEnvironmentVariable(kChildEnv));
    QCoreApplication app(argc, argv);
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
