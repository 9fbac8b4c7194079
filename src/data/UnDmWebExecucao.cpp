/*
 * Brings the database forward one step at a time. runSteps reads the version once and passes newer
 * rows to runStep, which opens the transaction and calls the row's functions with a Step. Those
 * functions work through Step's methods, whose SQL goes through run, where it is counted and where
 * a test can make it fail. Methods that edit a table's definition fetch its stored CREATE TABLE
 * text, change it and hand it to rebuild. Object checks made in code throw the same SQLITE_ERROR
 * that SQLite gives for a missing object, so guard treats both alike.
 */
#include "data/UnDmWebExecucao.h"

#include "data/ConfigRow.h"
#include "platform/Currency.h"
#include "platform/Database.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <limits>
#include <optional>

using platform::Currency;
using platform::DbError;

namespace atualizacao {

namespace {

// Test hooks
int g_failStep = 0;
// Counted from 1 within the step; at 0 it matches no statement, so nothing fails by default.
int g_failAt = 0;
int g_lastStep = std::numeric_limits<int>::max();
QList<int> g_counts;

// "Already there" or "not there": what a guarded main statement may fail with. Read-only,
// locked, busy, full or damaged files are real failures and stop the start.
bool isSchemaFailure(const DbError &e) { return (e.code & 0xff) == SQLITE_ERROR; }

DbError schemaFailure(const QString &message)
{
    DbError e(message);
    e.code = SQLITE_ERROR;
    return e;
}

// One step in its own transaction: committed whole or not at all.
void runStep(const StepRow &row, const Ambiente &ambiente)
{
    // SQLite ignores a change of foreign-key enforcement inside a transaction, so this must come
    // before it. Being declared first, it is also destroyed last, after the commit or rollback.
    std::optional<platform::ForeignKeysOff> off;
    if (row.foreignKeysOff)
        off.emplace();
    platform::Transaction t;
    Step s(row.number, ambiente);
    if (row.guard == Guard::None)
        row.main(s);
    else if (!s.guard([&] { row.main(s); }) && row.guard == Guard::WholeStep)
        return; // rolled back, silently
    if (row.rest)
        row.rest(s);
    s.writeVersion(row.number);
    t.commit();
}

} // namespace

QSqlQuery Step::run(const QString &sql, const QVariantList &params)
{
    ++m_count;
    if (m_number < g_counts.size())
        g_counts[m_number] = m_count;
    // The count has already been raised, so failAt(30, 2) lets one statement of step 30 through
    // and throws in place of the second. SQLITE_IOERR is no schema failure, so guard passes it on.
    if (g_failStep == m_number && g_failAt == m_count) {
        DbError e(QStringLiteral("disk I/O error (simulada)"), sql);
        e.code = SQLITE_IOERR;
        throw e;
    }
    return platform::exec(sql, params);
}

QVariant Step::value(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = run(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void Step::writeVersion(int n) { run(QStringLiteral("UPDATE CONFIG SET Atualizacao = %1").arg(n)); }

bool Step::guard(const std::function<void()> &main)
{
    // Nested in runStep's transaction: leaving without commit undoes only what main did, and the
    // step can still go on to its rest and version.
    platform::Transaction sp;
    try {
        main();
    } catch (const DbError &e) {
        // Only the low byte is compared, so an extended code such as SQLITE_IOERR_READ (266)
        // reduces to 10, SQLITE_IOERR, and is thrown on.
        if (!isSchemaFailure(e))
            throw;
        return false;
    }
    sp.commit();
    return true;
}

QString Step::tableSql(const QString &table)
{
    const QVariant v = value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                            "AND name = ? COLLATE NOCASE"),
                             {table});
    if (!v.isValid())
        throw schemaFailure(QStringLiteral("no such table: %1").arg(table));
    return v.toString();
}

bool Step::hasPrimaryKey(const QString &table)
{
    return value(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE pk > 0"), {table}).toInt() > 0;
}

void Step::dropIndex(const QString &index, const QString &table)
{
    // Jet drops an index of the named table only.
    if (value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? "
                             "COLLATE NOCASE AND tbl_name = ? COLLATE NOCASE"),
              {index, table})
            .toInt()
        == 0)
        throw schemaFailure(QStringLiteral("no such index: %1 ON %2").arg(index, table));
    run(QStringLiteral("DROP INDEX \"%1\"").arg(index));
}

