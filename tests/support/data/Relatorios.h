#pragma once

// What the report tests read back: rows as texts, a page's texts, the query plans of the
// statements a call runs, and a golden dump compared with its file.

#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"

#include <QFile>
#include <QStringList>
#include <QtTest>

#include <sqlite3.h>

#include <functional>

namespace relatorios {

// The distributor the report tests print: "123456789 - Distribuidora Teste".
inline void distribuidorDeTeste()
{
    platform::exec(QStringLiteral("UPDATE CONFIG SET id = '123456789', NOME = 'Distribuidora Teste'"));
    DMQ->QrConfig.open();
}

// One text per row: the given columns joined by "|".
inline QStringList linhas(const platform::ReportData &rows, const QStringList &columns)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList values;
        for (const QString &c : columns)
            values << rows.value(r, rows.column(c)).toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// The texts of one page of a laid-out report, in the order they were placed.
inline QStringList textos(const platform::ReportDocument &doc, int page)
{
    QStringList out;
    for (const platform::PageItem &it : doc.page(page).items)
        if (it.kind == platform::PageItem::Text)
            out << it.text;
    return out;
}

inline QStringList g_sql;

inline int guardarSql(unsigned, void *, void *p, void *)
{
    if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p))) {
        g_sql << QString::fromUtf8(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// The query plan of the statements `run` prepares, one text.
inline QString plano(const std::function<void()> &run)
{
    g_sql.clear();
    sqlite3_trace_v2(platform::Database::handle(), SQLITE_TRACE_STMT, guardarSql, nullptr);
    run();
    sqlite3_trace_v2(platform::Database::handle(), 0, nullptr, nullptr);
    QString out;
    for (const QString &sql : std::as_const(g_sql)) {
        QSqlQuery q = platform::exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (q.next())
            out += q.value(3).toString() + QLatin1Char('\n');
    }
    return out;
}

// The dump of `doc` equals the golden file under tests/ (rewritten first with
// QUORVANTA_WRITE_GOLDEN=1).
inline bool dumpIgualAoGolden(const platform::ReportDocument &doc, const QString &relative)
{
    const QString golden = testDataPath(relative);
    const QString dump = doc.dump();
    if (qEnvironmentVariableIsSet("QUORVANTA_WRITE_GOLDEN")) {
        QFile f(golden);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(dump.toUtf8());
    }
    const QString esperado = QString::fromUtf8(readFileBytes(golden));
    if (dump == esperado)
        return true;
    qWarning().noquote() << "dump of" << relative << "differs:\n" << dump;
    return false;
}

} // namespace relatorios
