/*
 * Keeps typed rows in memory as a Qt table model, with calculated columns and totals. Values enter
 * through load(), which turns what it cannot read into NULL, or through appendRow(), appendRows()
 * and setValue(), which refuse what accepts() rejects; a cell edited in a grid passes from
 * setData() through parseText() to setValue(). Reads go through value(), which runs a calculated
 * field's function on the spot. setFields() comes first, then setTotals(). Loading, adding,
 * removing or changing rows notifies the views before recomputeTotals() runs, so a listener that
 * wants totals waits for totalsChanged().
 */
#include "platform/MemTable.h"

#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/ListModel.h"
#include "platform/TextCompare.h"

#include <QBrush>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Booleans and doubles do not count as integers here, nor does a text such as "5", so accepts()
// refuses them for an Integer field.
bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// An exact type test: a plain double or integer is not money, so accepts() refuses it and a
// Currency sum leaves it out.
bool isCurrency(const QVariant &v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// A stored database value as the field's type; what cannot be read as it is NULL.
QVariant fromDatabase(FieldType type, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    bool ok = false;
    switch (type) {
    case FieldType::Integer: {
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case FieldType::Text:
        return v.toString();
    case FieldType::Date: {
        // The value may come as a real QDate or as a text; the text goes through dateFromIso().
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : dateFromIso(v.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Currency: {
        const std::optional<Currency> c = Currency::fromVariant(v);
        return c ? QVariant::fromValue(*c) : QVariant();
    }
    case FieldType::Real: {
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    }
    return {};
}

// Integer values as qlonglong and reals as double, so equal values compare and sum alike.
QVariant normalised(FieldType type, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // An int 5 given to a Real field is stored as 5.0. Texts, dates and money have a single stored
    // type and pass unchanged.
    if (type == FieldType::Integer)
        return QVariant(v.toLongLong());
    if (type == FieldType::Real)
        return QVariant(v.toDouble());
    return v;
}

int compareValues(FieldType type, const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    // NULL equals NULL and sorts below any value, so it comes first in ascending order and last in
    // descending.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case FieldType::Integer: {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        // Comparing, unlike subtracting, cannot overflow when the two values lie far apart.
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Real: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Currency: {
        const Currency x = a.value<Currency>(), y = b.value<Currency>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Text:
        return comparePtBr(a.toString(), b.toString());
    }
    return 0;
}

const QLocale &ptBr()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

} // namespace

MemTable::Total MemTable::countOf(const QString &name, const QString &field)
{
    Total t;
    t.name = name;
    t.kind = Total::Kind::Count;
    t.field = field;
    t.type = FieldType::Integer;
    return t;
}

// The type is left for setTotals() to fill in from the field.
MemTable::Total MemTable::sumOf(const QString &name, const QString &field)
{
    Total t;
    t.name = name;
    t.kind = Total::Kind::Sum;
    t.field = field;
    return t;
}

// The caller must give the type: there is no field to take it from, and it decides how
// recomputeTotals() adds up.
MemTable::Total MemTable::sumOf(const QString &name, RowExpression expression, FieldType type)
{
    Total t;
    t.name = name;
    t.kind = Total::Kind::Sum;
    t.expression = std::move(expression);
    t.type = type;
    return t;
}

MemTable::MemTable(QObject *parent) : QAbstractTableModel(parent) {}

// Rows are stored by field position, so the old ones would be misread under new fields and are
// dropped with the totals. Names are indexed in lower case, which makes fieldIndex() ignore case.
void MemTable::setFields(const QList<Field> &fields)
{
    beginResetModel();
    m_fields = fields;
    m_index.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        m_index.insert(m_fields.at(i).name.toLower(), i);
    m_rows.clear();
    m_totals.clear();
    m_totalValues.clear();
    endResetModel();
}

int MemTable::fieldIndex(const QString &name) const { return m_index.value(name.toLower(), -1); }

// Call it after setFields(), because the field of a sum is looked up here and its type copied into
// the total.
void MemTable::setTotals(const QList<Total> &totals)
{
    m_totals = totals;
    // A sum of a field takes the field's type; counting is always an integer.
    for (Total &t : m_totals) {
        if (t.kind == Total::Kind::Sum && !t.expression) {
            const int f = fieldIndex(t.field);
            Q_ASSERT_X(f >= 0, "MemTable::setTotals", "unknown field");
            if (f >= 0)
                t.type = m_fields.at(f).type;
        }
    }
    recomputeTotals();
}

// Columns are matched to fields by name, in whatever order they come; of two columns with the same
// name the first is used, and a field with no column stays NULL. The query must be executed and
// stand before its first record, since the loop begins with next(). The size limit of a text field
// is not applied here.
void MemTable::load(QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QList<int> column(m_fields.size(), -1);
    for (int f = 0; f < m_fields.size(); ++f) {
        if (m_fields.at(f).calculated)
            continue;
        for (int c = 0; c < rec.count(); ++c) {
            if (rec.fieldName(c).compare(m_fields.at(f).name, Qt::CaseInsensitive) == 0) {
                column[f] = c;
                break;
            }
        }
    }
    // The rows are gathered before the reset, so views keep the old ones until the new set is
    // complete.
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList r(m_fields.size());
        for (int f = 0; f < m_fields.size(); ++f)
            if (column.at(f) >= 0)
                r[f] = fromDatabase(m_fields.at(f).type, q.value(column.at(f)));
        rows << std::move(r);
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    recomputeTotals();
}

void MemTable::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    recomputeTotals();
}

// NULL is accepted for any field that is not calculated. A text size of 0 or less means no limit.
// Real takes integers as well, but Integer does not take doubles, whose fraction would be lost.
bool MemTable::accepts(const Field &f, const QVariant &v) const
{
    if (f.calculated)
        return false;
    if (v.isNull() || !v.isValid())
        return true;
    switch (f.type) {
    case FieldType::Integer:
        return isIntegral(v);
    case FieldType::Text:
        return v.typeId() == QMetaType::QString && (f.size <= 0 || v.toString().size() <= f.size);
    case FieldType::Date:
        return v.typeId() == QMetaType::QDate && v.toDate().isValid();
    case FieldType::Currency:
        return isCurrency(v);
    case FieldType::Real:
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || isIntegral(v);
    }
    return false;
}

// Returns the position of the new row, or -1 with nothing added when a name is unknown or a value
// is refused. Fields left out of `values` are NULL.
int MemTable::appendRow(const QHash<QString, QVariant> &values)
{
    QVariantList r(m_fields.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int f = fieldIndex(it.key());
        if (f < 0 || !accepts(m_fields.at(f), it.value()))
            return -1;
        r[f] = normalised(m_fields.at(f).type, it.value());
    }
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows << std::move(r);
    endInsertRows();
    recomputeTotals();
    return row;
}

// All or nothing: the whole list is checked and converted before the model is touched, so one bad
// value leaves it unchanged. The batch costs one insertion notice and one pass over the totals,
// where calling appendRow() in a loop would recompute them for each row.
bool MemTable::appendRows(const QList<QHash<QString, QVariant>> &rows)
{
    QList<QVariantList> novas;
    novas.reserve(rows.size());
    for (const QHash<QString, QVariant> &values : rows) {
        QVariantList r(m_fields.size());
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const int f = fieldIndex(it.key());
            if (f < 0 || !accepts(m_fields.at(f), it.value()))
                return false;
            r[f] = normalised(m_fields.at(f).type, it.value());
        }
        novas << std::move(r);
    }
    // With no rows the last position would fall before the first, a range beginInsertRows() does
    // not allow.
    if (novas.isEmpty())
        return true;
    const int first = static_cast<int>(m_rows.size());
    // The range includes its last row: 3 rows added to 5 are announced as 5 to 7.
    beginInsertRows({}, first, first + static_cast<int>(novas.size()) - 1);
    m_rows << novas;
    endInsertRows();
    recomputeTotals();
    return true;
}

// A range that reaches past the end is refused whole, not trimmed: with 5 rows, row 3 and count 3
// return false.
bool MemTable::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    recomputeTotals();
    return true;
}

// Positions out of range, including the -1 of an unknown name, give NULL. The function of a
// calculated field may read other fields through the model, but reading its own would recurse
// without end.
QVariant MemTable::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size())
        return {};
    const Field &f = m_fields.at(field);
    if (f.calculated)
        return f.calculated(*this, row);
    return m_rows.at(row).at(field);
}

