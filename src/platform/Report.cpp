/*
 * Holds the data a report prints and builds the description of its layout. ReportData copies a
 * whole result into memory, and its values are then found by row number and by column name in any
 * letter case. The free functions make elements of each kind with position and size, to be added
 * to the bands of a Report. Code that fills in a finished layout finds bands and elements by name
 * through bands(), which gathers the fixed bands and those of the groups.
 */
#include "platform/Report.h"

#include "platform/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace platform {

// Names are stored in lower case, as column() looks them up. When two columns share a name, the
// later one answers to it; the earlier can still be read by its number.
ReportData::ReportData(const QStringList &columns) : m_columns(columns)
{
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns.at(i).toLower(), i);
}

ReportData ReportData::fromQuery(QSqlQuery &query)
{
    const QSqlRecord rec = query.record();
    QStringList cols;
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i);
    ReportData data(cols);
    if (query.isActive() && query.isSelect()) {
        // A query that was already stepped through is rewound, so its rows are taken from the
        // first one on. Afterwards it stands behind its last row.
        if (query.at() != QSql::BeforeFirstRow)
            query.seek(QSql::BeforeFirstRow);
        while (query.next()) {
            QList<QVariant> row;
            row.reserve(cols.size());
            for (int i = 0; i < cols.size(); ++i)
                row.append(query.value(i));
            data.m_rows.append(row);
        }
    }
    return data;
}

ReportData ReportData::read(const QString &sql, const QVariantList &params)
{
    RowReader r(sql, params);
    const int n = r.columns();
    QStringList cols;
    cols.reserve(n);
    // Names are taken before the first row is read, so a result without rows still has its
    // columns.
    for (int i = 0; i < n; ++i)
        cols << r.columnName(i);
    ReportData data(cols);
    while (r.next()) {
        QList<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(r.value(i));
        data.m_rows.append(std::move(row));
    }
    return data;
}

// The number of values is not compared with the columns; value() copes with a row that is too
// short.
void ReportData::addRow(const QList<QVariant> &values) { m_rows.append(values); }

// An unknown name gives -1, which value() turns into an invalid QVariant, so a missing field reads
// as empty instead of failing.
int ReportData::column(const QString &name) const { return m_index.value(name.toLower(), -1); }

QVariant ReportData::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    const QList<QVariant> &r = m_rows.at(row);
    // A row added with two values to a table of three columns gives an invalid QVariant for column
    // 2.
    return column < r.size() ? r.at(column) : QVariant();
}

// The name is looked up on each call, and the row only points to its data, which must live longer
// than the row.
QVariant ReportRow::value(const QString &field) const { return m_data->value(m_row, m_data->column(field)); }

// The order serves searching and is not the order of printing. The pointers lead into this report
// and its groups, so they must not be kept once `groups` changes.
QList<ReportBand *> Report::bands()
{
    QList<ReportBand *> out{&title, &pageHeader, &detail, &summary, &pageFooter};
    for (ReportGroup &g : groups)
        out << &g.header << &g.footer;
    return out;
}

QList<const ReportBand *> Report::bands() const
{
    QList<const ReportBand *> out{&title, &pageHeader, &detail, &summary, &pageFooter};
    for (const ReportGroup &g : groups)
        out << &g.header << &g.footer;
    return out;
}

// Returns the first match in the order of bands(), while setText() and setVisible() change every
// element of that name. The pointer leads into the band's own list and may dangle after elements
// are added or removed.
ReportElement *Report::element(const QString &name)
{
    for (ReportBand *b : bands())
        for (ReportElement &e : b->elements)
            if (e.name == name)
                return &e;
    return nullptr;
}

bool Report::setText(const QString &name, const QString &text)
{
    bool found = false;
    for (ReportBand *b : bands())
        for (ReportElement &e : b->elements)
            if (e.name == name) {
                e.text = text;
                found = true;
            }
    return found;
}

bool Report::setVisible(const QString &name, bool visible)
{
    bool found = false;
    for (ReportBand *b : bands()) {
        // Bands and elements share one set of names here: a name used by both switches both.
        // Hiding a band leaves the flags of its elements as they were.
        if (b->name == name) {
            b->visible = visible;
            found = true;
        }
        for (ReportElement &e : b->elements)
            if (e.name == name) {
                e.visible = visible;
                found = true;
            }
    }
    return found;
}