// Creates the table anew under a temporary name, fills it, drops the old one and takes over its
// name. copy may return an SQL expression for a column; an empty result copies it as it is. newSql
// must keep the old column names, since the INSERT lists them.
void Step::rebuild(const QString &table, QString newSql, const std::function<QString(const QString &)> &copy)
{
    static const QRegularExpression head(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+("[^"]+"|\[[^\]]+\]|\w+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString temp = QStringLiteral("new_") + table;
    newSql.replace(head, QStringLiteral("CREATE TABLE \"%1\"").arg(temp));

    QStringList columns, exprs;
    {
        QSqlQuery q = run(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (q.next()) {
            const QString c = q.value(0).toString();
            columns << QStringLiteral("\"%1\"").arg(c);
            exprs << (copy ? copy(c) : QString());
            if (exprs.last().isEmpty())
                exprs.last() = columns.last();
        }
    }
    // Read now because DROP TABLE removes them as well. Rows with null sql are SQLite's automatic
    // indexes, which the new CREATE TABLE makes again.
    QStringList extras; // indexes and triggers of the table
    {
        QSqlQuery q = run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                         "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                          {table});
        while (q.next())
            extras << q.value(0).toString();
    }
    run(newSql);
    run(QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%4\"")
            .arg(temp, columns.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")), table));
    run(QStringLiteral("DROP TABLE \"%1\"").arg(table));
    run(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(temp, table));
    for (const QString &sql : std::as_const(extras))
        run(sql);

    // With enforcement off nothing has tested the copied rows, so the table and those referring to
    // it are checked here. SQLITE_CONSTRAINT keeps guard from skipping a violation.
    QStringList checked{table};
    {
        QSqlQuery q = run(QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                                         "WHERE m.type = 'table' AND f.\"table\" = ? COLLATE NOCASE"),
                          {table});
        while (q.next())
            checked << q.value(0).toString();
    }
    checked.removeDuplicates();
    for (const QString &t : std::as_const(checked)) {
        if (value(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check(?)"), {t}).toInt() > 0) {
            DbError e(QStringLiteral("FOREIGN KEY constraint failed: %1").arg(t));
            e.code = SQLITE_CONSTRAINT;
            throw e;
        }
    }
}

void Step::alterColumnToCurrency(const QString &table, const QString &column)
{
    QString sql = tableSql(table);
    const QRegularExpression def(QStringLiteral(R"((?<![\w"])(%1|"%1")\s+INTEGER\b(\s*/\*\s*Currency\s*\*/)?)")
                                     .arg(QRegularExpression::escape(column)),
                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = def.match(sql);
    if (!m.hasMatch())
        throw schemaFailure(QStringLiteral("no such column: %1.%2").arg(table, column));
    // The mark shows that the column already holds scaled values; going on would multiply them by
    // Currency::Scale a second time.
    if (m.capturedLength(2) > 0)
        return;
    sql.replace(m.capturedStart(0), m.capturedLength(0), m.captured(1) + QStringLiteral(" INTEGER") + kCurrency);
    rebuild(table, sql, [&](const QString &c) {
        return c.compare(column, Qt::CaseInsensitive) == 0 ? QStringLiteral("\"%1\" * %2").arg(c).arg(Currency::Scale)
                                                           : QString();
    });
}

void Step::dropConstraint(const QString &table, const QString &name)
{
    QString sql = tableSql(table);
    // Matching from the comma before CONSTRAINT leaves a valid list once the text is cut out. The
    // body allows one level of inner parentheses, as in CHECK (a IN (1, 2)).
    const QRegularExpression constraint(
        QStringLiteral(
            R"(,(?:\s|--[^\n]*\n|/\*.*?\*/)*CONSTRAINT\s+("?)%1\1\s+(?:PRIMARY\s+KEY|UNIQUE|CHECK|FOREIGN\s+KEY)\s*\((?:[^()]|\([^()]*\))*\)(?:\s*REFERENCES\s+\S+\s*\([^)]*\)(?:\s+ON\s+\w+\s+\w+)*)?)")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = constraint.match(sql);
    if (!m.hasMatch())
        throw schemaFailure(QStringLiteral("no such constraint: %1 on %2").arg(name, table));
    sql.remove(m.capturedStart(0), m.capturedLength(0));
    rebuild(table, sql);
}

void Step::addPrimaryKey(const QString &table, const QString &name, const QString &columns)
{
    QString sql = tableSql(table);
    if (hasPrimaryKey(table))
        throw schemaFailure(QStringLiteral("table %1 already has a primary key").arg(table));
    // The last parenthesis closes the column list, so the key lands behind the columns. Duplicate
    // key values make rebuild's INSERT fail with SQLITE_CONSTRAINT, which guard does not skip.
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    sql.insert(close, QStringLiteral(",\n    CONSTRAINT %1 PRIMARY KEY (%2)\n").arg(name, columns));
    rebuild(table, sql);
}

void Step::openConfig()
{
    if (!m_ambiente.config)
        throw DbError(QStringLiteral("O módulo de dados não foi criado."));
    if (!m_ambiente.config->isOpen())
        m_ambiente.config->open();
}

void runSteps(std::span<const StepRow> steps, const Ambiente &ambiente)
{
    // Takes the last row's number as the highest, so steps must be in ascending order; the break
    // below relies on it too.
    g_counts = QList<int>(steps.empty() ? 1 : steps.back().number + 1, 0);
    // Not read again in the loop: with a database at 12, a skipped step 13 does not hold back step
    // 14, which then writes 14.
    const int versao = LerVersaoBanco();
    for (const StepRow &row : steps) {
        if (row.number > g_lastStep)
            break;
        if (versao < row.number)
            runStep(row, ambiente);
    }
}

} // namespace atualizacao

using namespace atualizacao;

int LerVersaoBanco()
{
    if (0 < g_counts.size())
        g_counts[0] = 1;
    try {
        QSqlQuery q = platform::exec(QStringLiteral("SELECT Atualizacao FROM CONFIG"));
        // No row, a null or a value that is no number gives 0, as does a DbError such as a missing
        // CONFIG table, and runSteps then starts from the first step.
        if (!q.next() || q.value(0).isNull())
            return 0;
        bool ok = false;
        const int v = q.value(0).toInt(&ok);
        return ok ? v : 0;
    } catch (const DbError &) {
        return 0;
    }
}

namespace UpgradeTesting {

void failAt(int step, int n)
{
    g_failStep = step;
    g_failAt = n;
}

void stopAfter(int step) { g_lastStep = step; }

// Clears the hooks but keeps g_counts, so the counts of the last run can still be read.
void reset()
{
    g_failStep = g_failAt = 0;
    g_lastStep = std::numeric_limits<int>::max();
}

QList<int> statementCounts() { return g_counts; }

} // namespace UpgradeTesting
