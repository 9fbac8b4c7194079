#include "platform/Schema.h"

#include "platform/Database.h"

#include <QHash>

#include <sqlite3.h>

namespace platform {

namespace {

QString find(const QStringList &names, const QString &name)
{
    const QString wanted = name.trimmed();
    for (const QString &n : names) {
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    }
    return {};
}

// The names read from the catalogue, kept while the same connection sees the same schema
// version (every CREATE, ALTER or DROP raises it), so that a register does not read the catalogue
// again for every row it loads or saves. Inside a transaction nothing is kept: a rollback takes
// the version back, and what was read before it would then pass for the older schema.
struct Catalogue {
    sqlite3 *handle = nullptr;
    QString path;
    qint64 version = -1;
    bool haveTables = false;
    QStringList tables;
    QHash<QString, QStringList> columns;
};

Catalogue &catalogue()
{
    static Catalogue c;
    static Catalogue none;
    sqlite3 *h = Database::handle();
    if (!h || !sqlite3_get_autocommit(h)) {
        none = Catalogue();
        return none;
    }
    const qint64 v = scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    const QString path = Database::path();
    if (c.handle != h || c.path != path || c.version != v) {
        c = Catalogue();
        c.handle = h;
        c.path = path;
        c.version = v;
    }
    return c;
}

} // namespace

QStringList tableNames()
{
    Catalogue &c = catalogue();
    if (c.haveTables)
        return c.tables;
    QStringList names;
    QSqlQuery q = exec(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'"));
    while (q.next())
        names << q.value(0).toString();
    c.tables = names;
    c.haveTables = true;
    return names;
}

QStringList columnNames(const QString &table)
{
    Catalogue &c = catalogue();
    const auto it = c.columns.constFind(table);
    if (it != c.columns.cend())
        return *it;
    QStringList names;
    QSqlQuery q = exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        names << q.value(0).toString();
    c.columns.insert(table, names);
    return names;
}

QString checkedTable(const QString &name)
{
    QString found = find(tableNames(), name);
    if (found.isEmpty())
        throw DbError(QStringLiteral("A tabela \"%1\" não existe no banco de dados.").arg(name));
    return found;
}

QString checkedColumn(const QString &table, const QString &column)
{
    QString found = find(columnNames(table), column);
    if (found.isEmpty())
        throw DbError(QStringLiteral("A coluna \"%1\" não existe na tabela \"%2\".").arg(column, table));
    return found;
}

QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace platform
