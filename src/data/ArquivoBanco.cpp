/*
 * Keeps the database file whole around a restore, using renames, hard links and a private SQLite
 * connection to test a file before trusting it. BancoInteiro is the common gate: RecuperarBanco
 * puts a leftover back only if it passes, and LimparSobras deletes leftovers only once the
 * database itself passes. Both take the leftovers' names from ArquivoRestaurar and
 * ArquivoAnterior, so a suffix changes in one place.
 */
#include "data/ArquivoBanco.h"

#include "platform/Database.h"
#include "platform/ErrorText.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <filesystem>

namespace {

// Goes through UTF-16 so that accented names reach the file system on Windows without passing
// through the local code page.
std::filesystem::path caminho(const QString &path) { return std::filesystem::path(path.toStdU16String()); }

} // namespace

bool RenomearSobre(const QString &de, const QString &para, QString *motivo)
{
    std::error_code ec;
    // The overload with an error_code reports failure through ec instead of throwing.
    std::filesystem::rename(caminho(de), caminho(para), ec);
    if (ec && motivo)
        *motivo = platform::inPortuguese(QString::fromLocal8Bit(ec.message().c_str()));
    return !ec;
}

bool GuardarComo(const QString &arquivo, const QString &outro, QString *motivo)
{
    std::error_code ec;
    std::filesystem::create_hard_link(caminho(arquivo), caminho(outro), ec);
    // The link also fails when `outro` already exists, and the copy is then tried. The link's own
    // error is dropped, so `motivo` can only come from the copy.
    return !ec || platform::copyWholeFile(arquivo, outro, motivo);
}

QString ArquivoRestaurar(const QString &banco) { return banco + QStringLiteral(".restaurar"); }
QString ArquivoAnterior(const QString &banco) { return banco + QStringLiteral(".anterior"); }

BancoCru::~BancoCru() { sqlite3_close(m_db); }

bool BancoCru::abrir(const QString &path, int flags)
{
    // Closing a null handle does nothing, so a first call and a reopening take the same path.
    sqlite3_close(m_db);
    m_db = nullptr;
    const QByteArray nome = path.toUtf8();
    // SQLite usually hands back a handle even when opening fails; it stays in m_db until the next
    // abrir or the destructor closes it.
    if (sqlite3_open_v2(nome.constData(), &m_db, flags, nullptr) != SQLITE_OK)
        return false;
    platform::Database::registerFunctions(m_db);
    return true;
}

QString BancoCru::primeiro(const char *sql, bool *ok) const
{
    sqlite3_stmt *st = nullptr;
    QString out;
    bool good = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
    if (good) {
        const int rc = sqlite3_step(st);
        // A NULL value leaves the text empty, just as no row does; `ok` is true for both and false
        // only when preparing or stepping fails.
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        good = rc == SQLITE_ROW || rc == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    if (ok)
        *ok = good;
    return out;
}

bool BancoInteiro(const QString &path)
{
    const QFileInfo info(path);
    // SQLite opens a file of zero bytes as a valid empty database, so it is refused before that.
    if (!info.isFile() || info.size() == 0)
        return false;
    BancoCru c;
    if (!c.abrir(path, SQLITE_OPEN_READONLY))
        return false;
    bool ok = false;
    // The quick check gives the single row "ok" for a sound file and descriptions of the damage
    // otherwise.
    if (c.primeiro("PRAGMA quick_check", &ok) != QLatin1String("ok") || !ok)
        return false;
    return c.primeiro("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'CONFIG' COLLATE NOCASE")
           == QLatin1String("1");
}

QString RecuperarBanco(const QString &banco)
{
    if (QFileInfo::exists(banco))
        return {};
    const QString mostrado = QDir::toNativeSeparators(banco);
    const struct {
        QString arquivo;
        QString oQueE;
    } candidatos[] = {
        {ArquivoAnterior(banco), QStringLiteral("o banco de dados de antes de uma restauração interrompida")},
        {ArquivoRestaurar(banco), QStringLiteral("o backup de uma restauração interrompida")},
    };
    // The order is the preference: the data from before the restore wins over the backup. A
    // candidate that is not whole, or cannot be renamed, gives way to the next.
    for (const auto &c : candidatos) {
        if (!BancoInteiro(c.arquivo))
            continue;
        if (QString motivo; !RenomearSobre(c.arquivo, banco, &motivo)) {
            platform::logOriginal(QStringLiteral("%1: %2").arg(c.arquivo, motivo));
            continue;
        }
        return QStringLiteral("O banco de dados \"%1\" não foi encontrado e foi recuperado de \"%2\", %3.")
            .arg(mostrado, QDir::toNativeSeparators(c.arquivo), c.oQueE);
    }
    return {};
}

void LimparSobras(const QString &banco, const QString &pastaBackup)
{
    const QString restaurar = ArquivoRestaurar(banco);
    const QString anterior = ArquivoAnterior(banco);
    // A leftover is the last copy of the data while the database is not whole.
    if ((QFileInfo::exists(restaurar) || QFileInfo::exists(anterior)) && BancoInteiro(banco)) {
        QFile::remove(restaurar);
        QFile::remove(anterior);
    }
    if (pastaBackup.trimmed().isEmpty())
        return;
    // The names of the backup's temporary file (QTemporaryFile's six characters) and of the
    // journal SQLite keeps beside it.
    static const QRegularExpression nossos(
        QStringLiteral("^Backup Sistema Quorvanta [A-Za-z0-9]{6}\\.tmp(-journal)?$"));
    const QDir pasta(pastaBackup);
    const QStringList nomes = pasta.entryList({QStringLiteral("Backup Sistema Quorvanta *")},
                                              QDir::Files | QDir::Hidden | QDir::System);
    // The wildcard above also catches backups the user keeps; the pattern narrows it. "Backup
    // Sistema Quorvanta aB3xY9.tmp-journal" goes, "Backup Sistema Quorvanta 2020.zip" stays.
    for (const QString &nome : nomes)
        if (nossos.match(nome).hasMatch())
            QFile::remove(pasta.filePath(nome));
}
