#include "platform/Schema.h"

#include "platform/Database.h"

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

} // namespace

QStringList tableNames()
{
    QStringList names;
    QSqlQuery q = exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList columnNames(const QString &table)
{
    QStringList names;
    QSqlQuery q = exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QString checkedTable(const QString &name)
{
    const QString found = find(tableNames(), name);
    if (found.isEmpty())
        throw DbError(QStringLiteral("A tabela \"%1\" não existe no banco de dados.").arg(name));
    return found;
}

QString checkedColumn(const QString &table, const QString &column)
{
    const QString found = find(columnNames(table), column);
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
