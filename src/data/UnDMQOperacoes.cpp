// The data module's shared operations on stock, names and customer credit.

#include "data/TextoMoeda.h"
#include "data/UnDMQ.h"

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QList>

#include <limits>
#include <stdexcept>

using platform::Currency;
using platform::exec;
using platform::scalar;
using platform::Transaction;

namespace {

// A code or quantity typed as text, read as a 32-bit integer; anything else gives nothing.
std::optional<int> inteiro(const QString &text)
{
    const std::optional<qint64> n = platform::codeNumber(text);
    // The range test must come before the cast: 3000000000 fits a qint64 but lies above
    // 2147483647, so it gives nothing instead of turning into another code.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

} // namespace

QString InicioValidadeQuorvaCash()
{
    // First day whose credits still count: with 30 days of validity on 31 March it gives 1 March.
    // GravaQuorvaCash writes data_qc through the same isoDate, so both sides of data_qc >= ? share
    // one format.
    return platform::isoDate(platform::Clock::today().addDays(-DMQ->QrConfig.diasValidadeQC()));
}

QString textoMoeda(Currency value)
{
    // Asking for four decimals puts a comma in the text, where the loop stops, so zeros of the
    // whole part survive: 12,5000 becomes 12,5 while 100,0000 shrinks to "100," and then to "100".
    QString s = value.toString(4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

namespace {

// The purchase credit a sale's credit-earning total gives; bands close below and open above,
// so every four-decimal amount falls in exactly one.
std::optional<Currency> creditoDaCompra(Currency total)
{
    // The tests run upward, so each needs only its upper bound: 99.9999 gives nothing, 100 gives
    // 10, 200 gives 25, and 300 or more gives 40.
    if (total < Currency::fromUnits(100))
        return std::nullopt;
    if (total < Currency::fromUnits(200))
        return Currency::fromUnits(10);
    if (total < Currency::fromUnits(300))
        return Currency::fromUnits(25);
    return Currency::fromUnits(40);
}

// Ignores date and amount used, so an expired or fully spent credit still blocks a second one for
// the same referral.
bool indicacaoJaCreditada(int codCli, int codIndicacao)
{
    return scalar(QStringLiteral("SELECT 1 FROM QuorvaCash WHERE cod_cli = ? AND CodIndicacao_qc = ? LIMIT 1"),
                  {codCli, codIndicacao})
        .isValid();
}

void moverEstoque(const QString &codPro, const QString &qtd, int sinal)
{
    const std::optional<int> produto = inteiro(codPro);
    if (!produto)
        return; // no product has such a code
    // Widened to 64 bits before the sign is applied, since negating -2147483648 would overflow an
    // int. An unreadable quantity counts as 0.
    const qint64 quantidade = static_cast<qint64>(inteiro(qtd).value_or(0)) * sinal;
    Transaction t;
    // The sum is done inside the UPDATE, so no stock figure read earlier can be written back
    // stale; a null stock starts from 0.
    exec(QStringLiteral("UPDATE Produtos SET estoque = COALESCE(estoque, 0) + ? WHERE Cod_pro = ?"),
         {quantidade, *produto});
    t.commit();
}

} // namespace

void TDMQ::BaixaEstoque(const QString &codPro, const QString &qtd) { moverEstoque(codPro, qtd, -1); }

void TDMQ::SomaEstoque(const QString &codPro, const QString &qtd) { moverEstoque(codPro, qtd, +1); }

QString TDMQ::getNomeCliente(const QString &codCli)
{
    const std::optional<int> cod = inteiro(codCli);
    if (!cod)
        return {};
    return scalar(QStringLiteral("SELECT nome FROM Cliente WHERE cod_cli = ?"), {*cod}).toString();
}

QString TDMQ::getNomeCidade(const QString &codCid)
{
    const QString code = platform::trimBlanks(codCid);
    if (code.isEmpty())
        return {};
    const std::optional<int> cod = inteiro(code);
    if (!cod)
        return {};
    return scalar(QStringLiteral("SELECT NOME_CID FROM CIDADE WHERE cod_cid = ?"), {*cod}).toString();
}

// Decides whether a credit is due and for how much, writing nothing. A nonzero codIndicacao means
// a referral, which keeps the valor passed in; zero means a purchase, whose valor is the sale's
// total and is replaced by its band's credit.
std::optional<PropostaQuorvaCash> TDMQ::PropoeQuorvaCash(const QString &codCli, const QString &codIndicacao,
                                                         Currency valor, const QString &obs)
{
    if (QrConfig.usarQC() == 0)
        return std::nullopt;
    const std::optional<int> cliente = inteiro(codCli);
    const std::optional<int> indicacao = inteiro(codIndicacao);
    if (!cliente || !indicacao)
        return std::nullopt; // such codes name no customer or referral
    PropostaQuorvaCash p{codCli, codIndicacao, valor, obs};
    if (*indicacao != 0) {
        // Spares the user a question about a referral already credited; GravaQuorvaCash repeats
        // the test because a credit may be recorded while the box is open.
        if (indicacaoJaCreditada(*cliente, *indicacao))
            return std::nullopt;
    } else {
        const std::optional<Currency> credito = creditoDaCompra(valor);
        if (!credito)
            return std::nullopt;
        p.valor = *credito;
    }
    return p;
}

bool TDMQ::PerguntaQuorvaCash(PropostaQuorvaCash &proposta)
{
    // The box waits for the user, and an open transaction would last as long as the wait.
    if (Transaction::active())
        throw std::logic_error("PerguntaQuorvaCash: input box asked inside a transaction");
    const QString resposta = platform::dialogs().inputBox(QStringLiteral("QuorvaCash"),
                                                          QStringLiteral("Valor: ") + proposta.obs + QLatin1Char('?'),
                                                          textoMoeda(proposta.valor));
    // An unreadable answer becomes zero and, like zero or a negative amount, counts as a refusal
    // that leaves proposta unchanged.
    const Currency valor = Currency::parse(resposta).value_or(Currency());
    if (valor <= Currency())
        return false;
    proposta.valor = valor;
    return true;
}

bool TDMQ::GravaQuorvaCash(const PropostaQuorvaCash &proposta)
{
    const std::optional<int> cliente = inteiro(proposta.codCli);
    const std::optional<int> indicacao = inteiro(proposta.codIndicacao);
    if (!cliente || !indicacao || proposta.valor <= Currency())
        return false;
    Transaction t;
    // Checked again under the write lock: a referral earns one credit, however it was asked.
    if (*indicacao != 0 && indicacaoJaCreditada(*cliente, *indicacao))
        return false;
    exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc, ObsOrigem)"
                        " VALUES (?, ?, ?, ?, 0, ?)"),
         {*cliente, *indicacao, proposta.valor.toVariant(), platform::isoDate(platform::Clock::today()), proposta.obs});
    t.commit();
    return true;
}

