#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Table and column names that come from callers, data or settings are never pasted into SQL as
// they are: they are looked up in the database's own catalogue, without regard to case, and the
// catalogue's spelling is used, quoted. A name that is not there throws DbError with a message in
// Portuguese naming it.
QStringList tableNames();
QStringList columnNames(const QString &table);

// The table's own spelling; throws DbError when there is no such table.
QString checkedTable(const QString &name);
// The column's own spelling in `table` (which must exist); throws DbError when missing.
QString checkedColumn(const QString &table, const QString &column);

// "name" with embedded quotes doubled; only for names already checked.
QString quoted(const QString &identifier);

} // namespace platform
