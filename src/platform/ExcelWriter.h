#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

// How a column's values are written: text cells, numbers (integer "0", number as it is, money
// with two decimals "#,##0.00") or date cells. Money and points come as platform::Currency
// (exact until the cell, which holds a double as every spreadsheet number does).
enum class ExcelKind { Text, Integer, Number, Money, Date, DateTime };

struct ExcelColumn {
    QString title;
    ExcelKind kind = ExcelKind::Text;
};

// The workbook's settings; the defaults are the ones of the system's grid exports.
struct ExcelOptions {
    double margin = 0.3;     // inches, every side
    double columnWidth = 20; // characters
    bool borders = true;     // thin borders on every written cell
    bool protect = false;
    QString pageHeader = QStringLiteral("Balancete Plano de Contas"); // the spreadsheet's header codes
    QString pageFooter = QStringLiteral("&P");                        // the page number
    QString fontName = QStringLiteral("Tahoma");
    double fontSize = 8;
    bool boldTitles = true;
    QString dateFormat = QStringLiteral("dd/mm/yyyy");
    QString timeFormat = QStringLiteral("hh:mm");
    QString dateTimeFormat = QStringLiteral("hh:mm dd/mm/yyyy");
    QString sheetName;    // empty: the spreadsheet's default
    QDateTime exportedAt; // invalid: now (platform::Clock)
};

struct ExcelResult {
    bool ok = false;
    QString error; // why it failed, in Portuguese, naming the file
    explicit operator bool() const { return ok; }
};

// Writes an .xlsx workbook of one sheet: row 1 the export date and time, row 2 the titles, then
// `rows` (one value per column, in order; NULL is an empty cell). Date columns take QDate,
// QDateTime or ISO text. The workbook is written to a temporary file beside `path` and renamed
// over it only when it was written whole, so a failed export leaves an existing file as it was.
ExcelResult writeExcel(const QString &path, const QList<ExcelColumn> &columns, const QList<QVariantList> &rows,
                       const ExcelOptions &options = {});

// A save-dialog answer as a workbook name: ".xlsx" added when the name has no such ending.
QString withXlsxSuffix(const QString &fileName);

} // namespace platform
