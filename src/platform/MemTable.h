#pragma once

#include "platform/Currency.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QSqlQuery;
class QTableView;

namespace platform {

// The types a MemTable field holds. value() gives them as: Integer qlonglong, Text QString,
// Date QDate, Currency platform::Currency (exact), Real double; NULL as a null QVariant.
enum class FieldType { Integer, Text, Date, Currency, Real };

class MemTable;
// A value computed from one row (a calculated field, or the row expression of a total).
using RowExpression = std::function<QVariant(const MemTable &table, int row)>;

// A list held in memory for a grid: fields declared once, rows read from a query or appended,
// typed values, totals kept up to date after every change, a stable sort and in-grid editing
// of the editable fields in pt_BR.
class MemTable : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Field {
        QString name;
        QString title; // grid title
        FieldType type = FieldType::Text;
        int size = 0;   // Text: longest value taken (0: any)
        QString format; // display format (formatValue's patterns); empty: plain
        bool editable = false;
        int width = 80;           // grid column width
        RowExpression calculated; // set: computed from its row, never stored nor editable
    };

    // A total kept over every row. Count: the rows whose `field` is not NULL (every row when
    // `field` is empty). Sum: of `field`, or of `expression` per row, in `type` (Currency and
    // Integer exact); NULL values are skipped and no rows give 0.
    struct Total {
        enum class Kind { Count, Sum };
        QString name;
        Kind kind = Kind::Sum;
        QString field;
        RowExpression expression;
        FieldType type = FieldType::Currency; // of an expression's sum
    };
    static Total countOf(const QString &name, const QString &field = {});
    static Total sumOf(const QString &name, const QString &field);
    static Total sumOf(const QString &name, RowExpression expression, FieldType type);

    struct SortKey {
        QString field;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit MemTable(QObject *parent = nullptr);

    // Declares the fields (and drops every row); the totals are declared after them.
    void setFields(const QList<Field> &fields);
    const QList<Field> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // without regard to case; -1 when unknown
    void setTotals(const QList<Total> &totals);

    // Replaces the rows with those of `q`: each stored field from the query's column of its
    // name (without regard to case; a field the query lacks stays NULL). Dates are read from
    // ISO text, Currency from INTEGER ten-thousandths.
    void load(QSqlQuery &q);
    void clear();
    // Appends a row from values by field name (a missing field is NULL). A value of the wrong
    // type or an unknown field appends nothing and gives -1; else the new row's index.
    int appendRow(const QHash<QString, QVariant> &values = {});
    // Appends many rows at once (totals computed once): all of them, or none when one is refused.
    bool appendRows(const QList<QHash<QString, QVariant>> &rows);
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // The typed value; a null QVariant for NULL, an unknown field or row.
    QVariant value(int row, const QString &name) const;
    QVariant value(int row, int field) const;
    // Sets a stored field: a null QVariant makes it NULL; a value of another type (a double for
    // Currency, a text for a date), a text longer than its size, an unknown or calculated field
    // is refused (false, nothing changed).
    bool setValue(int row, const QString &name, const QVariant &v);
    // The value as the grid shows it.
    QString text(int row, int field) const;

    // The total's value in its type (Count: qlonglong); null for an unknown name.
    QVariant total(const QString &name) const;

    // Stable: rows equal on every key keep their order. NULL comes before any value; texts in
    // the pt_BR order.
    void sortBy(const QList<SortKey> &keys);

    void setEvenRowColour(const QColor &c) { m_even = c; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A grid on this table as the system's grids are (see ListModel::setUpView), where only the
    // editable fields take typing; a typed text that is not a value of its field is refused with
    // "O valor digitado não é válido.".
    void setUpView(QTableView *view);

    // A user's text for a field (pt_BR numbers and money, dd/mm/yyyy dates; empty is NULL):
    // the typed value, or nothing when the text is no value of the field.
    std::optional<QVariant> parseText(int field, const QString &text) const;

signals:
    void totalsChanged();

private:
    bool accepts(const Field &f, const QVariant &v) const;
    void recomputeTotals();

    QList<Field> m_fields;
    QHash<QString, int> m_index; // lower-cased name -> field
    QList<Total> m_totals;
    QList<QVariant> m_totalValues;
    QList<QVariantList> m_rows; // stored fields only hold values; calculated ones stay null
    QColor m_even;
};

} // namespace platform
