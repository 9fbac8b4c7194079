#include "platform/ListModel.h"

#include "platform/Database.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace platform {

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ListModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    // The old rows go too: their values line up with the former columns, and value() indexes a row
    // by column without a test of its own.
    m_rows.clear();
    endResetModel();
}

void ListModel::load(QSqlQuery &q) { setRows(rowsOf(q, static_cast<int>(m_columns.size()))); }

void ListModel::setRows(QList<QVariantList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ListModel::clear() { setRows({}); }

QString ListModel::text(int row, int column) const
{
    const QVariant &v = value(row, column);
    const auto &f = m_columns.at(column).format;
    return f ? f(v) : codeText(v);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    // Record numbers count from 1: the even ones are the odd indexes.
    if (role == Qt::BackgroundRole && m_even.isValid() && index.row() % 2 == 1)
        return QBrush(m_even);
    // Numbers (quantities, points, money, numeric codes) line up on the right, text on the left.
    if (role == Qt::TextAlignmentRole) {
        // The stored value decides, not the formatted text: an integer shown through a format
        // still goes right, and a null of no type goes left.
        switch (value(index.row(), index.column()).typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        default:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < m_columns.size())
        return m_columns.at(section).title;
    // An empty string keeps the narrow row header blank; the base class would number the rows.
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return QString();
    return {};
}

void setUpGridView(QTableView *view, QAbstractItemModel *model, const QList<int> &widths,
                   QAbstractItemView::EditTriggers triggers)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(triggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->setFixedWidth(12);
    view->horizontalHeader()->setHighlightSections(false);
    // A column is never narrower than its title.
    for (int c = 0; c < widths.size(); ++c)
        view->setColumnWidth(c, std::max(widths.at(c), view->horizontalHeader()->sectionSizeHint(c)));
}

int cellWidthFor(const QTableView *view, const QString &text)
{
    // The item delegate keeps the focus frame's margin and a pixel free at each side of the text,
    // and the grid line takes one more.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Letters fall on fractions of a pixel, and a cell elides a text a fraction too wide.
    return static_cast<int>(std::ceil(QFontMetricsF(view->font()).horizontalAdvance(text))) + 2 * margin + 1;
}

void ListModel::setUpView(QTableView *view)
{
    QList<int> widths;
    for (const Column &c : m_columns)
        widths << c.width;
    setUpGridView(view, this, widths);
}

} // namespace platform
