/*
 * Checks that network and print work report a module that cannot be loaded, instead of bringing
 * the program down. run() does one piece of work for the chosen Part and reduces it to an Outcome;
 * the table pairs each part with an absent module and with a file that is no library. The folders
 * given to ProgramModuleTesting stay in force between calls, so they are set before run() and
 * cleared again afterwards.
 */
#include "platform/Download.h"
#include "platform/ProgramModule.h"
#include "platform/ReportDocument.h"
#include "platform/ReportRender.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace platform;

namespace {

enum class Part { Network, Print };

// The part's work with its module not loadable: the error it gives, and whether it left no
// file behind.
struct Outcome {
    bool ok = true;
    QString error;
    bool wroteNothing = false;
};

Outcome run(Part part, const QString &folder)
{
    const QString out = QDir(folder).filePath(QStringLiteral("saida"));
    Outcome o;
    if (part == Part::Network) {
        const DownloadResult r = downloadToFile(QUrl(QStringLiteral("http://127.0.0.1:9/arquivo")), out);
        o.ok = r.ok;
        o.error = r.error;
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        // An empty document is enough, as the test looks at the error and the output file and not
        // at a page.
        o.ok = printReport(ReportDocument(), printer, &o.error);
    }
    o.wroteNothing = !QFile::exists(out);
    return o;
}

} // namespace

Q_DECLARE_METATYPE(Part)

class TestProgramModule : public QObject {
    Q_OBJECT
private slots:
    // A failed check leaves the test function at once, so the folders are also reset here, where
    // Qt Test comes by after every row.
    void cleanup() { ProgramModuleTesting::setFolders({}); }
    void aPartWithoutItsModuleFailsNamingIt_data();
    void aPartWithoutItsModuleFailsNamingIt();
};

void TestProgramModule::aPartWithoutItsModuleFailsNamingIt_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("moduleBytes"); // null: no file
    QTest::addColumn<QString>("expected");       // %1: the module's path
    const QString missing = QStringLiteral("O componente %1 do programa não foi encontrado: %2");
    const QString broken = QStringLiteral("O componente %1 do programa (%2) não pôde ser carregado: ");
    const QByteArray notALibrary = "não é uma biblioteca";
    struct Row {
        const char *name;
        Part part;
        const char *fileName;
        const char *what;
    };
    for (const Row &r : {Row{"network", Part::Network, QUORVANTA_REDE_FILE, "de rede"},
                         Row{"print", Part::Print, QUORVANTA_IMPRESSAO_FILE, "de impressão"}}) {
        const QString what = QString::fromUtf8(r.what);
        // arg() with two strings fills both places in one pass, so the %1 put in for %2 survives
        // and later takes the module's path: "O componente de rede do programa não foi encontrado:
        // %1".
        QTest::addRow("%s, missing", r.name)
            << r.part << QString::fromLatin1(r.fileName) << QByteArray() << missing.arg(what, QStringLiteral("%1"));
        QTest::addRow("%s, not a library", r.name)
            << r.part << QString::fromLatin1(r.fileName) << notALibrary << broken.arg(what, QStringLiteral("%1"));
    }
}

// A program folder without a usable module: the part's work fails with a message naming the
// file, writes nothing and the program goes on; with the module back it loads.
void TestProgramModule::aPartWithoutItsModuleFailsNamingIt()
{
    QFETCH(Part, part);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, moduleBytes);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    const QString module = folder.filePath(fileName);
    // A null array stands for a missing module. The QFile ends with this block, which flushes and
    // closes it before run() looks for the module.
    if (!moduleBytes.isNull()) {
        QFile f(module);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(moduleBytes);
    }
    ProgramModuleTesting::setFolders({folder.path()});
    const Outcome o = run(part, folder.path());
    QVERIFY(!o.ok);
    // Only the start is compared: for a broken module the message goes on after the colon with a
    // reason that the table does not fix.
    QVERIFY2(o.error.startsWith(expected.arg(QDir::toNativeSeparators(module))), qPrintable(o.error));
    QVERIFY(o.wroteNothing);

    ProgramModuleTesting::setFolders({});
    // The work may still fail for another reason, so this checks only that the error no longer
    // speaks of the module.
    QVERIFY(!run(part, folder.path()).error.contains(QStringLiteral("componente")));
}

QTEST_MAIN(TestProgramModule)
#include "tst_programmodule.moc"
