#include "data/UnDMQ.h"

#include "data/UnDmWeb.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"

TDMQ *DMQ = nullptr;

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

    clCorGridPar = QColor(209, 228, 248);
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

    QrConfig.close();
    platform::Database::open(NomeArquivoBd);
    AtualizarBanco();
    QrConfig.open();
}

QString TDMQ::getUFEstado(const QString &codEst)
{
    bool ok = false;
    const qlonglong code = codEst.trimmed().toLongLong(&ok);
    if (!ok)
        return QStringLiteral("NO");
    const QString uf = platform::scalar(QStringLiteral("SELECT uf_est FROM Estado WHERE cod_est = ?"), {code})
                           .toString()
                           .trimmed();
    return uf.isEmpty() ? QStringLiteral("NO") : uf;
}
