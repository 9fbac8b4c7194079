// The printed slip's bar code must scan: the pages are drawn on whole pixels at 300 and 600 dpi
// and through the PDF, then read back by a bar-code reader (zbarimg) and by measuring a scan
// line across the bars.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ReportRender.h"
#include "platform/ScriptedDialogs.h"
#include "sales/DocDados.h"
#include "sales/UnCodigoBarras.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <set>

using platform::Currency;
using platform::exec;

namespace {

// The digits zbarimg reads from an image (stdout only: stderr may carry warnings).
QStringList lerCodigos(const QString &imagem)
{
    // Turns zbarimg's symbologies off and then interleaved 2 of 5 alone back on, so no other kind
    // of code on the page can add a line. With --raw the output is the bare digits, one code to a
    // line. An image without a code gives an empty list, and so does a program that does not start
    // or still runs after 60 seconds.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Si25.enable"), imagem});
    if (!zbar.waitForFinished(60000))
        return {};
    return QString::fromLatin1(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool temPrograma(const char *nome) { return !QStandardPaths::findExecutable(QString::fromLatin1(nome)).isEmpty(); }

} // namespace

// The slips are written once, in initTestCase(), and the tests only read them. The dialogs are new
// for each test, so a preview recorded by one is not counted by the next.
class TestDocImpressao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pdfDecodifica();
    void barrasEmPixelsInteiros_data();
    void barrasEmPixelsInteiros();

private:
    platform::ReportDocument documento();
    QStringList codigosEsperados();

    std::unique_ptr<DataModuleFixture> m_fixture;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

void TestDocImpressao::initTestCase()
{
    // A failure here keeps the tests from running at all: a missing tool shows as a failure, not
    // as a skip.
    if (!temPrograma("zbarimg") || !temPrograma("pdftoppm"))
        QFAIL("zbarimg (zbar-tools) and pdftoppm (poppler-utils) are needed: tools/install-deps.sh installs them");
    m_fixture = std::make_unique<DataModuleFixture>();
    exec(QStringLiteral("UPDATE CONTADOC SET COD_BAN = 1, NROCONVENIO_CCB = 1234567, TITULAR_CON = 'Distribuidora' "
                        "WHERE COD_CON = 1"));
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, endereco, cidade) VALUES "
                        "(1, 'Maria', 'Rua A, 10', 'Recife'), (2, 'Ana', 'Rua B', 'Olinda')"));
    const struct {
        int id, cli;
        const char *venc;
        // valor counts ten-thousandths, as Currency::fromRaw takes it: 530000 is 53,00 and 1234567
        // is 123,4567. codigosEsperados() repeats these dates, amounts and numbers, so a change
        // here has to be made there too.
        qint64 valor, nn;
    } slips[] = {{1, 1, "2026-07-10", 530000, 101},
                 {2, 1, "2026-08-10", 1234567, 102},
                 {3, 2, "2026-07-10", 400000, 103}};
    for (const auto &s : slips)
        exec(QStringLiteral("INSERT INTO DOC (ID_DOC, DESC_DOC, COD_CON, COD_CLI, COD_SDC, DTEMISS_DOC, DT_DOC, "
                            "VALORCOB_DOC, VALORPAG_DOC, ACRESC_DOC, PREFNOSSONRO_DOC, NOSSONRO_DOC, DVNOSSONRO_DOC, "
                            "PARCELA_DOC, PARCELAS_DOC) VALUES (?, '', 1, ?, 'A', '2026-06-01', ?, ?, 0, 30000, 1, ?, "
                            "'0', 1, 1)"),
             {s.id, s.cli, QString::fromLatin1(s.venc), s.valor, s.nn});
}

void TestDocImpressao::init() { m_dialogs = std::make_unique<platform::ScriptedDialogs>(); }

void TestDocImpressao::cleanup() { m_dialogs.reset(); }

platform::ReportDocument TestDocImpressao::documento()
{
    // Lays the three slips out without preview or PDF, so that the caller can paint a page at a
    // resolution of its own.
    QStringList avisos;
    const platform::ReportData dados = doc::DadosImpressao({1, 2, 3}, &avisos);
    return platform::layoutReport(doc::LayoutDOC(QStringLiteral("<p>Texto</p>"), QStringLiteral("Distribuidora"),
                                                 QStringLiteral("111234567")),
                                  dados);
}

// The codes in print order: Ana's slip, then Maria's two by due date.
QStringList TestDocImpressao::codigosEsperados()
{
    // Computes the code from the stored values, 1234567 being the NROCONVENIO_CCB set in
    // initTestCase(). The tests therefore compare what is drawn with what was computed; they do
    // not check the computation itself.
    const auto codigo = [](const QDate &venc, qint64 valor, qint64 nn) {
        return MontarCodigoBarras(1, 9, 1234567, venc, Currency::fromRaw(valor), nn, 1).codigo;
    };
    return {codigo(QDate(2026, 7, 10), 400000, 103), codigo(QDate(2026, 7, 10), 530000, 101),
            codigo(QDate(2026, 8, 10), 1234567, 102)};
}

