#pragma once

#include "platform/Dialogs.h"
#include "platform/Report.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace platform {

// The device-independent page model: what a page holds, positioned in millimetres from the
// paper's top-left corner. The preview, the printer and the PDF writer draw the same model.
struct PageItem {
    enum Kind { Text, Rule, Barcode, Picture, RichText };
    Kind kind = Text;
    QRectF rectMm;
    QString text; // Text; Barcode: the encoded digits; RichText: HTML or plain text,
                  // laid out at 96 dpi and cut at the rect's bottom
    ReportFont font;
    Align align = Align::Left;
    double lineWidth = 0;              // Rule: thickness (the rect's height is 0, or its width for a vertical rule)
    QList<QPair<double, double>> bars; // Barcode: each bar's left offset and width, mm
    double narrowBar = 0;              // Barcode: the narrow element in mm; drawn in whole device pixels
    QImage image;                      // Picture
};

struct ReportPage {
    QSizeF sizeMm;
    QList<PageItem> items;
};

// A laid-out report: the page count is known at once; each page's items are built the first
// time the page is asked for, so the first page of a long report shows without building all.
class ReportDocument {
public:
    ReportDocument();
    QString documentName() const;
    int pageCount() const;
    QSizeF pageSizeMm() const;
    const ReportPage &page(int index) const;
    QDateTime printedAt() const;

    // One text line per item, page by page: a golden form of the whole model for tests.
    QString dump() const;
    QString dumpPage(int index) const;

    // A number is never cut: one wider than its box takes the free room of its line, then a
    // smaller size of its font; one that fits neither is drawn whole past its box, and named
    // here, one text per number ("Página 2: \"$99.999.999,99\" (Venda) passa ..."). Builds
    // every page.
    QStringList overflows() const;

    struct Impl;

private:
    friend ReportDocument layoutReport(const Report &, const ReportData &);
    std::shared_ptr<Impl> d;
};

// Lays the report out over its rows. Throws ReportError with a clear message when the layout
// cannot be laid out (a band taller than the page, margins larger than the paper, no columns,
// an unknown field).
ReportDocument layoutReport(const Report &report, const ReportData &data);

// What a report form does once its rows are read: lays the report out and shows the preview
// through the dialogs interface. A layout that cannot be laid out shows its message in the
// error box instead; false then.
bool previewReport(const Report &report, const ReportData &data, PreviewWindow window = PreviewWindow::Maximised);

// Text measuring shared by the layout and the drawing: fonts without hinting or kerning, so
// that widths scale the same on every device.
double textWidthMm(const ReportFont &font, const QString &text);
double lineHeightMm(const ReportFont &font);
// The font to draw with at `pixelSize` device units.
QFont reportQFont(const ReportFont &font, int pixelSize);

} // namespace platform
