#include "app/BackupDados.h"

#include "data/ArquivoBanco.h"
#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ErrorText.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <optional>

namespace {

QString mostrado(const QString &path) { return QDir::toNativeSeparators(path); }

const QString kNaoEBackup = QStringLiteral("O arquivo escolhido não é um backup deste sistema.");

// The restored copy must be a whole database of this system, at a version this program knows.
void conferirBackup(const QString &copia)
{
    BancoCru c;
    if (!c.abrir(copia, SQLITE_OPEN_READONLY))
        throw ErroBackup(kNaoEBackup);
    bool ok = false;
    if (c.primeiro("PRAGMA integrity_check", &ok) != QLatin1String("ok") || !ok)
        throw ErroBackup(kNaoEBackup);
    if (c.primeiro("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'CONFIG' COLLATE NOCASE")
        != QLatin1String("1"))
        throw ErroBackup(kNaoEBackup);
    bool temVersao = false;
    const QString versao = c.primeiro("SELECT Atualizacao FROM CONFIG LIMIT 1", &temVersao);
    // A file from before the version column reads as version 0.
    if (temVersao && versao.toLongLong() > VersaoAtualBanco)
        throw ErroBackup(QStringLiteral("O backup é de uma versão mais nova do programa."));
}

} // namespace

QString NomeBackup(const QString &pasta, const QDate &dia)
{
    return QDir(pasta).filePath(
        QStringLiteral("Backup Sistema Quorvanta %1_%2_%3.bak").arg(dia.year()).arg(dia.month()).arg(dia.day()));
}

QString SalvarBackup(const QString &pasta)
{
    QString destino = NomeBackup(pasta, platform::Clock::today());
    const auto falhou = [&](const QString &motivo) {
        return ErroBackup(QStringLiteral("Não foi possível salvar o backup em \"%1\": %2")
                              .arg(mostrado(destino), platform::inPortuguese(motivo)));
    };
    if (platform::Transaction::active())
        throw falhou(QStringLiteral("há uma gravação em andamento"));
    LimparSobras(DMQ->NomeArquivoBd, pasta);

    QTemporaryFile temp(QDir(pasta).filePath(QStringLiteral("Backup Sistema Quorvanta XXXXXX.tmp")));
    if (!temp.open())
        throw falhou(temp.errorString());
    temp.close();
    {
        BancoCru c;
        if (!c.abrir(temp.fileName(), SQLITE_OPEN_READWRITE))
            throw falhou(QString::fromUtf8(sqlite3_errmsg(c.db())));
        // The online backup copies the pages under SQLite's own lock: a consistent copy while the
        // program keeps its connection.
        sqlite3_backup *b = sqlite3_backup_init(c.db(), "main", platform::Database::handle(), "main");
        if (!b)
            throw falhou(QString::fromUtf8(sqlite3_errmsg(c.db())));
        const int passo = sqlite3_backup_step(b, -1);
        const int fim = sqlite3_backup_finish(b);
        if (passo != SQLITE_DONE || fim != SQLITE_OK)
            throw falhou(QString::fromUtf8(sqlite3_errstr(passo != SQLITE_DONE ? passo : fim)));
        bool ok = false;
        if (c.primeiro("PRAGMA quick_check", &ok) != QLatin1String("ok") || !ok)
            throw falhou(QStringLiteral("a cópia não passou na verificação"));
    }
    QString motivo;
    if (!RenomearSobre(temp.fileName(), destino, &motivo))
        throw falhou(motivo);
    temp.setAutoRemove(false);
    return destino;
}

namespace {

std::optional<PassoRestauracao> g_pararApos;

void passo(PassoRestauracao feito)
{
    if (g_pararApos == feito) {
        g_pararApos.reset();
        throw RestauracaoTesting::Parada{};
    }
}

// Before a byte is copied: a file that does not start as a database, or whose length no
// database has (whole pages of at least 512 bytes), is refused at once, however large.
void conferirCabecalho(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBackup(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                             .arg(mostrado(arquivo), platform::inPortuguese(f.errorString())));
    static const QByteArray cabecalho("SQLite format 3\0", 16);
    const qint64 tamanho = f.size();
    if (tamanho < 512 || tamanho % 512 != 0 || f.read(16) != cabecalho)
        throw ErroBackup(kNaoEBackup);
}

} // namespace

void RestaurarBackup(const QString &arquivo)
{
    const QString banco = DMQ->NomeArquivoBd;
    if (platform::Transaction::active() || QFileInfo::exists(banco + QStringLiteral("-journal")))
        throw ErroBackup(
            QStringLiteral("Não foi possível restaurar: o banco de dados \"%1\" tem uma gravação pendente.")
                .arg(mostrado(banco)));
    LimparSobras(banco, DMQ->ArqIni.readString(QStringLiteral("backup"), QStringLiteral("destino"), QString()));
    conferirCabecalho(arquivo);

    // The chosen file is copied beside the database first: checked and swapped there, the
    // backup itself (perhaps on a removable disk) is never opened for writing.
    const QString copia = ArquivoRestaurar(banco);
    QString motivo;
    if (!platform::copyWholeFile(arquivo, copia, &motivo))
        throw ErroBackup(motivo);
    passo(PassoRestauracao::Copiado);
    try {
        conferirBackup(copia);
    } catch (const ErroBackup &) {
        QFile::remove(copia);
        throw;
    }
    passo(PassoRestauracao::Conferido);

    // From here the database's name always holds a whole file: the current one, kept as
    // ".anterior" too, until one replacing rename puts the restored one in its place.
    const QString anterior = ArquivoAnterior(banco);
    QFile::remove(anterior);
    DMQ->FecharBanco();
    if (!GuardarComo(banco, anterior, &motivo)) {
        QFile::remove(anterior);
        QFile::remove(copia);
        DMQ->AbrirBanco();
        throw ErroBackup(motivo);
    }
    passo(PassoRestauracao::AnteriorGuardado);
    if (!RenomearSobre(copia, banco, &motivo)) {
        QFile::remove(anterior);
        QFile::remove(copia);
        DMQ->AbrirBanco();
        throw ErroBackup(QStringLiteral("Não foi possível restaurar \"%1\": %2.").arg(mostrado(banco), motivo));
    }
    passo(PassoRestauracao::Substituido);
    try {
        DMQ->AbrirBanco(); // upgrades an older backup
    } catch (const platform::DbError &e) {
        // Back to the file as it was, byte for byte, in one step again. A journal left by the
        // restored file must never be played onto the old one.
        DMQ->FecharBanco();
        QFile::remove(banco + QStringLiteral("-journal"));
        RenomearSobre(anterior, banco);
        DMQ->AbrirBanco();
        throw ErroBackup(QStringLiteral("Não foi possível restaurar o backup: %1").arg(e.message()));
    }
    passo(PassoRestauracao::Aberto);
    QFile::remove(anterior);
}

namespace RestauracaoTesting {
void pararApos(PassoRestauracao feito) { g_pararApos = feito; }
void reset() { g_pararApos.reset(); }
} // namespace RestauracaoTesting