QVariant MemTable::value(int row, const QString &name) const { return value(row, fieldIndex(name)); }

// The editable flag is not checked: it limits the user in setData(), while code may write any
// field that is not calculated.
bool MemTable::setValue(int row, const QString &name, const QVariant &v)
{
    const int f = fieldIndex(name);
    if (row < 0 || row >= m_rows.size() || f < 0 || !accepts(m_fields.at(f), v))
        return false;
    m_rows[row][f] = normalised(m_fields.at(f).type, v);
    // A calculated field may follow any field of its row.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    recomputeTotals();
    return true;
}

QString MemTable::text(int row, int field) const
{
    const QVariant v = value(row, field);
    if (v.isNull() || !v.isValid())
        return {};
    const Field &f = m_fields.at(field);
    switch (f.type) {
    case FieldType::Integer:
        return f.format.isEmpty() ? QString::number(v.toLongLong()) : formatNumber(f.format, v.toLongLong());
    case FieldType::Text:
        return v.toString();
    case FieldType::Date:
        return f.format.isEmpty() ? formatDate(v.toDate()) : formatDate(f.format, v.toDate());
    case FieldType::Currency:
        // The result of a calculated field does not pass through accepts(), so it may be something
        // other than money; it then shows blank.
        if (!isCurrency(v))
            return {};
        return formatNumber(f.format.isEmpty() ? QStringLiteral("#,0.00") : f.format, v.value<Currency>());
    case FieldType::Real:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0,3.
        return f.format.isEmpty() ? ptBr().toString(v.toDouble(), 'g', 15) : formatNumber(f.format, v.toDouble());
    }
    return {};
}