void TestDocImpressao::pdfDecodifica()
{
    QTemporaryDir dir;
    // With a path set, the scripted preview also leaves a PDF there, which pdftoppm reads below.
    m_dialogs->previewPdfPath = dir.filePath(QStringLiteral("doc.pdf"));
    QStringList avisos;
    const platform::ReportData dados = doc::DadosImpressao(doc::IdsDoTexto(QStringLiteral("1, 2, 3")), &avisos);
    QVERIFY(platform::previewReport(doc::LayoutDOC(QString(), QString(), QString()), dados));
    QCOMPARE(m_dialogs->previews.size(), 1);
    QCOMPARE(m_dialogs->previews.first().pageCount(), 3);

    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                              m_dialogs->previewPdfPath, dir.filePath(QStringLiteral("pagina"))});
    QVERIFY(raster.waitForFinished(120000));
    QCOMPARE(raster.exitCode(), 0);
    // pdftoppm numbers its files by page, so sorting by name gives the print order that
    // codigosEsperados() follows.
    QStringList paginas = QDir(dir.path()).entryList({QStringLiteral("pagina*")}, QDir::Files, QDir::Name);
    QCOMPARE(paginas.size(), 3);
    const QStringList esperados = codigosEsperados();
    // Comparing with a list of one makes a page with no code, or with a second one, fail as well
    // as a wrong code.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lerCodigos(dir.filePath(paginas.at(i))), QStringList{esperados.at(i)});
}

void TestDocImpressao::barrasEmPixelsInteiros_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("600 dpi") << 600;
}

void TestDocImpressao::barrasEmPixelsInteiros()
{
    QFETCH(int, dpi);
    const platform::ReportDocument d = documento();
    const platform::ReportPage &pagina = d.page(0);
    // Pixels per millimetre: 300 / 25.4 is about 11.81, which makes the A4 page 2481 x 3508 pixels
    // after rounding up; 600 dpi gives 4961 x 7016.
    const double pxPorMm = dpi / 25.4;
    QImage img(int(std::ceil(210 * pxPorMm)), int(std::ceil(297 * pxPorMm)), QImage::Format_Grayscale8);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved and its pixels are read.
        QPainter p(&img);
        platform::drawReportPage(p, pagina, pxPorMm);
    }
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("pagina.png"));
    QVERIFY(img.save(arquivo));
    QCOMPARE(lerCodigos(arquivo), QStringList{codigosEsperados().first()});

    // A scan line through the middle of the bars.
    QRectF caixa;
    for (const platform::PageItem &it : pagina.items)
        if (it.kind == platform::PageItem::Barcode)
            caixa = it.rectMm;
    QVERIFY(caixa.isValid());
    const int y = int(std::lround(caixa.center().y() * pxPorMm));
    // Format_Grayscale8 has one byte per pixel, so linha[x] is the grey of column x.
    const uchar *linha = img.constScanLine(y);
    const auto escuro = [&](int x) { return linha[x] < 128; };
    int primeiro = -1;
    int ultimo = -1;
    const int x0 = int(std::lround(caixa.left() * pxPorMm));
    // Finds the first and last dark pixel of the bars. A light stretch of more than 5 mm after the
    // last dark pixel (59 pixels at 300 dpi) ends the search, so print further to the right is not
    // taken for a bar.
    for (int x = x0; x < img.width(); ++x)
        if (escuro(x)) {
            if (primeiro < 0)
                primeiro = x;
            ultimo = x;
        } else if (primeiro >= 0 && x - ultimo > int(5 * pxPorMm)) {
            break;
        }
    QVERIFY(primeiro >= 0);
    // Runs of bars and spaces between the first and the last bar: exactly two widths, 1:3.
    std::set<int> larguras;
    int inicio = primeiro;
    // Goes one past the last bar so that its run is closed too. The end is tested first, which
    // keeps escuro() from reading the pixel after the bar, possibly outside the image.
    for (int x = primeiro + 1; x <= ultimo + 1; ++x)
        if (x == ultimo + 1 || escuro(x) != escuro(inicio)) {
            larguras.insert(x - inicio);
            inicio = x;
        }
    // A set keeps each width once. If bar edges were rounded one by one, some bars would come out
    // a pixel wider and add a third width.
    QCOMPARE(larguras.size(), std::size_t(2));
    const int estreita = *larguras.begin();
    QCOMPARE(*larguras.rbegin(), 3 * estreita);
    const double estreitaMm = estreita / pxPorMm;
    // At 300 dpi just 3 pixels fit these limits (0.254 mm), as 4 would be 0.339 mm; at 600 dpi 6
    // or 7 pixels do. The 1e-9 absorbs the rounding of the division.
    QVERIFY2(estreitaMm >= 0.254 - 1e-9 && estreitaMm <= 0.33, qPrintable(QString::number(estreitaMm)));
    // For 44 digits at 1:3 the start takes 4 narrow widths, each of the 22 pairs 18 and the stop
    // 5: 4 + 396 + 5 = 405. With 3 pixels to a narrow bar that is 1215 pixels.
    QCOMPARE(ultimo - primeiro + 1, 405 * estreita);
    // Blank paper of at least 5 mm on each side.
    const int margem = int(std::ceil(5 * pxPorMm));
    // The x >= 0 test comes first, so bars too close to the paper's edge fail the check instead of
    // reading before the line.
    for (int x = primeiro - margem; x < primeiro; ++x)
        QVERIFY2(x >= 0 && !escuro(x), "left quiet zone");
    for (int x = ultimo + 1; x <= ultimo + margem; ++x)
        QVERIFY2(x < img.width() && !escuro(x), "right quiet zone");
    // The bars are 13 mm high and end inside the compensation slip, above the paper's last 5.96 mm.
    QVERIFY(qAbs(caixa.height() - 13.0) < 1e-9);
    QVERIFY(caixa.bottom() <= 297.0 - 5.96);
}

QTEST_MAIN(TestDocImpressao)
#include "tst_docimpressao.moc"