namespace {

// Sets only what all kinds have in common; the other members keep the defaults of ReportElement
// until the calling function fills them in.
ReportElement placed(ReportElement::Kind kind, double left, double top, double width, double height, Align align)
{
    ReportElement e;
    e.kind = kind;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.align = align;
    return e;
}

} // namespace

ReportElement label(const QString &text, double left, double top, double width, double height, Align align,
                    const QString &name)
{
    ReportElement e = placed(ReportElement::Label, left, top, width, height, align);
    e.text = text;
    e.name = name;
    return e;
}

ReportElement fieldText(const QString &field, double left, double top, double width, double height, Align align,
                        const QString &format, ValueKind kind)
{
    ReportElement e = placed(ReportElement::Field, left, top, width, height, align);
    e.field = field;
    e.format = format;
    e.valueKind = kind;
    return e;
}

ReportElement computed(std::function<QString(const ReportRow &)> compute, double left, double top, double width,
                       double height, Align align)
{
    ReportElement e = placed(ReportElement::Computed, left, top, width, height, align);
    // The function is only stored here and runs later, so whatever it captures by reference must
    // still exist then.
    e.compute = std::move(compute);
    return e;
}

ReportElement sumOf(const QString &field, int level, double left, double top, double width, double height,
                    const QString &format, ValueKind kind, Align align)
{
    // Built as a field first, to share its column, format and value kind; the kind is then changed
    // to Sum.
    ReportElement e = fieldText(field, left, top, width, height, align, format, kind);
    e.kind = ReportElement::Sum;
    e.sumLevel = level;
    return e;
}

ReportElement systemText(SystemValue value, double left, double top, double width, double height, Align align)
{
    ReportElement e = placed(ReportElement::System, left, top, width, height, align);
    e.system = value;
    return e;
}

ReportElement rule(double left, double top, double width, double lineWidth)
{
    // A height of 0 makes the line horizontal. verticalRule() uses the same kind with a width of 0
    // instead.
    ReportElement e = placed(ReportElement::Rule, left, top, width, 0, Align::Left);
    e.lineWidth = lineWidth;
    return e;
}

ReportElement verticalRule(double left, double top, double height, double lineWidth)
{
    ReportElement e = placed(ReportElement::Rule, left, top, 0, height, Align::Left);
    e.lineWidth = lineWidth;
    return e;
}

ReportElement barcode(const QString &field, double left, double top, double width, double height)
{
    ReportElement e = placed(ReportElement::Barcode, left, top, width, height, Align::Left);
    e.field = field;
    return e;
}

ReportElement doubleRule(double left, double top, double width, double lineWidth)
{
    ReportElement e = rule(left, top, width, lineWidth);
    e.kind = ReportElement::DoubleRule;
    // The height covers both lines and the gap between them: a line width of 0.2 gives 0.8.
    e.height = lineWidth * 4;
    return e;
}

// Page size, margins and pageCount are read once, at this call, so they must be set before it;
// later changes do not reach the footer.
void addStandardPageFooter(Report &report)
{
    const PageSetup &p = report.page;
    // The printable width, shared in halves by the two texts. A page 210 mm wide with side margins
    // of 10 leaves 190: the date takes 0 to 95 and the page number 95 to 190, aligned right.
    const double width = p.pageSizeMm().width() - p.marginsMm.left() - p.marginsMm.right();
    ReportBand &f = report.pageFooter;
    f.name = QStringLiteral("rodapé da página");
    // Leaves room for the texts, which start at 1.5 and are 4 high, so they end at 5.5.
    f.height = 6;
    ReportElement date = systemText(SystemValue::PrintDateTime, 0, 1.5, width / 2, 4);
    date.font.pointSize = 8;
    ReportElement page = systemText(report.pageCount ? SystemValue::PageNofM : SystemValue::PageNumber, width / 2, 1.5,
                                    width / 2, 4, Align::Right);
    page.font.pointSize = 8;
    f.add(date);
    f.add(page);
}

} // namespace platform
