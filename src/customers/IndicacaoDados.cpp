/*
 * Looks up referrals, customers, cities and situations with plain SELECTs and hands the rows back
 * as value lists; nothing here writes to the database. Codes arrive as the text of form fields, so
 * they pass through platform::codeNumber before being bound to a query.
 */
#include "customers/IndicacaoDados.h"

#include "platform/Database.h"
#include "platform/Text.h"

#include <QSqlQuery>

using platform::exec;

namespace {

// Text that is no number becomes a null QVariant, which is bound as SQL NULL.
QVariant numero(const QString &texto)
{
    const auto n = platform::codeNumber(texto);
    return n ? QVariant(*n) : QVariant();
}

QList<QPair<QVariant, QString>> lista(const QString &sql)
{
    QList<QPair<QVariant, QString>> itens;
    QSqlQuery q = exec(sql);
    while (q.next())
        itens.append({q.value(0), q.value(1).toString()});
    return itens;
}

} // namespace

QString ConfereTelefoneSql()
{
    // IS, unlike =, never yields NULL: with a NULL ORDEM parameter, the customer's own referral
    // number 3 makes the bracket false and stays in the result, where = would give NULL and drop
    // it. UNION also merges identical rows.
    return QStringLiteral("SELECT c.nome AS NomeCli, i.NOME AS NomeIndicacao, i.OBS AS OBS"
                          " FROM INDICACAO i LEFT JOIN Cliente c ON c.cod_cli = i.COD_CLI"
                          " WHERE rtrim(i.TELEFONE) = ? AND NOT (i.COD_CLI IS ? AND i.ORDEM IS ?)"
                          " UNION"
                          " SELECT nome, indicadapor, 'Já é cliente' FROM Cliente WHERE rtrim(telefone) = ?"
                          " ORDER BY NomeCli COLLATE PTBR, NomeIndicacao COLLATE PTBR");
}

QList<OutraIndicacao> ConfereTelefone(const QString &telefone, const QString &codCli, const QString &ordem)
{
    QList<OutraIndicacao> achados;
    QSqlQuery q = exec(ConfereTelefoneSql(), {telefone, numero(codCli), numero(ordem), telefone});
    while (q.next())
        achados.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return achados;
}

QList<QPair<QVariant, QString>> ListaSituacoes()
{
    return lista(QStringLiteral("SELECT COD_SIT, DESC_SIT FROM Situacao ORDER BY COD_SIT"));
}

QList<QPair<QVariant, QString>> ListaCidades()
{
    return lista(QStringLiteral("SELECT cod_cid, Nome_cid FROM Cidade ORDER BY Nome_cid COLLATE PTBR, cod_cid"));
}

QList<QVariantList> ListaIndicacoes(const QString &codCli)
{
    const auto cod = platform::codeNumber(codCli);
    if (!cod)
        return {};
    return platform::rowsOf(QStringLiteral(
                                "SELECT ORDEM, NOME, TELEFONE, OBS FROM INDICACAO WHERE COD_CLI = ? ORDER BY ORDEM"),
                            {*cod});
}
