#pragma once

#include "platform/Text.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QSqlQuery;
class QTableView;

namespace platform {

// The system's grid on `view` showing `model`: whole-row selection, one row at a time, titles, the
// column widths (never narrower than the column's title), rows of one fixed height (fast on long
// lists); editing only by `triggers`.
void setUpGridView(QTableView *view, QAbstractItemModel *model, const QList<int> &widths,
                   QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers);
// The width a column of `view` needs to show `text` whole.
int cellWidthFor(const QTableView *view, const QString &text);

// A read-only list for the grids: rows read once from a query, titled columns with an optional
// display format, and the even-row colour (rows with an even record number, counting from 1,
// are painted in it when not selected).
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int width = 80;
        std::function<QString(const QVariant &)> format; // none: the value as text
    };

    explicit ListModel(QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    void setEvenRowColour(const QColor &c) { m_even = c; }
    QColor evenRowColour() const { return m_even; }

    // Replaces the rows with those of `q` (one value per column, in order).
    void load(QSqlQuery &q);
    void setRows(QList<QVariantList> rows);
    void clear();

    const QVariant &value(int row, int column) const { return m_rows.at(row).at(column); }
    QString text(int row, int column) const;
    const QList<QVariantList> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A table view showing this list as the system's grids do: whole-row selection, one row at
    // a time, titles, the column widths, no editing, rows of one fixed height (fast on long lists).
    void setUpView(QTableView *view);

private:
    QList<Column> m_columns;
    QList<QVariantList> m_rows;
    QColor m_even;
};

} // namespace platform
