#include "TestSupport.h"

#include "app/Startup.h"
#include "app/UnMenu2.h"
#include "data/UnDMQ.h"
#include "platform/AppPaths.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include "platform/IniStore.h"

namespace {

const char *kChildEnv = "QUORVANTA_TEST_START_FOLDER";
// Set: the child's program ends once its window is up, and it prints how often it wrote the
// settings file.
const char *kQuitEnv = "QUORVANTA_TEST_QUIT_WHEN_SHOWN";

int g_settingsWrites = 0;

// The libraries this process has mapped that a start should not need, Linux only
// (/proc/self/maps; an empty set elsewhere, with `known` false).
QSet<QByteArray> mappedOnFirstUse(bool *known = nullptr)
{
    QSet<QByteArray> out;
    QFile maps(QStringLiteral("/proc/self/maps"));
    const bool opened = maps.open(QIODevice::ReadOnly);
    if (known)
        *known = opened;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QByteArray path = line.mid(line.indexOf('/'));
        if (line.indexOf('/') < 0)
            continue;
        for (const char *name : {"/imageformats/", "libjpeg", "libQt6Network", "libQt6PrintSupport", "libzint",
                                 "quorvanta_rede", "quorvanta_impressao", "libxlsxwriter"})
            if (path.contains(name))
                out.insert(path);
    }
    return out;
}

// Of those: "loaded|<path>" for each mapped by the start, "linked|<path>" for each this test
// executable was linked with (mapped before the start), or "no-maps".
QByteArray reportMapped(const QSet<QByteArray> &before)
{
    bool known = false;
    const QSet<QByteArray> after = mappedOnFirstUse(&known);
    if (!known)
        return "no-maps\n";
    QByteArray out;
    for (const QByteArray &path : after)
        out += (before.contains(path) ? "linked|" : "loaded|") + path + '\n';
    return out;
}

// The program's start in a child process on the given program folder, with scripted dialogs:
// prints every dialog it was shown and returns the start's exit status.
int startChild(int argc, char *argv[], const QString &folder)
{
    QApplication app(argc, argv);
    platform::ScriptedDialogs dialogs;
    platform::AppPaths::setProgramFolder(folder);
    const bool quit = qEnvironmentVariableIsSet(kQuitEnv);
    const QSet<QByteArray> before = mappedOnFirstUse();
    if (quit) {
        platform::IniStore::setBeforeReplaceHook([] { ++g_settingsWrites; });
        // Timers run after the events the start queued (the first-run step and its write). The
        // window is painted whole first: ribbon icons, background picture.
        QTimer::singleShot(200, &app, [] {
            if (FrMenu2)
                FrMenu2->grab();
            QCoreApplication::quit();
        });
    }
    const int rc = runProgram(app);
    if (quit) {
        std::printf("settings-writes|%d\n", g_settingsWrites);
        std::printf("%s", reportMapped(before).constData());
    }
    for (const auto &c : dialogs.calls())
        std::printf("%s|%s\n", qPrintable(c.kind), c.text.toUtf8().replace('\n', "\\n").constData());
    std::fflush(stdout);
    return rc;
}

// The program's start in a child process that ends once its window is painted; false unless it
// ended normally with status 0. `out`: what it printed.
bool startQuitting(const QString &folder, QString *out)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildEnv), folder);
    env.insert(QString::fromLatin1(kQuitEnv), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    const bool ended = child.waitForFinished(120000);
    *out = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void failedStartStopsWithOneMessage_data();
    void failedStartStopsWithOneMessage();
    void aStartWritesTheSettingsOnce();
    void aStartLoadsOnlyWhatItShows();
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
    QTest::newRow("not a database") << QByteArray("isto não é um banco de dados\r\n") << "não é um banco de dados"
                                    << screen << true;
    QTest::newRow("missing database, offscreen") << QByteArray() << "não foi encontrado"
                                                 << "offscreen" << false;
    QTest::newRow("missing database, minimal") << QByteArray() << "não foi encontrado"
                                               << "minimal" << false;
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
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);

    const QString err = QString::fromUtf8(child.readAllStandardError());
    const QString shown = QDir::toNativeSeparators(folder.databasePath());
    QVERIFY2(err.contains(QStringLiteral("O programa não pode iniciar.")), qPrintable(err));
    QVERIFY2(err.contains(shown) && err.contains(why), qPrintable(err));

    const QStringList dialogs =
        QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(dialogs.size(), box ? 1 : 0);
    if (box) {
        QVERIFY2(dialogs[0].startsWith(QStringLiteral("error|O programa não pode iniciar.")), qPrintable(dialogs[0]));
        QVERIFY(dialogs[0].contains(shown));
    }

    QCOMPARE(QFile::exists(folder.databasePath()), !database.isEmpty());
    if (!database.isEmpty())
        QCOMPARE(readFileBytes(folder.databasePath()), database);
}

// A start that changes nothing but the start counter: one write of the settings file, with only
// the counter's line changed (comments and the other values as they were).
void TestStartup::aStartWritesTheSettingsOnce()
{
    TempProgramFolder folder;
    platform::AppPaths::setProgramFolder(folder.path());
    const QString programa = platform::AppPaths::programFolder();
    const QByteArray antes = "; settings of the test\r\n[Arquivos]\r\nPrecoLocal=" + programa.toUtf8()
                             + "Precos.qvd\r\nPrecoInternet=" QUORVANTA_DOWNLOAD_BASE "AtualizaPreco.mdb\r\n\r\n"
                               "[Aparencia]\r\nCorMenu=Azul\r\nCodCorMenu=0\r\n\r\n[Config]\r\nOrdem=7\r\n";
    const QString ini = folder.file(QStringLiteral("ArqIni.ini"));
    QVERIFY(writeFileBytes(ini, antes));
    QString out;
    QVERIFY2(startQuitting(folder.path(), &out), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("settings-writes|1\n")), qPrintable(out));
    QByteArray depois = antes;
    depois.replace("Ordem=7", "Ordem=8");
    QCOMPARE(readFileBytes(ini), depois);
}

// The window painted whole (icons, the built-in picture) with no image plugin loaded (the
// program's pictures are read as what their names say, not by asking every plugin), and none of
// the libraries of downloads, printing, bar codes and Excel files. (libcrypto, loaded by the
// program at the first signature check, is linked into this test by its support library.)
void TestStartup::aStartLoadsOnlyWhatItShows()
{
    TempProgramFolder folder;
    platform::AppPaths::setProgramFolder(folder.path());
    QVERIFY(writeFileBytes(folder.file(QStringLiteral("ArqIni.ini")), "[Config]\r\nOrdem=1\r\n"));
    QString out;
    QVERIFY2(startQuitting(folder.path(), &out), qPrintable(out));
    if (out.contains(QStringLiteral("no-maps")))
        QSKIP("no /proc/self/maps here");
    QVERIFY2(out.contains(QStringLiteral("settings-writes|")) && !out.contains(QStringLiteral("loaded|")),
             qPrintable(out));
#ifndef __SANITIZE_ADDRESS__
    // Nor linked into the program's libraries (the sanitizer build links every library it is
    // given, used or not, so it cannot tell).
    QVERIFY2(!out.contains(QStringLiteral("linked|")), qPrintable(out));
#endif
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