// Runs the three stages in order, each only if the one before succeeded. Call it outside a
// transaction, because PerguntaQuorvaCash refuses to ask inside one.
void TDMQ::CriarQuorvaCash(const QString &codCli, const QString &codIndicacao, Currency valor, const QString &obs)
{
    std::optional<PropostaQuorvaCash> p = PropoeQuorvaCash(codCli, codIndicacao, valor, obs);
    if (p && PerguntaQuorvaCash(*p))
        GravaQuorvaCash(*p);
}

Currency TDMQ::getTotalQuorvaCash(const QString &codCli)
{
    const std::optional<int> cliente = inteiro(codCli);
    if (!cliente)
        return {};
    // SUM over no rows is NULL, which fromVariantOrZero turns into zero, so a customer without
    // valid credits totals 0.
    return Currency::fromVariantOrZero(
        scalar(QStringLiteral("SELECT SUM(COALESCE(valor_qc, 0) - COALESCE(valorUsado_qc, 0)) FROM QuorvaCash"
                              " WHERE cod_cli = ? AND data_qc >= ?"),
               {*cliente, InicioValidadeQuorvaCash()}));
}

// Spends valor from the customer's valid credits, oldest first. With credits of 10 and 25 and a
// valor of 30, the first is used up, 20 remains, and the second ends with 20 used and 5 free.
void TDMQ::setQuorvaCash(const QString &codCli, const QString &dia, Currency valor)
{
    const std::optional<int> cliente = inteiro(codCli);
    if (!cliente || valor <= Currency())
        return;

    struct Credito {
        qint64 id;
        Currency valor;
        Currency usado;
        QString destino;
    };
    Transaction t;
    QList<Credito> creditos;
    {
        // The rows are read into the list before the first UPDATE, so the query is finished when
        // its own table changes.
        QSqlQuery q = exec(QStringLiteral("SELECT Id, valor_qc, valorUsado_qc, ObsDestino FROM QuorvaCash"
                                          " WHERE cod_cli = ? AND data_qc >= ?"
                                          " AND COALESCE(valor_qc, 0) - COALESCE(valorUsado_qc, 0) > 0"
                                          " ORDER BY data_qc, Id"),
                           {*cliente, InicioValidadeQuorvaCash()});
        while (q.next())
            creditos.append({q.value(0).toLongLong(), Currency::fromVariantOrZero(q.value(1)),
                             Currency::fromVariantOrZero(q.value(2)), q.value(3).toString()});
    }

    Currency resto = valor;
    for (const Credito &c : std::as_const(creditos)) {
        const Currency disponivel = c.valor - c.usado;
        Currency usado;
        if (resto <= disponivel) {
            usado = c.usado + resto;
            resto = Currency();
        } else {
            resto -= disponivel;
            usado = c.valor;
        }
        const QString destino = platform::trimBlanks(c.destino).isEmpty()
                                    ? QStringLiteral("Dia :") + dia
                                    : c.destino + QStringLiteral(" + Dia :") + dia;
        exec(QStringLiteral("UPDATE QuorvaCash SET valorUsado_qc = ?, ObsDestino = ? WHERE Id = ?"),
             {usado.toVariant(), destino, c.id});
        // Without this stop, later credits would gain a day in ObsDestino though nothing was taken
        // from them.
        if (resto.isZero())
            break;
    }
    t.commit();
}

Currency TDMQ::getTotalExterno(const QString &idVen)
{
    const std::optional<int> venda = inteiro(idVen);
    if (!venda)
        return {};
    // Sums only the sale's lines whose product has cod_tpr 2; a sale with none gives NULL, read as
    // zero.
    return Currency::fromVariantOrZero(
        scalar(QStringLiteral("SELECT SUM(d.Venda) FROM DVENDA d JOIN Produtos p ON p.Cod_pro = d.COD_PRO"
                              " WHERE d.ID_VEN = ? AND p.cod_tpr = 2"),
               {*venda}));
}