// Each total appends exactly one value, which keeps m_totalValues in step with m_totals, as
// total() looks values up by position. Every total reads all the rows again, so the cost grows
// with both. An Integer or Real sum over no rows is 0, not NULL.
void MemTable::recomputeTotals()
{
    m_totalValues.clear();
    const int n = static_cast<int>(m_rows.size());
    for (const Total &t : m_totals) {
        const int f = fieldIndex(t.field);
        const auto at = [&](int row) { return t.expression ? t.expression(*this, row) : value(row, f); };
        if (t.kind == Total::Kind::Count) {
            qlonglong count = 0;
            // With no field named, each row counts; otherwise just those where it is not NULL, so
            // 7, NULL and 0 count as 2.
            for (int r = 0; r < n; ++r)
                if (t.field.isEmpty() || !at(r).isNull())
                    ++count;
            m_totalValues << QVariant(count);
            continue;
        }
        switch (t.type) {
        case FieldType::Currency: {
            Currency sum;
            for (int r = 0; r < n; ++r) {
                const QVariant v = at(r);
                // A NULL fails this test too and adds nothing.
                if (isCurrency(v))
                    sum += v.value<Currency>();
            }
            m_totalValues << QVariant::fromValue(sum);
            break;
        }
        case FieldType::Integer: {
            qlonglong sum = 0;
            for (int r = 0; r < n; ++r) {
                const QVariant v = at(r);
                if (!v.isNull())
                    sum += v.toLongLong();
            }
            m_totalValues << QVariant(sum);
            break;
        }
        case FieldType::Real: {
            double sum = 0;
            for (int r = 0; r < n; ++r) {
                const QVariant v = at(r);
                if (!v.isNull())
                    sum += v.toDouble();
            }
            m_totalValues << QVariant(sum);
            break;
        }
        case FieldType::Text:
        case FieldType::Date:
            Q_ASSERT_X(false, "MemTable", "a sum of texts or dates");
            // The empty value holds the place, so that the totals after it keep their positions.
            m_totalValues << QVariant();
            break;
        }
    }
    emit totalsChanged();
}

