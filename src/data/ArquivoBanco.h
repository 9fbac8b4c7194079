#pragma once

#include <QString>

struct sqlite3;

// The database file beside its restore's own files: "QuorvRV.qvd.restaurar" (the backup being
// put in place) and "QuorvRV.qvd.anterior" (the file it replaces, kept until the restored one
// has opened).
QString ArquivoRestaurar(const QString &banco);
QString ArquivoAnterior(const QString &banco);

// Renames `de` over `para` in one step, replacing it: rename(2) on Linux; on Windows the
// standard library's rename is MoveFileExW with MOVEFILE_REPLACE_EXISTING (QFile::rename does
// not replace). False with the system's reason in Portuguese on failure.
bool RenomearSobre(const QString &de, const QString &para, QString *motivo = nullptr);

// Keeps the file `arquivo` also under the name `outro` without moving it: a hard link costs
// nothing and leaves the file in place at every instant; a disk without links (FAT) gets a copy.
// False with the message on failure.
bool GuardarComo(const QString &arquivo, const QString &outro, QString *motivo);

// A connection of its own to a database file, outside the program's one connection, that knows
// the program's functions and collations (older files may keep an index in one of them).
class BancoCru {
public:
    BancoCru() = default;
    ~BancoCru();
    BancoCru(const BancoCru &) = delete;
    BancoCru &operator=(const BancoCru &) = delete;
    // SQLite's open flags (SQLITE_OPEN_READONLY, ...); false when it did not open.
    bool abrir(const QString &path, int flags);
    sqlite3 *db() const { return m_db; }
    // The first column of the first row of `sql` as text; empty on error or no row.
    QString primeiro(const char *sql, bool *ok = nullptr) const;

private:
    sqlite3 *m_db = nullptr;
};

// True when `path` opens as a database, passes SQLite's quick check and holds the table CONFIG.
bool BancoInteiro(const QString &path);

// When the database file is missing and a whole ".anterior" (no restore had reported success)
// or else a whole ".restaurar" stands beside it, puts that one back in its place and gives the
// message that says so; empty when nothing was done.
QString RecuperarBanco(const QString &banco);

// Removes what an interrupted restore or backup left, and only that: ".restaurar" and
// ".anterior" once the database is whole, and "Backup Sistema Quorvanta ??????.tmp" with its
// "-journal" in `pastaBackup` (none when empty).
void LimparSobras(const QString &banco, const QString &pastaBackup);
