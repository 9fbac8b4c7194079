#pragma once

#include "platform/ReportDocument.h"

class QPainter;
class QPrinter;

namespace platform {

// Draws one page with the painter's origin at the paper's top-left corner.
void drawReportPage(QPainter &painter, const ReportPage &page, double pixelsPerMm);

// Writes every page to a PDF file; false with `error` set when the file cannot be written.
bool writeReportPdf(const ReportDocument &document, const QString &path, QString *error = nullptr);

// Prints every page (or the printer's chosen range) on a set-up printer; the job is named
// after the document.
bool printReport(const ReportDocument &document, QPrinter &printer, QString *error = nullptr);

} // namespace platform
