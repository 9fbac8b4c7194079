#include "platform/Database.h"

#include "platform/ErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QUrl>

#include <sqlite3.h>

#include <optional>

namespace platform {

namespace {

const QString kConnection = QStringLiteral("quorvanta");
int g_busyTimeoutMs = Database::kDefaultBusyTimeoutMs;
QString g_path;
int g_depth = 0;
quint64 g_opens = 0;

// What a failed open means to the user, from SQLite's result code.
QString explain(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("o arquivo está em uso por outro programa");
    case SQLITE_NOTADB:
        return QStringLiteral("o arquivo não é um banco de dados");
    case SQLITE_CORRUPT:
        return QStringLiteral("o arquivo está danificado");
    case SQLITE_READONLY:
        return QStringLiteral("o arquivo está protegido contra gravação");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("não há permissão de acesso ao arquivo");
    case SQLITE_FULL:
        return QStringLiteral("o disco está cheio");
    case SQLITE_IOERR:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        return QStringLiteral("não foi possível abrir o arquivo");
    }
}

// A failed statement: SQLite's messages that the user can act on become a Portuguese sentence
// naming the file and what was being done; SQLite's own text goes to the error stream.
DbError errorOf(const QSqlError &e, const QString &sql = {})
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    if (const QString reason = portugueseReason(text); !reason.isEmpty()) {
        logOriginal(QStringLiteral("%1: %2 [%3]").arg(g_path, text, sql));
        const QString verb = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                                 ? QStringLiteral("ler o banco de dados")
                                 : QStringLiteral("gravar no banco de dados");
        text = QStringLiteral("Não foi possível %1 \"%2\": %3.").arg(verb, QDir::toNativeSeparators(g_path), reason);
    }
    DbError err(text, sql);
    err.code = e.nativeErrorCode().toInt();
    return err;
}

} // namespace

DbError::DbError(const QString &message, const QString &sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql)
{
}

namespace {

// SQLite's URI for a local file: "file:///C:/x", "file:///home/x"; a Windows share
// "//server/share/x" keeps its two slashes in the path ("file:////server/share/x"), since SQLite
// takes no host name in the authority part.
QString sqliteUri(const QString &absolutePath)
{
    const QString p = absolutePath.startsWith(QLatin1Char('/')) ? absolutePath : QLatin1Char('/') + absolutePath;
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(p, "/:"));
}

// Settings of every open, and the checks that the file can be used; throws what `fail` makes.
template <typename Fail> void configure(const QSqlDatabase &db, const QFileInfo &info, const Fail &fail)
{
    sqlite3 *h = Database::handle();
    Database::registerFunctions(h);
    QSqlQuery q(db);
    const auto run = [&](const QString &sql) {
        if (!q.exec(sql)) {
            const int code = sqlite3_extended_errcode(h);
            throw fail(explain(code), QString::fromUtf8(sqlite3_errmsg(h)), code);
        }
        QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    };
    run(QStringLiteral("PRAGMA foreign_keys=ON"));
    // The first statement that reads the file: a file that is not a database, is damaged or is
    // locked by another program fails here, before anything could write to it. DELETE (not WAL)
    // keeps the whole database in the one file, so a byte copy of the closed file is a backup.
    if (run(QStringLiteral("PRAGMA journal_mode=DELETE"))
            .toString()
            .compare(QLatin1String("delete"), Qt::CaseInsensitive)
        != 0)
        throw fail(QStringLiteral("o arquivo está em uso por outro programa"), QString(), SQLITE_BUSY);
    run(QStringLiteral("PRAGMA synchronous=FULL"));
    run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (run(QStringLiteral("PRAGMA foreign_keys")).toInt() != 1)
        throw fail(QStringLiteral("esta versão do SQLite não garante as chaves estrangeiras"), QString(), 0);
    if (sqlite3_db_readonly(h, "main") == 1)
        throw fail(QStringLiteral("o arquivo está protegido contra gravação"), QString(), SQLITE_READONLY);
    // SQLite writes its rollback journal beside the file; without it no change can be saved
    // safely, so a folder that refuses new files is reported now rather than at the first save.
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.quorvanta-XXXXXX"));
    if (!probe.open())
        throw fail(
            QStringLiteral("a pasta \"%1\" não permite gravação").arg(QDir::toNativeSeparators(info.absolutePath())),
            QString(), SQLITE_READONLY);
}

} // namespace

