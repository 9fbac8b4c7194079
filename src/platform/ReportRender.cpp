/*
 * Draws laid-out report pages and sends them to a PDF file, a printer or a preview. writeReportPdf
 * calls drawReportPage itself, while printing hands it over inside a PrintJob, as a callback run
 * by functions fetched from a module loaded at run time. Page items carry millimetres and are
 * drawn in hundredths of a millimetre under a scaled painter, except for bars, which are placed in
 * device pixels. PDF and print failures come back as false with a text, whereas previewReport
 * shows a layout error itself.
 */
#include "platform/ReportRender.h"

#include "platform/Dialogs.h"
#include "platform/PrintModule.h"
#include "platform/ProgramModule.h"
#include "platform/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace platform {

namespace {

constexpr double kUnitsPerMm = 100.0; // drawing units: hundredths of a millimetre

// QPageSize gets the portrait form and the orientation goes separately: 297 x 210 mm becomes 210 x
// 297 with Landscape. A square page counts as portrait.
QPageLayout layoutFor(QSizeF sizeMm)
{
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    // ExactMatch keeps an odd size from snapping to a nearby standard one. The zero margins put
    // the painter's origin at the paper's corner, which drawReportPage relies on.
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QRectF units(const QRectF &mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

// Rich text is laid out on a 96 dpi image whatever the device, so that its lines break alike on
// screen, paper and PDF; it is then scaled onto the page and cut at its box.
void drawRichText(QPainter &painter, const PageItem &it)
{
    constexpr double layoutDpi = 96.0;
    constexpr double pxPerMm = layoutDpi / 25.4;
    // Only the resolution of this image matters, so one pixel shared by all calls is enough: 96 /
    // 0.0254 rounds to 3780 dots per metre.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(std::lround(layoutDpi / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(layoutDpi / 0.0254)));
        return img;
    }();
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&device);
    // The pixel size 1 is a placeholder: setPointSizeF replaces it, and the 96 dpi device then
    // makes 12 points 16 pixels.
    QFont font = reportQFont(it.font, 1);
    font.setPointSizeF(it.font.pointSize);
    doc.setDefaultFont(font);
    // Qt's default margin would shift the text inside its box and narrow its lines.
    doc.setDocumentMargin(0);
    setStoredText(doc, it.text);
    doc.setTextWidth(it.rectMm.width() * pxPerMm);
    painter.save();
    const QRectF r = units(it.rectMm);
    painter.translate(r.topLeft());
    // One layout pixel is about 26.46 drawing units, so 96 pixels cover 2540 units, or 25.4 mm.
    const double s = kUnitsPerMm / pxPerMm;
    painter.scale(s, s);
    const QRectF clip(0, 0, it.rectMm.width() * pxPerMm, it.rectMm.height() * pxPerMm);
    // Intersecting keeps a clip the caller may have set; restore() then drops the box's own.
    painter.setClipRect(clip, Qt::IntersectClip);
    doc.drawContents(&painter, clip);
    painter.restore();
}

// Bars on whole device pixels: the narrow element is the pixel count nearest its width (at
// least one), a wide one an exact multiple of it, and each element starts on a pixel. Filled at
// fractional positions, a 0.27 mm element at 300 dpi came out 3 or 4 pixels wide, and bank
// readers refuse a code whose ratio wanders. The painter is in device pixels here.
void drawBarsOnPixels(QPainter &painter, const PageItem &it, double pixelsPerMm)
{
    // first() below needs at least one bar.
    if (it.bars.isEmpty())
        return;
    // Without a given narrow width the thinnest bar serves as the unit; gaps are not looked at.
    double narrow = it.narrowBar;
    if (narrow <= 0) {
        narrow = it.bars.first().second;
        for (const auto &bar : it.bars)
            narrow = std::min(narrow, bar.second);
    }
    // At 300 dpi (11.81 pixels per mm) 0.27 mm is 3.19 pixels, so narrowPx is 3.
    const int narrowPx = std::max(1, static_cast<int>(std::lround(narrow * pixelsPerMm)));
    // Rounds to whole narrow elements first and to pixels second: 0.8 mm over 0.27 mm is 2.96, so
    // 3 elements, or 9 pixels at 300 dpi. The result is at least one element, even for a tiny
    // width.
    const auto pixels = [&](double mmWidth) {
        return static_cast<int>(std::max<long>(1, std::lround(mmWidth / narrow))) * narrowPx;
    };
    const int top = static_cast<int>(std::lround(it.rectMm.top() * pixelsPerMm));
    const int height = std::max(1, static_cast<int>(std::lround(it.rectMm.height() * pixelsPerMm)));
    int cursor = static_cast<int>(std::lround(it.rectMm.left() * pixelsPerMm));
    // Each bar is a start and a width. Starting from the first bar's own start puts that bar on
    // the box's left edge, whatever its offset.
    double previousEnd = it.bars.first().first;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto &bar : it.bars) {
        // A smaller difference is taken as rounding between touching bars. Without this test
        // pixels() would turn it into a full narrow gap.
        if (bar.first - previousEnd > narrow / 2)
            cursor += pixels(bar.first - previousEnd);
        const int w = pixels(bar.second);
        painter.fillRect(QRect(cursor, top, w, height), Qt::black);
        // Adding whole pixels keeps the ratios but not the total width: with 3 pixels for 3.19 the
        // code comes out about 6% narrower than its nominal width.
        cursor += w;
        previousEnd = bar.first + bar.second;
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

// Leaves out the point size, which drawReportPage compares as rounded drawing units.
bool sameFont(const ReportFont &a, const ReportFont &b)
{
    return a.bold == b.bold && a.italic == b.italic && a.family == b.family;
}

} // namespace

// Items are painted in list order, so a later one covers an earlier one where they overlap. The
// painter's state is given back as it came.
void drawReportPage(QPainter &painter, const ReportPage &page, double pixelsPerMm)
{
    painter.save();
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    painter.setPen(Qt::black);
    // A report uses a handful of fonts over thousands of texts: the font is made and set only
    // when it differs from the one in use.
    std::optional<ReportFont> fontInUse;
    int pixelsInUse = 0;
    for (const PageItem &it : page.items) {
        switch (it.kind) {
        case PageItem::Text: {
            // The font height is in drawing units, not device pixels: 10 points are 352.8, rounded
            // to 353, on every device.
            const int px = static_cast<int>(std::lround(it.font.pointSize * 25.4 / 72.0 * kUnitsPerMm));
            if (!fontInUse || px != pixelsInUse || !sameFont(*fontInUse, it.font)) {
                painter.setFont(reportQFont(it.font, px));
                fontInUse = it.font;
                pixelsInUse = px;
            }
            // With TextDontClip a text wider than its box runs past it instead of being cut.
            int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            flags |= it.align == Align::Right    ? Qt::AlignRight
                     : it.align == Align::Center ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
            painter.drawText(units(it.rectMm), flags, it.text);
            break;
        }
        case PageItem::Rule: {
            const QRectF r = units(it.rectMm);
            // Thinner lines, and those with no width set, are drawn 0.1 mm thick.
            const double w = std::max(it.lineWidth, 0.1) * kUnitsPerMm;
            // A rule with a height is vertical and its width is ignored; otherwise it is
            // horizontal. Either way the thickness is centred on the given position.
            if (r.height() > 0)
                painter.fillRect(QRectF(r.x() - w / 2, r.y(), w, r.height()), Qt::black);
            else
                painter.fillRect(QRectF(r.x(), r.y() - w / 2, r.width(), w), Qt::black);
            break;
        }
        case PageItem::Barcode:
            painter.save();
            // Cancels the page scale, so that one painter unit is one device pixel again.
            painter.scale(kUnitsPerMm / pixelsPerMm, kUnitsPerMm / pixelsPerMm);
            drawBarsOnPixels(painter, it, pixelsPerMm);
            painter.restore();
            break;
        // The image is stretched to fill its box; its proportions are not kept.
        case PageItem::Picture:
            painter.drawImage(units(it.rectMm), it.image);
            break;
        case PageItem::RichText:
            drawRichText(painter, it);
            break;
        }
    }
    painter.restore();
}

bool writeReportPdf(const ReportDocument &document, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setTitle(document.documentName());
    writer.setCreator(QStringLiteral("Quorvanta"));
    writer.setResolution(600);
    // Resolution and layout must be set before begin(), which opens the first page with them.
    writer.setPageLayout(layoutFor(document.pageSizeMm()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path);
        return false;
    }
    const double pxPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has already opened the first page.
        if (i > 0)
            writer.newPage();
        drawReportPage(painter, document.page(i), pxPerMm);
    }
    painter.end();
    return true;
}

