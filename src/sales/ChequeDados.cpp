/*
 * Reads and writes the Cheque table and looks up the customer and bank that go with a cheque.
 * Customer codes typed by the user pass through one filter, which turns "00" and texts that are no
 * number into no customer before the name or the list is fetched. A cheque in hand is found by
 * bank, agency, account and number; the id it carries then decides whether saving inserts a row or
 * updates one. Saving and deleting each open a transaction and commit it as their last database
 * step.
 */
#include "sales/ChequeDados.h"

#include "customers/ClienteDados.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QSqlQuery>

using platform::Currency;
using platform::exec;
using platform::trimBlanks;

namespace financeiro {

namespace {

// The "00" test compares trimmed text and comes before the conversion, so " 00 " is no customer,
// while "0" or "000" goes on to codeNumber as any other code.
std::optional<qint64> cliente(const QString &codCli)
{
    if (trimBlanks(codCli) == SemCliente)
        return std::nullopt;
    return platform::codeNumber(codCli);
}

} // namespace

std::optional<QString> NomeClienteCheque(const QString &codCli)
{
    if (!cliente(codCli))
        return std::nullopt;
    return NomeDoCliente(codCli);
}

ChequesDoCliente ListaChequesDoCliente(const QString &codCli)
{
    ChequesDoCliente r;
    const std::optional<qint64> cod = cliente(codCli);
    if (!cod)
        return r;
    // "+Vencimento": a scan of the table and a sort of the customer's few rows; walking the due-date
    // index instead visits every cheque through it, five times slower.
    QSqlQuery q = exec(QStringLiteral(
                           "SELECT Cheque, Emissao, Vencimento, Valor, Banco, Agencia, Conta, id FROM Cheque "
                           "WHERE cod_cli = ? ORDER BY +Vencimento, id"),
                       {*cod});
    // Rows arrive by due date, so the newest cheque has to be tracked by id: with ids 7, 12, 9 the
    // account is taken from 7, replaced by 12's and left alone by 9. Starting at -1 lets the first
    // row set it.
    qint64 maisNovo = -1;
    while (q.next()) {
        if (const qint64 id = q.value(7).toLongLong(); id > maisNovo) {
            maisNovo = id;
            r.ultimaConta = ContaCheque{trimBlanks(q.value(4).toString()), trimBlanks(q.value(5).toString()),
                                        trimBlanks(q.value(6).toString())};
        }
        ChequeDaLista c{q.value(0).toString(),
                        platform::dateFromIso(q.value(1).toString()),
                        platform::dateFromIso(q.value(2).toString()),
                        Currency::fromVariant(q.value(3)),
                        q.value(4).toString(),
                        q.value(5).toString(),
                        q.value(6).toString()};
        // The sum is taken before the append, because the append moves c away. A NULL value stays
        // empty in the list instead of showing as zero.
        if (c.valor)
            r.total += *c.valor;
        r.cheques.append(std::move(c));
    }
    return r;
}

QString TextoTotal(Currency total) { return QStringLiteral("$ ") + total.toGroupedString(2); }

std::optional<Banco> BancoPorCodigo(const QString &texto)
{
    const std::optional<qint64> cod = platform::codeNumber(texto);
    if (!cod)
        return std::nullopt;
    QSqlQuery q = exec(QStringLiteral("SELECT COD_BAN, DESC_BAN FROM BANCO WHERE COD_BAN = ?"), {*cod});
    if (!q.next())
        return std::nullopt;
    return Banco{trimBlanks(platform::codeText(q.value(0))), q.value(1).toString()};
}

// The text is measured as given, blanks included. With lingua 0, "000123" passes and "123" is
// refused; with another lingua even an empty text passes.
bool NumeroChequeAceito(const QString &numero, int lingua) { return lingua != 0 || numero.size() == 6; }

// A null QDate sorts before a valid one: against a valid issue date a null due date gives false,
// and two null dates give true.
bool VencimentoAceito(const QDate &emissao, const QDate &vencimento) { return vencimento >= emissao; }

std::optional<Cheque> AcharCheque(const QString &banco, const QString &agencia, const QString &conta,
                                  const QString &numero)
{
    // The bank is a text column holding a number ("033" and "33" are one bank).
    const std::optional<qint64> nBanco = platform::codeNumber(banco);
    // SQLite casts an empty text to 0, so the second test keeps a cheque with a blank bank from
    // matching bank 0. In the other branch COALESCE lets a stored NULL match as a blank does.
    const QString condBanco = nBanco ? QStringLiteral("CAST(TRIM(Banco) AS INTEGER) = ? AND TRIM(Banco) <> ''")
                                     : QStringLiteral("COALESCE(TRIM(Banco), '') = ?");
    // Should several cheques share the identity, the lowest id is returned, so repeated searches
    // give the same row.
    QSqlQuery q = exec(QStringLiteral(
                           "SELECT id, cod_cli, Banco, Agencia, Conta, Cheque, Valor, Nome, Emissao, Vencimento "
                           "FROM Cheque WHERE Cheque = ? AND Agencia = ? AND Conta = ? AND ")
                           + condBanco + QStringLiteral(" ORDER BY id LIMIT 1"),
                       {trimBlanks(numero), trimBlanks(agencia), trimBlanks(conta),
                        // An empty text, never a null one: the driver sends a null QString as NULL, and
                        // a blank bank would then never match.
                        nBanco ? QVariant(*nBanco) : QVariant(QStringLiteral(""))});
    if (!q.next())
        return std::nullopt;
    Cheque c;
    c.id = q.value(0).toLongLong();
    // A NULL customer stays an empty optional, which keeps a cheque of nobody apart from one of
    // customer 0.
    if (!q.value(1).isNull())
        c.codCli = q.value(1).toLongLong();
    c.banco = q.value(2).toString();
    c.agencia = q.value(3).toString();
    c.conta = q.value(4).toString();
    c.numero = q.value(5).toString();
    c.valor = Currency::fromVariant(q.value(6));
    c.nome = q.value(7).toString();
    c.emissao = platform::dateFromIso(q.value(8).toString());
    c.vencimento = platform::dateFromIso(q.value(9).toString());
    return c;
}

// An empty value is written as NULL, not as zero. Agency, account and number are trimmed on insert
// because AcharCheque compares those columns as stored with trimmed input; storing them untrimmed
// would make the cheque impossible to find again.
qint64 SalvarCheque(const Cheque &c)
{
    const QVariant valor = c.valor ? c.valor->toVariant() : QVariant();
    platform::Transaction t;
    qint64 id = c.id;
    if (id == 0) {
        QSqlQuery q = exec(QStringLiteral(
                               "INSERT INTO Cheque (cod_cli, Banco, Agencia, Conta, Cheque, Valor, Nome, Emissao, "
                               "Vencimento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {c.codCli ? QVariant(*c.codCli) : QVariant(), trimBlanks(c.banco), trimBlanks(c.agencia),
                            trimBlanks(c.conta), trimBlanks(c.numero), valor, trimBlanks(c.nome),
                            platform::isoDateOrNull(c.emissao), platform::isoDateOrNull(c.vencimento)});
        id = q.lastInsertId().toLongLong();
    } else {
        exec(QStringLiteral("UPDATE Cheque SET Valor = ?, Nome = ?, Emissao = ?, Vencimento = ? WHERE id = ?"),
             {valor, trimBlanks(c.nome), platform::isoDateOrNull(c.emissao), platform::isoDateOrNull(c.vencimento),
              id});
    }
    t.commit();
    return id;
}

void ExcluirCheque(qint64 id)
{
    platform::Transaction t;
    exec(QStringLiteral("DELETE FROM Cheque WHERE id = ?"), {id});
    t.commit();
}

} // namespace financeiro
