#pragma once

#include <QString>

#include <span>

// The most characters a text column of the database holds: the Text(n) of its tables. SQLite
// stores any length, so the length is kept where users type: the register binder gives every
// bound text field its column's length (FieldBinder::setTable, handed this function by the
// register's creator, MensagensCadastro), and a form that binds a field by hand takes it from here.

// 0 for a column without a length (Memo, numbers, dates, names not in the table). Table and
// column are found without regard to case.
int columnLength(const QString &table, const QString &column);

struct ColumnLength {
    const char *table;
    const char *column;
    int length;
};

// Every entry, for the tests that hold the table against the schema.
std::span<const ColumnLength> columnLengths();
