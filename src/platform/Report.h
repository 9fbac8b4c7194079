#pragma once

#include "platform/DisplayFormat.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class QSqlQuery;

namespace platform {

// A report's rows, read once from its query. Fields are found without regard to case.
class ReportData {
public:
    ReportData() = default;
    explicit ReportData(const QStringList &columns);
    // Reads every row of an executed query (all its rows, from the first).
    static ReportData fromQuery(QSqlQuery &query);
    // Runs `sql` (values bound as exec() binds them) and reads its rows, each value converted
    // once, straight from SQLite; throws DbError as exec() does.
    static ReportData read(const QString &sql, const QVariantList &params = {});

    void addRow(const QList<QVariant> &values);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QStringList &columns() const { return m_columns; }
    int column(const QString &name) const; // -1 when there is no such field
    QVariant value(int row, int column) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name -> column
    QList<QList<QVariant>> m_rows;
};

// One row as the layout's callbacks see it.
class ReportRow {
public:
    ReportRow(const ReportData &data, int row) : m_data(&data), m_row(row) {}
    QVariant value(const QString &field) const; // invalid QVariant for an unknown field
    QString text(const QString &field) const { return value(field).toString(); }
    int index() const { return m_row; }

private:
    const ReportData *m_data;
    int m_row;
};

// A layout the engine cannot lay out: the message says why, in the users' language.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class Align { Left, Center, Right };

struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 9.0;
    bool bold = false;
    bool italic = false;
};

enum class SystemValue { PrintDate, PrintDateTime, PageNumber, PageNofM };

// One element of a band; positions in millimetres from the band's top-left corner.
struct ReportElement {
    enum Kind { Label, Field, Computed, Sum, System, Rule, DoubleRule, Barcode, Picture, RichText };

    Kind kind = Label;
    QString name; // for run-time lookup (setText, setVisible)
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;

    QString text;  // Label; RichText: the text (HTML or plain) when no compute
    QString field; // Field, Sum, Barcode (when no compute)
    ValueKind valueKind = ValueKind::Auto;
    QString format;                                    // display format of Field and Sum
    std::function<QString(const ReportRow &)> compute; // Computed, Barcode, RichText: evaluated when the page is built
    SystemValue system = SystemValue::PageNumber;
    int sumLevel = -1; // Sum: the group level whose rows it sums; -1 = the whole report

    Align align = Align::Left;
    ReportFont font;
    bool grow = false; // text that wraps and makes its band taller; otherwise cut at its width
                       // (a number is never cut: see ReportDocument::overflows)

    double lineWidth = 0.3;  // Rule, DoubleRule (mm)
    double narrowBar = 0.27; // Barcode: Interleaved 2 of 5, narrow bar in mm
    double wideRatio = 3.0;
    QImage image; // Picture
};

struct ReportBand {
    QString name;
    double height = 0; // mm; 0 prints nothing unless an element grows
    bool visible = true;
    QList<ReportElement> elements;

    ReportElement &add(const ReportElement &e)
    {
        elements.append(e);
        return elements.last();
    }
};

struct ReportGroup {
    QString field; // the break field; or `key` computes the break text from the row
    std::function<QString(const ReportRow &)> key;
    bool newPage = false;
    bool keepTogether = false;
    // The header printed again at the top of every page the group continues on (below the page
    // header and the headers of the outer groups that repeat), with the group's first row.
    bool repeatHeader = false;
    ReportBand header;
    ReportBand footer;
};

struct PageSetup {
    QSizeF paperMm{210.0, 297.0}; // portrait size; landscape swaps it
    bool landscape = false;
    QMarginsF marginsMm{6.35, 6.35, 6.35, 6.35}; // left, top, right, bottom
    int columns = 1;
    QList<double> columnPositionsMm; // left edge of each label column from the paper's left edge
    double columnWidthMm = 0;        // 0: the printable width divided by the columns

    QSizeF pageSizeMm() const { return landscape ? paperMm.transposed() : paperMm; }
    static PageSetup a4Portrait() { return {}; }
    static PageSetup a4Landscape()
    {
        PageSetup p;
        p.landscape = true;
        return p;
    }
};

// A report layout: bands and groups over the rows of its data. Build it in code, set its
// run-time texts and visibility, then lay it out with layoutReport().
class Report {
public:
    QString documentName; // also the print job's name
    PageSetup page;
    bool pageCount = true; // page N of M needs the count: a second pass

    ReportBand title; // first page only
    ReportBand pageHeader;
    QList<ReportGroup> groups; // outer first; up to three levels
    ReportBand detail;
    ReportBand summary;
    ReportBand pageFooter;

    ReportGroup &addGroup(const QString &field)
    {
        ReportGroup g;
        g.field = field;
        groups.append(g);
        return groups.last();
    }

    // Run-time changes by element name, in every band; false when no element has the name.
    bool setText(const QString &name, const QString &text);
    bool setVisible(const QString &name, bool visible);
    ReportElement *element(const QString &name);

    QList<ReportBand *> bands();
    QList<const ReportBand *> bands() const;
};

// Element factories, to keep layouts short.
ReportElement label(const QString &text, double left, double top, double width, double height,
                    Align align = Align::Left, const QString &name = {});
ReportElement fieldText(const QString &field, double left, double top, double width, double height,
                        Align align = Align::Left, const QString &format = {}, ValueKind kind = ValueKind::Auto);
ReportElement computed(std::function<QString(const ReportRow &)> compute, double left, double top, double width,
                       double height, Align align = Align::Left);
ReportElement sumOf(const QString &field, int level, double left, double top, double width, double height,
                    const QString &format, ValueKind kind = ValueKind::Auto, Align align = Align::Right);
ReportElement systemText(SystemValue value, double left, double top, double width, double height,
                         Align align = Align::Left);
ReportElement rule(double left, double top, double width, double lineWidth = 0.3);
ReportElement doubleRule(double left, double top, double width, double lineWidth = 0.3);
// A vertical rule `height` mm long (the side of a box).
ReportElement verticalRule(double left, double top, double height, double lineWidth = 0.3);
// Interleaved 2 of 5 of the digits in `field` (or what `compute` gives), no text under it.
ReportElement barcode(const QString &field, double left, double top, double width, double height);

// The usual page footer: printing date and time at the left, "Página N de M" at the right.
void addStandardPageFooter(Report &report);

} // namespace platform
