#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_mutex;
struct sqlite3_value;

namespace platform {

// A failed statement or connection, carrying the database's own message.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, const QString &sql = {});
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }
    // SQLite's extended result code where known (e.g. SQLITE_READONLY), else 0.
    int code = 0;

private:
    QString m_message;
    QString m_sql;
};

// The one connection to the database file. Opening never creates the file. Every open sets
// foreign_keys=ON, journal_mode=DELETE, synchronous=FULL and a busy timeout, and registers the
// functions and collations the program's SQL needs:
//   DAY(d), MONTH(d), YEAR(d)  of an ISO date or date-time text (NULL when it is none);
//   LIKE                       without regard to case for all of Unicode;
//   COLLATE NOCASE_U           "=" and order without regard to case for all of Unicode
//                              (WHERE nome = ? COLLATE NOCASE_U finds "JOÃO" for "joão");
//   COLLATE PTBR               ORDER BY nome COLLATE PTBR: names in Brazilian Portuguese order.
// The collations belong in queries, never in a table's or index's definition (see SqlFunctions.cpp).
class Database {
public:
    // Throws DbError (in Portuguese, naming the file, with SQLite's own message where it gave one)
    // when the file is missing, empty, unreadable, not a database, damaged, locked by another
    // program, write-protected, or in a folder where no file can be written (SQLite's journal).
    // A failed open never changes the file.
    static void open(const QString &path);
    static void close();
    static bool isOpen();
    static QString path();
    static QSqlDatabase connection();
    static sqlite3 *handle();

    // How long a statement waits for another program's lock before it fails, on the open
    // connection and every later open. The program keeps the default; tests of a locked file
    // shorten it so as not to wait it out.
    static constexpr int kDefaultBusyTimeoutMs = 5000;
    static void setBusyTimeout(int ms);

    // Registers the program's functions and collations on a raw handle (also used by tools).
    static void registerFunctions(sqlite3 *db);

    // What moves whenever any row may have changed: which open of the file this is, a commit by
    // any other connection or program (PRAGMA data_version), this connection's own row changes
    // (counted even when rolled back) and its schema changes. Equal stamps: nothing changed. A
    // stamp that could not be read (open 0) equals none, so it never hides a change.
    struct Stamp {
        quint64 open = 0;
        qint64 others = -1;
        qint64 own = -1;
        qint64 schema = -1;
        bool operator==(const Stamp &o) const
        {
            return open != 0 && open == o.open && others == o.others && own == o.own && schema == o.schema;
        }
    };
    static Stamp stamp();
};

// Prepares, binds positionally and runs `sql`; throws DbError on failure. For reads, iterate the
// returned query with next().
QSqlQuery exec(const QString &sql, const QVariantList &params = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString &sql, const QVariantList &params = {});
// Every row, each as its columns' values in the statement's order.
QList<QVariantList> rowsOf(const QString &sql, const QVariantList &params = {});
// The rest of `q`'s rows, each as its first `columns` values.
QList<QVariantList> rowsOf(QSqlQuery &q, int columns);

// A read stepped on SQLite itself, for long lists where a QVariant per value costs more than the
// read: prepared and bound as exec() does, throwing DbError as it does. It holds the connection's
// mutex while it lives and reads a row's values through SQLite's value objects (safe while the
// mutex is held), so that a value read does not take and release the mutex again.
class RowReader {
public:
    explicit RowReader(const QString &sql, const QVariantList &params = {});
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // The next row; false at the end.
    bool next();
    int columns() const;
    QString columnName(int column) const;
    // SQLite's type of the value (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL).
    int type(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // The value as UTF-8 text (valid until the next call on this column or row), and its length.
    const char *utf8(int column) const;
    int bytes(int column) const;
    // The value as QSqlQuery::value() gives it.
    QVariant value(int column) const;

private:
    QString m_sql;
    sqlite3_stmt *m_stmt = nullptr;
    sqlite3_mutex *m_mutex = nullptr;
    std::vector<sqlite3_value *> m_row; // the current row's values
};

// A statement prepared once and run many times, for loops of writes where preparing each
// time would cost more than the write. Throws DbError as exec() does.
class PreparedStatement {
public:
    explicit PreparedStatement(const QString &sql);
    QSqlQuery &run(const QVariantList &params);

private:
    QString m_sql;
    QSqlQuery m_query;
};

// A scoped transaction: rolls back unless commit() was called. Nested guards become savepoints,
// so an operation can run inside its caller's transaction or in one of its own.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit(); // throws DbError
    static bool active();

private:
    int m_depth = 0;
    bool m_done = false;
};

// Switches foreign-key enforcement off for its lifetime (table rebuilds that must not cascade).
// SQLite cannot change it inside a transaction: construct it before the Transaction; throws
// DbError when a transaction is already open. Enforcement is switched on again on destruction.
class ForeignKeysOff {
public:
    ForeignKeysOff();
    ~ForeignKeysOff();
    ForeignKeysOff(const ForeignKeysOff &) = delete;
    ForeignKeysOff &operator=(const ForeignKeysOff &) = delete;
};

} // namespace platform
