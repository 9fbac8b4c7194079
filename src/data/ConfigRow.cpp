/*
 * Keeps a copy of the CONFIG row in memory and writes changes back to it. open() fills the value
 * map and the column list, the getters read only that copy, and save() updates the table and then
 * calls open() again. save() checks names against the column list, so open() must have run first.
 */
#include "data/ConfigRow.h"

#include "platform/Database.h"

#include <QSqlRecord>

using platform::DbError;

void ConfigRow::open()
{
    // The query runs before the clearing, so a read that throws leaves the former values in place.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT * FROM CONFIG"));
    m_values.clear();
    m_columns.clear();
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        m_columns << rec.fieldName(i);
    // With no row the object still counts as open: the columns are known and each value reads as
    // NULL.
    if (q.next()) {
        for (int i = 0; i < rec.count(); ++i)
            m_values.insert(rec.fieldName(i).toLower(), q.value(i));
    }
    m_open = true;
}

void ConfigRow::close()
{
    m_open = false;
    m_values.clear();
    m_columns.clear();
}

// An unknown column gives the same null QVariant as a NULL, so a misspelt name raises no error
// here.
QVariant ConfigRow::value(const QString &column) const { return m_values.value(column.toLower()); }

QString ConfigRow::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

// NULL, an unknown column and text that is no number all give def; a stored 0 stays 0.
int ConfigRow::integer(const QString &column, int def) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return def;
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : def;
}

platform::Currency ConfigRow::currency(const QString &column) const
{
    return platform::Currency::fromVariantOrZero(value(column));
}

void ConfigRow::save(const QVariantMap &changes)
{
    if (changes.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        QString column;
        for (const QString &c : std::as_const(m_columns))
            if (c.compare(it.key(), Qt::CaseInsensitive) == 0)
                column = c;
        // Before open() or after close() the list is empty, so any key ends here.
        if (column.isEmpty())
            throw DbError(QStringLiteral("Coluna desconhecida na configuração: %1").arg(it.key()));
        sets << QStringLiteral("\"%1\" = ?").arg(column);
        // Pushed in step with sets: the n-th value belongs to the n-th question mark.
        params << it.value();
    }
    platform::Transaction t;
    const QSqlQuery q = platform::exec(QStringLiteral("UPDATE CONFIG SET ") + sets.join(QStringLiteral(", ")), params);
    // A file whose configuration row is gone would take the save without storing anything.
    if (q.numRowsAffected() < 1)
        throw DbError(QStringLiteral("A configuração não está no banco de dados: nada foi gravado."));
    t.commit();
    // Read again after the commit, so memory holds the values as the database stored them.
    open();
}
