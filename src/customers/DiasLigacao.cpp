#include "customers/DiasLigacao.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/TrimBlanks.h"

#include <QSqlQuery>

#include <stdexcept>

using platform::exec;
using platform::scalar;

QString LigacoesDoDiaSql()
{
    // The schedule drives the join: a handful of rows, each turned into one sale day looked up
    // through IxVendaData as a half-open range (converted files store a time of day), then that
    // day's lines by their key. The day is bound once, in `h`. CROSS JOIN fixes that order, which
    // the planner would otherwise trade for a scan of DVENDA on small or unanalysed tables.
    return QStringLiteral("SELECT dl.dia AS dias, dl.desc_dia AS desc_dia, dl.NomePostal AS NomePostal,"
                          " (LENGTH(COALESCE(dl.NomePostal, '')) > 0) AS postal,"
                          " v.id_ven AS id_ven, substr(v.data, 1, 10) AS data, v.tipo AS tipo, tv.desc_tpv AS desc_tpv,"
                          " c.cod_cli AS cod_cli, c.nome AS nome, c.telefone AS telefone, c.fonepro AS fonepro,"
                          " c.celular AS celular, c.endereco AS endereco, c.bairro AS bairro, c.cep AS cep,"
                          " c.cidade AS cidade, c.uf AS uf,"
                          " d.COD_PRO AS COD_PRO, p.DESC_PRO AS DESC_PRO, d.QTD AS QTD, tp.cod_tpr AS cod_tpr,"
                          " tp.desc_tpr AS desc_tpr"
                          " FROM (SELECT ? AS hoje) h CROSS JOIN DiaLigacao dl"
                          " CROSS JOIN Venda v ON v.data >= date(h.hoje, printf('%+d days', -dl.dia))"
                          " AND v.data < date(h.hoje, printf('%+d days', 1 - dl.dia))"
                          " CROSS JOIN DVENDA d ON d.ID_VEN = v.id_ven"
                          " CROSS JOIN Produtos p ON p.Cod_pro = d.COD_PRO AND p.cod_tpr = dl.COD_TPR"
                          " JOIN TipoProduto tp ON tp.cod_tpr = p.cod_tpr"
                          " JOIN Cliente c ON c.cod_cli = v.cod_cli"
                          " JOIN TipoVenda tv ON tv.cod_tip = v.tipo");
}

QVariantList LigacoesDoDiaParametros(const QDate &dia) { return {platform::isoDate(dia)}; }

int ProximoDiaLigacao() { return scalar(QStringLiteral("SELECT COALESCE(MAX(dia), 0) + 1 FROM DiaLigacao")).toInt(); }

// A NULL NomePostal comes back as empty text, the same value SalvarDiaLigacao turns into NULL
// again.
std::optional<DiaLigacaoRow> LerDiaLigacao(int dia, int codTpr)
{
    QSqlQuery q = exec(QStringLiteral("SELECT desc_dia, NomePostal FROM DiaLigacao WHERE dia = ? AND COD_TPR = ?"),
                       {dia, codTpr});
    if (!q.next())
        return std::nullopt;
    return DiaLigacaoRow{dia, codTpr, platform::trimBlanks(q.value(0).toString()), q.value(1).toString()};
}

void SalvarDiaLigacao(const DiaLigacaoRow &row)
{
    const QString descricao = platform::trimBlanks(row.descricao);
    // Tested after trimming, so a description of blanks alone is refused too, before a transaction
    // is opened.
    if (descricao.isEmpty())
        throw std::invalid_argument("empty call-day description");
    const QVariant postal = row.postal.isEmpty() ? QVariant() : QVariant(row.postal);
    platform::Transaction t;
    // The pair dia and codTpr decides between change and insert, so saving under another day or
    // type writes a second row and leaves the first. The lookup sits inside the transaction,
    // together with the write that depends on it.
    if (LerDiaLigacao(row.dia, row.codTpr))
        exec(QStringLiteral("UPDATE DiaLigacao SET desc_dia = ?, NomePostal = ? WHERE dia = ? AND COD_TPR = ?"),
             {descricao, postal, row.dia, row.codTpr});
    else
        exec(QStringLiteral("INSERT INTO DiaLigacao (dia, COD_TPR, desc_dia, NomePostal) VALUES (?, ?, ?, ?)"),
             {row.dia, row.codTpr, descricao, postal});
    t.commit();
}

void ExcluirDiaLigacao(int dia, int codTpr)
{
    platform::Transaction t;
    exec(QStringLiteral("DELETE FROM DiaLigacao WHERE dia = ? AND COD_TPR = ?"), {dia, codTpr});
    t.commit();
}