namespace {

// The callback holds the document by reference, so the job must not be used after the document is
// gone.
PrintJob printJob(const ReportDocument &document)
{
    return {document.documentName(), layoutFor(document.pageSizeMm()), document.pageCount(),
            [&document](QPainter &painter, int index, double pixelsPerMm) {
                drawReportPage(painter, document.page(index), pixelsPerMm);
            }};
}

// Runs `print` from the print module; false with `error` set when it or the module fails.
bool printThroughModule(const std::function<QString(const PrintFunctions &)> &print, QString *error)
{
    const ProgramModule module = loadProgramModule(QStringLiteral(QUORVANTA_IMPRESSAO_FILE), kPrintEntry,
                                                   QStringLiteral("de impressão"));
    // The cast must match the signature of the module's entry function, which returns a pointer to
    // the function table. An empty text means success.
    const QString why = module.entry ? print(*reinterpret_cast<const PrintFunctions *(*)()>(module.entry)())
                                     : module.error;
    // Written on success too, which clears an older message.
    if (error)
        *error = why;
    return why.isEmpty();
}

} // namespace

bool printReport(const ReportDocument &document, QPrinter &printer, QString *error)
{
    return printThroughModule([&](const PrintFunctions &f) { return f.print(printJob(document), printer); }, error);
}

bool printReportWithDialog(const ReportDocument &document, QWidget *parent, QString *error)
{
    return printThroughModule([&](const PrintFunctions &f) { return f.printWithDialog(printJob(document), parent); },
                              error);
}

// Only ReportError is caught here; other exceptions reach the caller. The document is local, so a
// preview that outlives the call needs its own copy.
bool previewReport(const Report &report, const ReportData &data, PreviewWindow window)
{
    try {
        const ReportDocument document = layoutReport(report, data);
        dialogs().previewReport(document, window);
        return true;
    } catch (const ReportError &e) {
        showErrorBox(e.message());
        return false;
    }
}

} // namespace platform
