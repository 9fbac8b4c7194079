#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

// Why a backup or a restore did not happen, in Portuguese, ready to be shown.
class ErroBackup : public std::runtime_error {
public:
    explicit ErroBackup(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// folder + "Backup Sistema Quorvanta " + year_month_day (no leading zeros) + ".bak".
QString NomeBackup(const QString &pasta, const QDate &dia);

// Copies the open database into the day's backup in `pasta` and gives its path. The copy is
// SQLite's online backup of the open connection, written to a temporary file in that folder,
// checked, and only then renamed over the day's name, so a failure keeps an earlier backup of
// the same day. Leftovers of an interrupted backup or restore are removed first. Throws ErroBackup.
QString SalvarBackup(const QString &pasta);

// Puts the backup `arquivo` in place of the database: the file (its header and length looked at
// first) is copied beside the database and checked there (a database of this system, intact, of
// this version or an older one, which the reopening upgrades); the current file is kept as
// ".anterior" (a link, or a copy) and one replacing rename puts the restored file in its place,
// so that the database's name holds a whole file at every instant. Any failure puts the current
// file back and reopens it, unchanged, and throws ErroBackup. Leftovers of an interrupted
// backup or restore are removed first. Needs DMQ with its database open; no transaction may be
// open.
void RestaurarBackup(const QString &arquivo);

// The steps of a restore, after each of which a test can stop it as a crash would.
enum class PassoRestauracao { Copiado, Conferido, AnteriorGuardado, Substituido, Aberto };

namespace RestauracaoTesting {
// Thrown where the restore stops; nothing of the restore handles it.
struct Parada {};
void pararApos(PassoRestauracao passo);
void reset();
} // namespace RestauracaoTesting
