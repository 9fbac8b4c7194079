/*
 * Runs the SQL behind the expense screens on AdmFinanceira and its lookup tables Historico, Origem
 * and GrupoHis. Reads copy each row into a plain struct; writes bind the struct's fields as
 * parameters inside a Transaction that is committed last. A zero id makes a save insert and
 * another id makes it update, so a caller must keep the returned id to edit the same row again.
 * Dates travel as ISO text in both directions.
 */
#include "sales/DespesaDados.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlQuery>

using platform::Currency;
using platform::exec;

namespace financeiro {

namespace {

// Reads by position: the SQL passed in must select the code first and the text second.
QList<Item> lista(const QString &sql)
{
    QList<Item> itens;
    QSqlQuery q = exec(sql);
    while (q.next())
        itens.append({q.value(0).toInt(), q.value(1).toString()});
    return itens;
}

// An empty optional turns into an invalid QVariant, which Qt SQL binds as NULL instead of storing
// code 0.
QVariant opcional(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }

} // namespace

QList<Item> ListaHistoricos()
{
    return lista(QStringLiteral("SELECT COD_HIS, DESC_HIS FROM Historico ORDER BY DESC_HIS COLLATE PTBR, COD_HIS"));
}

QList<Item> ListaOrigens()
{
    return lista(QStringLiteral("SELECT COD_ORI, DESC_ORI FROM Origem ORDER BY DESC_ORI COLLATE PTBR, COD_ORI"));
}

QList<Item> ListaGrupos()
{
    return lista(QStringLiteral("SELECT COD_GRU, DESC_GRU FROM GrupoHis ORDER BY DESC_GRU COLLATE PTBR, COD_GRU"));
}

QList<DespesaDoDia> DespesasDoDia(const QDate &dia)
{
    QList<DespesaDoDia> linhas;
    // The inner joins leave out an expense whose description or origin is NULL; LerDespesa still
    // reads such a row by its id.
    QSqlQuery q = exec(QStringLiteral("SELECT a.id_adm, a.Valor, a.data, h.DESC_HIS, o.DESC_ORI "
                                      "FROM AdmFinanceira a "
                                      "JOIN Historico h ON h.COD_HIS = a.cod_his "
                                      "JOIN Origem o ON o.COD_ORI = a.COD_ORI "
                                      "WHERE a.data = ? ORDER BY a.id_adm DESC"),
                       {platform::isoDate(dia)});
    while (q.next())
        linhas.append({q.value(0).toLongLong(), Currency::fromVariant(q.value(1)),
                       platform::dateFromIso(q.value(2).toString()), q.value(3).toString(), q.value(4).toString()});
    return linhas;
}

std::optional<Despesa> LerDespesa(qint64 id)
{
    QSqlQuery q = exec(QStringLiteral("SELECT cod_his, COD_ORI, data, Valor FROM AdmFinanceira WHERE id_adm = ?"),
                       {id});
    if (!q.next())
        return std::nullopt;
    Despesa d;
    d.id = id;
    // toInt() would turn NULL into 0, so the test keeps "no code" empty and a later save writes
    // NULL back.
    if (!q.value(0).isNull())
        d.codHis = q.value(0).toInt();
    if (!q.value(1).isNull())
        d.codOri = q.value(1).toInt();
    d.data = platform::dateFromIso(q.value(2).toString());
    d.valor = Currency::fromVariant(q.value(3));
    return d;
}

qint64 SalvarDespesa(const Despesa &d)
{
    const QVariant valor = d.valor ? d.valor->toVariant() : QVariant();
    platform::Transaction t;
    qint64 id = d.id;
    if (id == 0) {
        QSqlQuery q =
            exec(QStringLiteral("INSERT INTO AdmFinanceira (COD_ORI, cod_his, data, Valor) VALUES (?, ?, ?, ?)"),
                 {opcional(d.codOri), opcional(d.codHis), platform::isoDate(d.data), valor});
        // The insert does not name id_adm, so the new id is taken from the query that ran it.
        id = q.lastInsertId().toLongLong();
    } else {
        exec(QStringLiteral("UPDATE AdmFinanceira SET COD_ORI = ?, cod_his = ?, data = ?, Valor = ? WHERE id_adm = ?"),
             {opcional(d.codOri), opcional(d.codHis), platform::isoDate(d.data), valor, id});
    }
    t.commit();
    return id;
}

void ExcluirDespesa(qint64 id)
{
    platform::Transaction t;
    exec(QStringLiteral("DELETE FROM AdmFinanceira WHERE id_adm = ?"), {id});
    t.commit();
}

} // namespace financeiro
