#pragma once

#include "platform/ReportDocument.h"

class QPainter;
class QPrinter;
class QWidget;

namespace platform {

// Draws one page with the painter's origin at the paper's top-left corner.
void drawReportPage(QPainter &painter, const ReportPage &page, double pixelsPerMm);

// Writes every page to a PDF file; false with `error` set when the file cannot be written.
bool writeReportPdf(const ReportDocument &document, const QString &path, QString *error = nullptr);

// Prints every page (or the printer's chosen range) on a set-up printer; the job is named
// after the document. Printing runs in the print module (platform/PrintModule.h), loaded on the
// first print: a missing one is a failed print that names it.
bool printReport(const ReportDocument &document, QPrinter &printer, QString *error = nullptr);

// The print dialog over `parent`, then printReport on the pages chosen there; true when printed
// or cancelled.
bool printReportWithDialog(const ReportDocument &document, QWidget *parent, QString *error);

} // namespace platform
