#include "data/UnDMQ.h"

#include "data/ArquivoBanco.h"
#include "data/UnDmWebPassos.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"
#include "platform/Text.h"

#include <QDir>

TDMQ *DMQ = nullptr;

atualizacao::Ambiente AmbienteAtualizacao(TDMQ *dm)
{
    atualizacao::Ambiente a;
    a.chaveTraducao = ChaveTraducao;
    if (dm) {
        a.config = &dm->QrConfig;
        a.atualizarPrecos = [dm] {
            atualizacao::atualizarPrecos(dm->getUFEstado(QString::number(dm->QrConfig.codEst())));
        };
    }
    return a;
}

TDMQ::TDMQ(QObject *parent) : QObject(parent) {}

TDMQ::~TDMQ()
{
    QrConfig.close();
    platform::Database::close();
    if (DMQ == this)
        DMQ = nullptr;
}

void TDMQ::DataModuleCreate()
{
    const QString folder = platform::AppPaths::programFolder();

    clCorGridPar = QColor(209, 228, 248); // 16311505, the light blue of the even grid rows
    AuxCaminhoWEB = QStringLiteral(QUORVANTA_DOWNLOAD_BASE);

    ArqIni.setFileName(folder + QStringLiteral("ArqIni.ini"));
    NomeArquivoBdPreco = ArqIni.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"),
                                           folder + QStringLiteral("Precos.qvd"));
    NomeArquivoBdPrecoInternet = ArqIni.readString(QStringLiteral("Arquivos"), QStringLiteral("PrecoInternet"),
                                                   AuxCaminhoWEB + QStringLiteral("AtualizaPreco.mdb"));
    // Written back so that both keys stand in the file after every start. A read-only folder
    // keeps the values in memory; the database open below reports the folder's problem.
    ArqIni.writeString(QStringLiteral("Arquivos"), QStringLiteral("PrecoLocal"), NomeArquivoBdPreco);
    ArqIni.writeString(QStringLiteral("Arquivos"), QStringLiteral("PrecoInternet"), NomeArquivoBdPrecoInternet);

    NomeArquivoBd = folder + QStringLiteral("QuorvRV.qvd");
    // A restore cut short by a crash or an older program may have left the database only under
    // its restore's names: one is put back before the open would report the file missing.
    AvisoInicio = RecuperarBanco(NomeArquivoBd);
    // Before the open: on Windows a link of an open file cannot be removed.
    LimparSobras(NomeArquivoBd, ArqIni.readString(QStringLiteral("backup"), QStringLiteral("destino"), QString()));
    AbrirBanco();
}

void TDMQ::AbrirBanco()
{
    QrConfig.close();
    platform::Database::open(NomeArquivoBd);
    const QString shown = QDir::toNativeSeparators(NomeArquivoBd);
    // The upgrade adds tables to whatever file it is given: a database of another program must
    // not be turned into ours.
    if (platform::scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'CONFIG' "
                                        "COLLATE NOCASE"))
            .toInt()
        == 0) {
        platform::Database::close();
        throw platform::DbError(
            QStringLiteral("O arquivo \"%1\" não é um banco de dados do Quorvanta (não tem a tabela CONFIG).")
                .arg(shown));
    }
    try {
        atualizacao::atualizarBanco(AmbienteAtualizacao(DMQ));
        QrConfig.open();
    } catch (const platform::DbError &e) {
        if (e.message().contains(shown))
            throw;
        platform::DbError named(QStringLiteral("Erro no banco de dados \"%1\": %2").arg(shown, e.message()), e.sql());
        named.code = e.code;
        throw named;
    }
}

void TDMQ::FecharBanco()
{
    QrConfig.close();
    platform::Database::close();
}

QString TDMQ::getUFEstado(const QString &codEst)
{
    const std::optional<qint64> code = platform::codeNumber(codEst);
    if (!code)
        return QStringLiteral("NO");
    const QString uf =
        platform::scalar(QStringLiteral("SELECT uf_est FROM Estado WHERE cod_est = ?"), {*code}).toString().trimmed();
    return uf.isEmpty() ? QStringLiteral("NO") : uf;
}
