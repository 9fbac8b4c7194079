// The print module: Qt PrintSupport loads with it at the first print (platform/ReportRender.cpp).
#include "platform/PrintModule.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace platform {

namespace {

// An empty result means printing could start; a text is the failure to show the user.
QString print(const PrintJob &job, QPrinter &printer)
{
    printer.setDocName(job.name);
    printer.setFullPage(true);
    printer.setPageLayout(job.layout);
    int from = 1;
    int to = job.pageCount;
    // A range is cut to the job: pages 2 to 9 of a 5-page job give from = 2 and to = min(5, 9) =
    // 5, so drawPage gets indexes 1 to 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("Não foi possível iniciar a impressão de \"%1\".").arg(job.name);
    const double pxPerMm = printer.resolution() / 25.4;
    for (int i = from; i <= to; ++i) {
        // begin() has already opened the first sheet, so a page break here on the first pass would
        // put a blank one in front.
        if (i > from)
            printer.newPage();
        job.drawPage(painter, i - 1, pxPerMm);
    }
    painter.end();
    return {};
}

// Cancelling returns the same empty text as a print without error, so the caller can't tell them
// apart.
QString printWithDialog(const PrintJob &job, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.name);
    printer.setFromTo(1, job.pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, job.pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return print(job, printer);
}

const PrintFunctions kFunctions{&print, &printWithDialog};

} // namespace

} // namespace platform

extern "C" Q_DECL_EXPORT const platform::PrintFunctions *quorvantaPrintFunctions() { return &platform::kFunctions; }