void Database::open(const QString &path)
{
    close();
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    // SQLite's own words go to the error stream; the user reads what they mean.
    const auto fail = [&](const QString &why, const QString &own = {}, int code = 0) {
        if (!own.isEmpty())
            logOriginal(QStringLiteral("%1: %2").arg(shown, own));
        DbError e(QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2.").arg(shown, why));
        e.code = code;
        return e;
    };
    if (!info.exists())
        throw fail(QStringLiteral("o arquivo não foi encontrado"), {}, SQLITE_CANTOPEN);
    if (!info.isFile())
        throw fail(QStringLiteral("o caminho não é um arquivo"), {}, SQLITE_CANTOPEN);
    // SQLite takes an empty file for a new, empty database; ours always holds its tables.
    if (info.size() == 0)
        throw fail(QStringLiteral("o arquivo está vazio e não é um banco de dados"), {}, SQLITE_NOTADB);

    std::optional<DbError> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        // mode=rw: SQLite opens the file for reading and writing and never creates it, even if the
        // file disappears between the check above and this open.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeoutMs));
        db.setDatabaseName(sqliteUri(info.absoluteFilePath()) + QStringLiteral("?mode=rw"));
        if (db.open()) {
            g_path = path;
            ++g_opens;
            try {
                configure(db, info, fail);
            } catch (const DbError &e) {
                failure = e;
            }
        } else {
            const QSqlError e = db.lastError();
            const int code = e.nativeErrorCode().toInt();
            failure = fail(explain(code ? code : SQLITE_CANTOPEN),
                           e.databaseText().isEmpty() ? e.text() : e.databaseText(), code);
        }
    }
    if (failure) {
        close();
        throw *failure;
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

void Database::setBusyTimeout(int ms)
{
    g_busyTimeoutMs = ms;
    if (isOpen())
        sqlite3_busy_timeout(handle(), ms);
}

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

Database::Stamp Database::stamp()
{
    sqlite3 *h = handle();
    if (!h)
        return {};
    const auto pragma = [h](const char *sql) {
        sqlite3_stmt *st = nullptr;
        qint64 v = -1;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    const Stamp s{g_opens, pragma("PRAGMA data_version"), sqlite3_total_changes64(h), pragma("PRAGMA schema_version")};
    return s.others < 0 || s.schema < 0 ? Stamp{} : s;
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

namespace {

DbError sqliteError(sqlite3 *h, const QString &sql)
{
    DbError e(QString::fromUtf8(sqlite3_errmsg(h)), sql);
    e.code = sqlite3_extended_errcode(h);
    return e;
}

} // namespace

RowReader::RowReader(const QString &sql, const QVariantList &params) : m_sql(sql)
{
    sqlite3 *h = Database::handle();
    if (!h)
        throw DbError(QStringLiteral("O banco de dados não está aberto."), sql);
    m_mutex = sqlite3_db_mutex(h);
    sqlite3_mutex_enter(m_mutex);
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const DbError e = sqliteError(h, sql);
        sqlite3_finalize(m_stmt);
        sqlite3_mutex_leave(m_mutex);
        throw e;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params.at(i);
        int rc = SQLITE_OK;
        switch (p.isNull() ? QMetaType::UnknownType : p.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(m_stmt, i + 1);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, i + 1, p.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, i + 1, p.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = p.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray b = p.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        }
        if (rc != SQLITE_OK) {
            const DbError e = sqliteError(h, sql);
            sqlite3_finalize(m_stmt);
            sqlite3_mutex_leave(m_mutex);
            throw e;
        }
    }
}

RowReader::~RowReader()
{
    sqlite3_finalize(m_stmt);
    sqlite3_mutex_leave(m_mutex);
}

bool RowReader::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_row.resize(size_t(sqlite3_column_count(m_stmt)));
        for (size_t i = 0; i < m_row.size(); ++i)
            m_row[i] = sqlite3_column_value(m_stmt, int(i));
        return true;
    }
    m_row.clear();
    if (rc == SQLITE_DONE)
        return false;
    throw sqliteError(sqlite3_db_handle(m_stmt), m_sql);
}

int RowReader::columns() const { return sqlite3_column_count(m_stmt); }

QString RowReader::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }

int RowReader::type(int column) const { return sqlite3_value_type(m_row.at(size_t(column))); }

qint64 RowReader::integer(int column) const { return sqlite3_value_int64(m_row.at(size_t(column))); }

double RowReader::real(int column) const { return sqlite3_value_double(m_row.at(size_t(column))); }

const char *RowReader::utf8(int column) const
{
    return reinterpret_cast<const char *>(sqlite3_value_text(m_row.at(size_t(column))));
}

int RowReader::bytes(int column) const { return sqlite3_value_bytes(m_row.at(size_t(column))); }

QString RowReader::text(int column) const
{
    const char *t = utf8(column);
    return t ? QString::fromUtf8(t, bytes(column)) : QString();
}

QVariant RowReader::value(int column) const
{
    switch (type(column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_BLOB: {
        const auto *b = static_cast<const char *>(sqlite3_value_blob(m_row.at(size_t(column))));
        return QByteArray(b, bytes(column));
    }
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return text(column);
    }
}

QVariant scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

QList<QVariantList> rowsOf(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(sql, params);
    return rowsOf(q, q.record().count());
}

QList<QVariantList> rowsOf(QSqlQuery &q, int n)
{
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int c = 0; c < n; ++c)
            r << q.value(c);
        rows << std::move(r);
    }
    return rows;
}

PreparedStatement::PreparedStatement(const QString &sql) : m_sql(sql), m_query(Database::connection())
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw errorOf(m_query.lastError(), sql);
}

QSqlQuery &PreparedStatement::run(const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i)
        m_query.bindValue(i, params.at(i));
    if (!m_query.exec())
        throw errorOf(m_query.lastError(), m_sql);
    return m_query;
}

Transaction::Transaction()
{
    // The depth counts only what began: a BEGIN refused (file locked by another program) must
    // not leave later code believing a transaction is open.
    const int depth = g_depth + 1;
    if (depth == 1)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth));
    m_depth = g_depth = depth;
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

ForeignKeysOff::ForeignKeysOff()
{
    if (Transaction::active())
        throw DbError(QStringLiteral("As chaves estrangeiras não podem ser desligadas dentro de uma transação."));
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Inside a transaction begun elsewhere the pragma does nothing, and a table rebuilt then
    // would take its children with it through the cascades.
    if (scalar(QStringLiteral("PRAGMA foreign_keys")).toInt() != 0)
        throw DbError(QStringLiteral("As chaves estrangeiras não puderam ser desligadas (há uma transação aberta)."));
}

ForeignKeysOff::~ForeignKeysOff()
{
    try {
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } catch (const DbError &) {
        // A closed connection switches them on again when it is opened.
    }
}

} // namespace platform
