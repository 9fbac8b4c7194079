/*
 * Keeps the income entries in the Movimento table and supplies the account and month lists that go
 * with them. An entry is found by account and day, and both reading and writing pass the day
 * through platform::isoDate, so the two sides agree on its text. Writes run inside a transaction
 * that is committed last.
 */
#include "sales/MovimentoDados.h"

#include "platform/Database.h"
#include "platform/DateText.h"

#include <QSqlQuery>

using platform::Currency;
using platform::exec;

namespace financeiro {

namespace {

// An empty optional becomes a null QVariant, bound as SQL NULL, so a blank amount stays distinct
// from an entered 0.
QVariant opcional(const std::optional<Currency> &v) { return v ? v->toVariant() : QVariant(); }

} // namespace

QList<Conta> ListaContas()
{
    QList<Conta> contas;
    QSqlQuery q = exec(QStringLiteral("SELECT cod_con, desc_con FROM Conta ORDER BY desc_con COLLATE PTBR, cod_con"));
    while (q.next())
        contas.append({q.value(0).toInt(), q.value(1).toString()});
    return contas;
}

QStringList ListaMeses()
{
    QStringList meses;
    QSqlQuery q = exec(QStringLiteral("SELECT nome_mes FROM Meses ORDER BY cod_mes"));
    while (q.next())
        meses.append(q.value(0).toString());
    return meses;
}

// Positions 0 to 11 become 1 to 12. The 0 made from -1 is turned back into -1 by PosicaoDoMes, so
// "no month" survives a round trip.
int MesDaPosicao(int posicao) { return posicao >= 0 ? posicao + 1 : 0; }

int PosicaoDoMes(int mes) { return mes >= 1 && mes <= 12 ? mes - 1 : -1; }

std::optional<Movimento> LerMovimento(int codCon, const QDate &data)
{
    QSqlQuery q = exec(QStringLiteral("SELECT mes, Ano, Valor, Pontos FROM Movimento WHERE cod_con = ? AND data = ?"),
                       {codCon, platform::isoDate(data)});
    if (!q.next())
        return std::nullopt;
    Movimento m;
    m.codCon = codCon;
    m.data = data;
    m.mes = q.value(0).toInt();
    // Without this test a NULL year would be read as year 0 instead of staying unset.
    if (!q.value(1).isNull())
        m.ano = q.value(1).toInt();
    m.valor = Currency::fromVariant(q.value(2));
    m.pontos = Currency::fromVariant(q.value(3));
    return m;
}

// The update uses codCon and data only to find the row, so they must still be the values the entry
// was loaded with.
void SalvarMovimento(const Movimento &m, bool novo)
{
    const QVariant ano = m.ano ? QVariant(*m.ano) : QVariant();
    platform::Transaction t;
    if (novo)
        exec(QStringLiteral("INSERT INTO Movimento (cod_con, data, mes, Ano, Valor, Pontos) VALUES (?, ?, ?, ?, ?, ?)"),
             {m.codCon, platform::isoDate(m.data), m.mes, ano, opcional(m.valor), opcional(m.pontos)});
    else
        exec(QStringLiteral(
                 "UPDATE Movimento SET mes = ?, Ano = ?, Valor = ?, Pontos = ? WHERE cod_con = ? AND data = ?"),
             {m.mes, ano, opcional(m.valor), opcional(m.pontos), m.codCon, platform::isoDate(m.data)});
    t.commit();
}

void ExcluirMovimento(int codCon, const QDate &data)
{
    platform::Transaction t;
    exec(QStringLiteral("DELETE FROM Movimento WHERE cod_con = ? AND data = ?"), {codCon, platform::isoDate(data)});
    t.commit();
}

} // namespace financeiro
