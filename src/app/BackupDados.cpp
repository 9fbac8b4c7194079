#include "app/BackupDados.h"

#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Clock.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace {

QString mostrado(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

std::filesystem::path caminho(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Renames over an existing target (std::filesystem replaces it on Windows too); false on failure.
bool renomear(const QString &de, const QString &para, QString *motivo = nullptr)
{
    std::error_code ec;
    std::filesystem::rename(caminho(de), caminho(para), ec);
    if (ec && motivo)
        *motivo = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

struct Conexao {
    sqlite3 *db = nullptr;
    ~Conexao() { sqlite3_close(db); }
};

// Opens a file on a raw connection that knows the program's functions and collations (older
// files may keep an index in one of them).
bool abrirCrua(Conexao &c, const QString &path, int flags)
{
    const QByteArray nome = path.toUtf8();
    if (sqlite3_open_v2(nome.constData(), &c.db, flags, nullptr) != SQLITE_OK)
        return false;
    platform::Database::registerFunctions(c.db);
    return true;
}

// The first column of the first row of `sql` as text; empty on error or no row.
QString primeiro(sqlite3 *db, const char *sql, bool *ok = nullptr)
{
    sqlite3_stmt *st = nullptr;
    QString out;
    bool good = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
    if (good) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        good = rc == SQLITE_ROW || rc == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    if (ok)
        *ok = good;
    return out;
}

const QString kNaoEBackup = QStringLiteral("O arquivo escolhido não é um backup deste sistema.");

// The restored copy must be a whole database of this system, at a version this program knows.
void conferirBackup(const QString &copia)
{
    Conexao c;
    if (!abrirCrua(c, copia, SQLITE_OPEN_READONLY))
        throw ErroBackup(kNaoEBackup);
    bool ok = false;
    if (primeiro(c.db, "PRAGMA integrity_check", &ok) != QLatin1String("ok") || !ok)
        throw ErroBackup(kNaoEBackup);
    if (primeiro(c.db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'CONFIG' COLLATE NOCASE")
        != QLatin1String("1"))
        throw ErroBackup(kNaoEBackup);
    bool temVersao = false;
    const QString versao = primeiro(c.db, "SELECT Atualizacao FROM CONFIG LIMIT 1", &temVersao);
    // A file from before the version column reads as version 0.
    if (temVersao && versao.toLongLong() > VersaoAtualBanco)
        throw ErroBackup(QStringLiteral("O backup é de uma versão mais nova do programa."));
}

} // namespace

QString NomeBackup(const QString &pasta, const QDate &dia)
{
    return QDir(pasta).filePath(QStringLiteral("Backup Sistema Quorvanta %1_%2_%3.bak")
                                    .arg(dia.year())
                                    .arg(dia.month())
                                    .arg(dia.day()));
}

QString SalvarBackup(const QString &pasta)
{
    const QString destino = NomeBackup(pasta, platform::Clock::today());
    const auto falhou = [&](const QString &motivo) {
        return ErroBackup(QStringLiteral("Não foi possível salvar o backup em \"%1\": %2").arg(mostrado(destino), motivo));
    };
    if (platform::Transaction::active())
        throw falhou(QStringLiteral("há uma gravação em andamento"));

    QTemporaryFile temp(QDir(pasta).filePath(QStringLiteral("Backup Sistema Quorvanta XXXXXX.tmp")));
    if (!temp.open())
        throw falhou(temp.errorString());
    temp.close();
    {
        Conexao c;
        if (!abrirCrua(c, temp.fileName(), SQLITE_OPEN_READWRITE))
            throw falhou(QString::fromUtf8(sqlite3_errmsg(c.db)));
        // The online backup copies the pages under SQLite's own lock: a consistent copy while the
        // program keeps its connection.
        sqlite3_backup *b = sqlite3_backup_init(c.db, "main", platform::Database::handle(), "main");
        if (!b)
            throw falhou(QString::fromUtf8(sqlite3_errmsg(c.db)));
        const int passo = sqlite3_backup_step(b, -1);
        const int fim = sqlite3_backup_finish(b);
        if (passo != SQLITE_DONE || fim != SQLITE_OK)
            throw falhou(QString::fromUtf8(sqlite3_errstr(passo != SQLITE_DONE ? passo : fim)));
        bool ok = false;
        if (primeiro(c.db, "PRAGMA quick_check", &ok) != QLatin1String("ok") || !ok)
            throw falhou(QStringLiteral("a cópia não passou na verificação"));
    }
    QString motivo;
    if (!renomear(temp.fileName(), destino, &motivo))
        throw falhou(motivo);
    temp.setAutoRemove(false);
    return destino;
}

void RestaurarBackup(const QString &arquivo)
{
    const QString banco = DMQ->NomeArquivoBd;
    if (platform::Transaction::active() || QFileInfo::exists(banco + QStringLiteral("-journal")))
        throw ErroBackup(QStringLiteral("Não foi possível restaurar: o banco de dados \"%1\" tem uma gravação pendente.")
                             .arg(mostrado(banco)));

    // The chosen file is copied beside the database first: checked and swapped there, the
    // backup itself (perhaps on a removable disk) is never opened for writing.
    const QString copia = banco + QStringLiteral(".restaurar");
    {
        QFile origem(arquivo);
        QSaveFile alvo(copia);
        if (!origem.open(QIODevice::ReadOnly))
            throw ErroBackup(QStringLiteral("Não foi possível ler \"%1\": %2").arg(mostrado(arquivo), origem.errorString()));
        if (!alvo.open(QIODevice::WriteOnly))
            throw ErroBackup(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(mostrado(copia), alvo.errorString()));
        while (!origem.atEnd()) {
            const QByteArray bloco = origem.read(1 << 20);
            if (bloco.isEmpty() && origem.error() != QFileDevice::NoError)
                break;
            if (alvo.write(bloco) != bloco.size())
                break;
        }
        if (origem.error() != QFileDevice::NoError || !alvo.commit()) {
            const QString motivo = origem.error() != QFileDevice::NoError ? origem.errorString() : alvo.errorString();
            QFile::remove(copia);
            throw ErroBackup(QStringLiteral("Não foi possível copiar \"%1\": %2").arg(mostrado(arquivo), motivo));
        }
    }
    try {
        conferirBackup(copia);
    } catch (...) {
        QFile::remove(copia);
        throw;
    }

    const QString anterior = banco + QStringLiteral(".anterior");
    QFile::remove(anterior);
    DMQ->FecharBanco();
    QString motivo;
    if (!renomear(banco, anterior, &motivo)) {
        QFile::remove(copia);
        DMQ->AbrirBanco();
        throw ErroBackup(QStringLiteral("Não foi possível restaurar \"%1\": %2").arg(mostrado(banco), motivo));
    }
    try {
        if (!renomear(copia, banco, &motivo))
            throw platform::DbError(motivo);
        DMQ->AbrirBanco(); // upgrades an older backup
    } catch (const platform::DbError &e) {
        // Back to the file as it was, byte for byte.
        DMQ->FecharBanco();
        QFile::remove(banco);
        QFile::remove(copia);
        renomear(anterior, banco);
        DMQ->AbrirBanco();
        throw ErroBackup(QStringLiteral("Não foi possível restaurar o backup: %1").arg(e.message()));
    }
    QFile::remove(anterior);
}
