#pragma once

// The upgrade's statement runner: one step's statements in its transaction, the guard of its main
// statement, the Jet DDL that SQLite lacks (table rebuilds), and the hooks of the upgrade's tests.
// It works on platform::Database's connection and takes everything of the program it needs as an
// Ambiente, so it knows nothing of the data module.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <span>

class ConfigRow;

namespace atualizacao {

// What the steps need of the running program.
struct Ambiente {
    ConfigRow *config = nullptr;                           // the data module's row; nullptr: none
    std::function<void()> atualizarPrecos;                 // prices of the configured state into Produtos
    std::function<QString(const QString &)> chaveTraducao; // the dictionary's key of an original text
};

// The marker of a Currency column in a stored table definition: a rebuilt column that became
// Currency is told apart from an Integer one by it (the declared SQLite type is INTEGER for both).
inline const QString kCurrency = QStringLiteral(" /* Currency */");

// The statements of one step. Every statement goes through run(), which counts it and may fail it
// for the tests; failures throw platform::DbError.
class Step {
public:
    Step(int number, const Ambiente &ambiente) : m_number(number), m_ambiente(ambiente) {}

    QSqlQuery run(const QString &sql, const QVariantList &params = {});
    // First column of the first row, or an invalid QVariant.
    QVariant value(const QString &sql, const QVariantList &params = {});
    void writeVersion(int n);

    // Runs the main statement(s) in a savepoint; false when they failed because the change is
    // already there (nothing of them stays). Any other failure propagates.
    bool guard(const std::function<void()> &main);

    // Jet's DDL. Each fails as SQLite's own statement does (plain SQLITE_ERROR) when its object
    // is missing or its change already there. The rebuilds need foreign keys off for the step.
    QString tableSql(const QString &table);
    bool hasPrimaryKey(const QString &table);
    void dropIndex(const QString &index, const QString &table);
    // Rebuilds `table` with the definition `newSql` (its CREATE TABLE text, under the table's own
    // name): new table, copy, drop, rename, its indexes and triggers again, then the foreign keys
    // of the table and of the tables that refer to it are checked. `copy` gives the expression
    // that fills each column (default: the column itself).
    void rebuild(const QString &table, QString newSql, const std::function<QString(const QString &)> &copy = {});
    // ALTER COLUMN c MONEY on an Integer column: rebuilt with the values in ten-thousandths. A
    // column that is already Currency is left as it is (the statement succeeds).
    void alterColumnToCurrency(const QString &table, const QString &column);
    // ALTER TABLE t DROP CONSTRAINT name.
    void dropConstraint(const QString &table, const QString &name);
    // ALTER TABLE t ADD CONSTRAINT name PRIMARY KEY (columns): fails when the table has one.
    void addPrimaryKey(const QString &table, const QString &name, const QString &columns);

    // Opens the configuration row when it is not open; throws when there is no data module.
    void openConfig();
    const Ambiente &ambiente() const { return m_ambiente; }

private:
    int m_number;
    int m_count = 0;
    const Ambiente &m_ambiente;
};

// How a step treats a failure of its main statement with plain SQLITE_ERROR ("already there").
enum class Guard {
    WholeStep, // the whole step rolls back, silently, and its version is not written
    MainOnly,  // only the main statement's work is dropped; the rest and the version still run
    None,      // no guard: every failure stops the start
};

using Body = void (*)(Step &);

// One row of the steps table.
struct StepRow {
    int number;
    Body main;
    Body rest = nullptr;         // after the main statement, unguarded
    bool foreignKeysOff = false; // the step rebuilds a table: no cascade may fire
    Guard guard = Guard::WholeStep;
};

// Reads the version, then runs every row numbered above it, in the table's order, each in its
// own transaction (foreign keys off around it when the row says so), its version write last.
void runSteps(std::span<const StepRow> steps, const Ambiente &ambiente);

} // namespace atualizacao

// The stored schema version: CONFIG.Atualizacao of the first row; 0 when the column, the row or
// the value is missing, or the query fails for any reason.
int LerVersaoBanco();

// Hooks for the upgrade's tests; the program never sets them.
namespace UpgradeTesting {
// Makes the n-th statement (1-based) that step `step` runs fail with an I/O error; 0 = none.
void failAt(int step, int n);
// Runs no step above `step` (VersaoAtualBanco = all).
void stopAfter(int step);
// Back to no failure and all steps.
void reset();
// Statements run per step by the last AtualizarBanco (index = step; 0 = the version read).
QList<int> statementCounts();
} // namespace UpgradeTesting