// Case is ignored, the first total of that name answers, and an unknown name gives NULL.
QVariant MemTable::total(const QString &name) const
{
    for (int i = 0; i < m_totals.size(); ++i)
        if (m_totals.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return m_totalValues.value(i);
    return {};
}

// Sorts the present rows once; rows added later still go to the end. A key decides only where the
// earlier ones tie, and rows equal on all keys keep their order.
void MemTable::sortBy(const QList<SortKey> &keys)
{
    QList<int> fields;
    for (const SortKey &k : keys) {
        // Fields are resolved before any layout signal, so returning on an unknown one cannot
        // leave the views waiting for layoutChanged().
        fields << fieldIndex(k.field);
        Q_ASSERT_X(fields.last() >= 0, "MemTable::sortBy", "unknown field");
        if (fields.last() < 0)
            return;
    }
    // Positions are sorted instead of the rows themselves: value() and the calculated fields read
    // m_rows by position, so it has to stay still while rows are compared.
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    emit layoutAboutToBeChanged();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys.size(); ++k) {
            const int f = fields.at(k);
            const int c = compareValues(m_fields.at(f).type, value(a, f), value(b, f));
            if (c != 0)
                return keys.at(k).order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });
    const QModelIndexList before = persistentIndexList();
    // The inverse of `order`, from old position to new: an order of 2, 0, 1 gives 1, 2, 0 here.
    QList<int> newRow(m_rows.size());
    QList<QVariantList> rows;
    rows.reserve(m_rows.size());
    for (int i = 0; i < order.size(); ++i) {
        newRow[order.at(i)] = i;
        rows << std::move(m_rows[order.at(i)]);
    }
    m_rows = std::move(rows);
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after << index(newRow.at(i.row()), i.column());
    // Persistent indexes, which selections rely on, follow their rows, so a selected record stays
    // selected after the sort.
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// Two results must be told apart: std::nullopt means the text cannot be read, while an optional
// holding an empty QVariant is a valid NULL, as when a date or number is erased.
std::optional<QVariant> MemTable::parseText(int field, const QString &text) const
{
    const Field &f = m_fields.at(field);
    const QString t = text.trimmed();
    if (f.type != FieldType::Text && t.isEmpty())
        return QVariant();
    switch (f.type) {
    case FieldType::Integer: {
        bool ok = false;
        // Separators are not understood here: "1.234" is refused, while a Real field reads "1,5"
        // as 1.5 through the Brazilian locale.
        const qlonglong n = t.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case FieldType::Text:
        // Text is measured and kept untrimmed, so blanks at either end count towards the size.
        if (f.size > 0 && text.size() > f.size)
            return std::nullopt;
        return QVariant(text);
    case FieldType::Date: {
        const QDate d = parseDate(t);
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case FieldType::Currency: {
        const std::optional<Currency> c = Currency::parse(t);
        return c ? std::optional<QVariant>(QVariant::fromValue(*c)) : std::nullopt;
    }
    case FieldType::Real: {
        bool ok = false;
        const double d = ptBr().toDouble(t, &ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    }
    return std::nullopt;
}

int MemTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MemTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant MemTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Field &f = m_fields.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::EditRole: {
        // The exact value in the form it is typed: no grouping, every decimal of money.
        const QVariant v = value(index.row(), index.column());
        // An empty text lets the cell open as a text to edit; left empty, parseText() reads it
        // back as NULL in fields other than Text.
        if (v.isNull())
            return QString();
        if (f.type == FieldType::Currency) {
            const Currency c = v.value<Currency>();
            // Raw money counts ten-thousandths: 123400 (12.34) divides by 100 and needs two
            // decimals, while 123450 (12.345) leaves 50 and gets four.
            return c.toString(c.raw() % 100 == 0 ? 2 : 4);
        }
        if (f.type == FieldType::Real)
            return ptBr().toString(v.toDouble(), 'g', 15);
        return text(index.row(), index.column());
    }
    case Qt::BackgroundRole:
        // Record numbers count from 1: the even ones are the odd indexes.
        if (m_even.isValid() && index.row() % 2 == 1)
            return QBrush(m_even);
        return {};
    case Qt::TextAlignmentRole:
        // Alignment follows the type of the field, not the value, so an empty cell lines up with
        // its column.
        if (f.type == FieldType::Text || f.type == FieldType::Date)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

// A false result leaves the stored value untouched. The message appears when parseText() cannot
// read the entry, which includes a text longer than its field allows.
bool MemTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_fields.at(index.column()).editable)
        return false;
    const std::optional<QVariant> v = parseText(index.column(), value.toString());
    if (!v) {
        dialogs().showMessage(QStringLiteral("O valor digitado não é válido."));
        return false;
    }
    return setValue(index.row(), m_fields.at(index.column()).name, *v);
}

Qt::ItemFlags MemTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Field &f = m_fields.at(index.column());
    // A calculated field is not offered for editing even if marked editable, since setValue()
    // would refuse it.
    if (f.editable && !f.calculated)
        fl |= Qt::ItemIsEditable;
    return fl;
}

QVariant MemTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_fields.size() ? QVariant(m_fields.at(section).title) : QVariant();
    // An empty text blanks the row header, where the base class would number the rows.
    return QString();
}

// Call it once the fields and the view's font are set: widths and edit triggers are worked out
// here and do not follow later changes.
void MemTable::setUpView(QTableView *view)
{
    QList<int> widths;
    bool anyEditable = false;
    for (const Field &f : m_fields) {
        // Money shows whole up to 99.999.999,99, and a date whole, in the view's font.
        int width = f.width;
        // The sample is 999999999900 ten-thousandths, that is 99999999.99, formatted as the field
        // would be; a wider configured width wins.
        if (f.type == FieldType::Currency)
            width = std::max(width,
                             cellWidthFor(view, formatValue(f.format, Currency::fromRaw(999999999900LL).toVariant(),
                                                            ValueKind::Currency)));
        if (f.type == FieldType::Date)
            width = std::max(width, cellWidthFor(view, formatValue(f.format, QDate(2028, 12, 28), ValueKind::Date)));
        widths << width;
        anyEditable = anyEditable || (f.editable && !f.calculated);
    }
    // One editable field turns the triggers on for the whole grid; flags() still holds back the
    // other columns.
    setUpGridView(view, this, widths,
                  anyEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
}

} // namespace platform
