#include "platform/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace platform {

namespace {

const QString kConnection = QStringLiteral("quorvanta");
QString g_path;
int g_depth = 0;

DbError errorOf(const QSqlError &e, const QString &sql = {})
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    DbError err(text, sql);
    err.code = e.nativeErrorCode().toInt();
    return err;
}

} // namespace

DbError::DbError(const QString &message, const QString &sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql)
{
}

void Database::open(const QString &path)
{
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(QStringLiteral("O arquivo de banco de dados \"%1\" não foi encontrado.")
                          .arg(QDir::toNativeSeparators(path)));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    // Never create the file: SQLITE_OPEN_READWRITE without SQLITE_OPEN_CREATE is not reachable
    // through QtSql's options, so the existence check above and the URI's mode=rw do it.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=rw"));
    if (!db.open()) {
        const DbError e = errorOf(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnection);
        throw DbError(QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2")
                          .arg(QDir::toNativeSeparators(path), e.message()));
    }
    g_path = path;
    try {
        registerFunctions(handle());
        QSqlQuery q(db);
        // Reading the schema proves the file is a database and not locked by someone else.
        for (const char *pragma : {"PRAGMA foreign_keys=ON", "PRAGMA journal_mode=DELETE",
                                   "PRAGMA synchronous=FULL", "SELECT count(*) FROM sqlite_master"}) {
            if (!q.exec(QString::fromLatin1(pragma)))
                throw errorOf(q.lastError(), QString::fromLatin1(pragma));
        }
    } catch (const DbError &e) {
        close();
        throw DbError(QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2")
                          .arg(QDir::toNativeSeparators(path), e.message()));
    }
}

void Database::close()
{
    if (QSqlDatabase::contains(kConnection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(kConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }
    g_path.clear();
    g_depth = 0;
}

bool Database::isOpen()
{
    return QSqlDatabase::contains(kConnection) && QSqlDatabase::database(kConnection, false).isOpen();
}

QString Database::path() { return g_path; }

QSqlDatabase Database::connection()
{
    if (!QSqlDatabase::contains(kConnection))
        throw DbError(QStringLiteral("O banco de dados não está aberto."));
    return QSqlDatabase::database(kConnection, false);
}

sqlite3 *Database::handle()
{
    const QVariant v = connection().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

void Database::registerFunctions(sqlite3 *)
{
}

QSqlQuery exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(Database::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorOf(q.lastError(), sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw errorOf(q.lastError(), sql);
    return q;
}

QVariant scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

Transaction::Transaction()
{
    m_depth = ++g_depth;
    if (m_depth == 1)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            if (m_depth == 1) {
                exec(QStringLiteral("ROLLBACK"));
            } else {
                exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_depth));
                exec(QStringLiteral("RELEASE sp%1").arg(m_depth));
            }
        } catch (const DbError &) {
            // The connection may already have rolled back (e.g. a closed file); nothing to undo.
        }
        g_depth = m_depth - 1;
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE sp%1").arg(m_depth));
    m_done = true;
    g_depth = m_depth - 1;
}

bool Transaction::active() { return g_depth > 0; }

} // namespace platform
