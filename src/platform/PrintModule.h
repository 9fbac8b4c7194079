#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace platform {

// Printing lives in the print module (quorvanta_impressao, src/modules), so that Qt PrintSupport
// loads at the first print rather than at every start. The pages are drawn here, by the caller's
// function, on whatever device the module paints.
struct PrintJob {
    QString name; // the job's name, and the document's in the error
    QPageLayout layout;
    int pageCount = 0;
    std::function<void(QPainter &painter, int index, double pixelsPerMm)> drawPage; // index from 0
};

struct PrintFunctions {
    // Every page, or the printer's chosen range, on a set-up printer; the error, or empty.
    QString (*print)(const PrintJob &job, QPrinter &printer);
    // The print dialog over `parent`, then the pages chosen there; the error, or empty (also when
    // the dialog is cancelled).
    QString (*printWithDialog)(const PrintJob &job, QWidget *parent);
};

// The module's one export, an extern "C" function without arguments that returns a pointer to
// the above.
inline constexpr char kPrintEntry[] = "quorvantaPrintFunctions";

} // namespace platform
