/*
 * Keeps the slips of the DOC table, from numbering and creation through editing to the rows of the
 * print. GerarDOC repeats the checks of ProblemaGeracao and inserts one row per instalment, taking
 * ids from MaxIdDOC and numbers from NumerosLivres. ListaDOC and LerDOC share one column list and
 * lerLinha, and SalvarDetalhe writes an edited row back. DadosImpressao joins open slips with
 * account and customer and adds the bar code texts. VALORCOB_DOC is stored with the addition
 * included, so code that shows or saves the base amount has to convert it.
 */
#include "sales/DocDados.h"

#include "data/RotData.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "sales/UnCodigoBarras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

using platform::Currency;
using platform::exec;
using platform::scalar;
using platform::Transaction;

namespace doc {

namespace {

// The bar code's ten digits of cents: 100.000.000,00 and above cannot be carried.
const Currency LimiteValor = Currency::fromUnits(100000000);
// An exclusive bound: ProblemaGeracao refuses exactly 3,00 and lets 3,01 through.
const Currency ValorMinimo = Currency::fromUnits(3);

// NULL and text that codeNumber cannot read both come out as an empty optional, so callers need
// just one test.
std::optional<qint64> numero(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return platform::codeNumber(v.toString());
}

// Trailing blanks go, as the slip prints the customer's address and city.
QString semBrancosFinais(const QString &text)
{
    // Cuts every trailing character up to U+0020, so tabs and line breaks go as well as spaces.
    // Leading blanks stay, and a text of blanks alone becomes empty.
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.left(e);
}

// A code that is not a number counts as an unknown customer and runs no query. GerarDOC relies on
// this when it later dereferences codeNumber for the same text.
bool clienteExiste(const QString &codCli)
{
    const auto cod = platform::codeNumber(codCli);
    return cod && scalar(QStringLiteral("SELECT 1 FROM Cliente WHERE cod_cli = ?"), {*cod}).isValid();
}

// The free nosso números from a start, reading the used ones from there up once, in order
// (one probe per number scanned the whole table each time).
class NumerosLivres {
public:
    // DISTINCT and the ascending order are both needed: proximo passes over the list once and
    // steps one entry for each number it raises. A repeated value would stop it early on a number
    // already taken.
    explicit NumerosLivres(qint64 inicio)
    {
        QSqlQuery q = exec(QStringLiteral("SELECT DISTINCT NOSSONRO_DOC FROM DOC WHERE NOSSONRO_DOC >= ? "
                                          "ORDER BY NOSSONRO_DOC"),
                           {inicio});
        while (q.next())
            m_usados.append(q.value(0).toLongLong());
    }
    // The first number from `n` up that is not used.
    qint64 proximo(qint64 n)
    {
        // The position only moves forward, so successive calls must not pass a smaller number.
        // With 5, 6 and 8 used and a start of 5, the first call steps over 5 and 6 and gives 7; a
        // next call with 8 gives 9.
        while (m_pos < m_usados.size() && m_usados.at(m_pos) < n)
            ++m_pos;
        while (m_pos < m_usados.size() && m_usados.at(m_pos) == n) {
            ++n;
            ++m_pos;
        }
        return n;
    }

private:
    QList<qint64> m_usados;
    qsizetype m_pos = 0;
};

// The indexes follow the column order of ColunasLinha; a column added or moved there must be
// changed here too.
LinhaDOC lerLinha(const QSqlQuery &q)
{
    LinhaDOC l;
    l.id = q.value(0).toLongLong();
    l.situacao = q.value(1).toString();
    l.emissao = platform::dateFromIso(q.value(2).toString());
    l.vencimento = platform::dateFromIso(q.value(3).toString());
    l.pagamento = platform::dateFromIso(q.value(4).toString());
    l.valorCobrado = Currency::fromVariantOrZero(q.value(5));
    l.acrescimo = Currency::fromVariantOrZero(q.value(6));
    l.valorPago = Currency::fromVariantOrZero(q.value(7));
    l.nossoNumero = numero(q.value(8));
    l.parcela = numero(q.value(9));
    l.parcelas = numero(q.value(10));
    l.observacao = q.value(11).toString();
    return l;
}

const QString ColunasLinha = QStringLiteral(
    "SELECT ID_DOC, COD_SDC, DTEMISS_DOC, DT_DOC, DTPAG_DOC, VALORCOB_DOC, ACRESC_DOC, VALORPAG_DOC, "
    "NOSSONRO_DOC, PARCELA_DOC, PARCELAS_DOC, DESC_DOC FROM DOC ");

// Compares with '0' and '9' directly because QChar::isDigit would also accept digits of other
// scripts. DadosImpressao uses the result to decide whether code and line are printed.
bool codigoValido(const QString &codigo)
{
    if (codigo.size() != 44)
        return false;
    for (const QChar c : codigo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QVariant NumeroOuNulo(const std::optional<qint64> &n) { return n ? QVariant::fromValue<qlonglong>(*n) : QVariant(); }

void Aviso(const QString &texto)
{
    platform::dialogs().message(platform::MessageKind::Warning, QStringLiteral("Aviso"), texto);
}

// The text is kept as a QString beside the base class's std::string, so message() returns it
// without converting back.
ErroDOC::ErroDOC(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

ContaCorrente LerContaCorrente()
{
    ContaCorrente c;
    QSqlQuery q = exec(QStringLiteral("SELECT COD_BAN, NROAGENCIA_CON, DVNROAGENCIA_CON, NROCONTA_CON, "
                                      "DVNROCONTA_CON, ACRESCIMO_CON FROM CONTADOC WHERE COD_CON = ?"),
                       {ContaDOC});
    // Leaves the struct's defaults in place, with `existe` still false.
    if (!q.next())
        return c;
    c.existe = true;
    // A NULL bank reads as 0, which matches neither bank constant, so GerarDOC would give such
    // slips no number.
    c.banco = static_cast<int>(numero(q.value(0)).value_or(0));
    c.agencia = platform::codeNumber(q.value(1).toString()).value_or(0);
    c.agenciaDV = platform::trimBlanks(q.value(2).toString());
    c.conta = platform::codeNumber(q.value(3).toString()).value_or(0);
    c.contaDV = platform::trimBlanks(q.value(4).toString());
    c.acrescimo = Currency::fromVariantOrZero(q.value(5));
    return c;
}

// The result is a number, so a year's leading zero is lost: 2005 gives 5 * 10 + 2 = 52.
int PrefixoSicredi(const QDate &hoje) { return (hoje.year() % 100) * 10 + 2; }

qint64 MaxIdDOC() { return scalar(QStringLiteral("SELECT COALESCE(MAX(ID_DOC), 0) FROM DOC")).toLongLong(); }

qint64 MaxNN(int banco)
{
    // The prefix changes with the year, so for this bank the highest number falls back to 0 until
    // the year's first slip is written.
    if (banco == BancoSicredi)
        return scalar(QStringLiteral("SELECT COALESCE(MAX(NOSSONRO_DOC), 0) FROM DOC WHERE PREFNOSSONRO_DOC = ?"),
                      {PrefixoSicredi(platform::Clock::today())})
            .toLongLong();
    return scalar(QStringLiteral("SELECT COALESCE(MAX(NOSSONRO_DOC), 0) FROM DOC")).toLongLong();
}

qint64 ProximoDOC(qint64 inicio) { return NumerosLivres(inicio).proximo(inicio); }

QString ProblemaGeracao(const PedidoGeracao &pedido)
{
    // The first failing check decides the message, and the customer query runs only when amount
    // and date have passed.
    if (pedido.total <= ValorMinimo)
        return QStringLiteral("Para gerar DOC o valor deve ser maior que $ 3,00.");
    if (pedido.total >= LimiteValor)
        return QStringLiteral("O valor digitado não é válido.");
    if (!pedido.primeiroVencimento.isValid())
        return QStringLiteral("Informe a data da 1ª parcela.");
    if (!clienteExiste(pedido.codCli))
        return QStringLiteral("Código Não Cadastrado");
    return {};
}

ResultadoGeracao GerarDOC(const PedidoGeracao &pedido)
{
    // Checked here as well as by the form, because the dereference of codeNumber further down is
    // valid only for a customer that was found.
    const QString problema = ProblemaGeracao(pedido);
    if (!problema.isEmpty())
        throw ErroDOC(problema);
    ResultadoGeracao r;
    r.proximoNossoNumero = pedido.nossoNumeroInicial;
    // Returns before a transaction is opened, with no ids and the starting number unchanged.
    if (pedido.parcelas < 1)
        return r;
    const QDate hoje = platform::Clock::today();
    const qint64 codCli = *platform::codeNumber(pedido.codCli);
    // With a bank other than these two, prefix, nosso número and its check digit are all stored as
    // NULL.
    const bool numerado = pedido.banco == BancoBrasil || pedido.banco == BancoSicredi;
    const QVariant prefixo = pedido.banco == BancoBrasil    ? QVariant(1)
                             : pedido.banco == BancoSicredi ? QVariant(PrefixoSicredi(hoje))
                                                            : QVariant();
    Transaction t;
    // The INSERT names ID_DOC itself, so the ids are counted up by hand from the highest one
    // present.
    qint64 id = MaxIdDOC();
    NumerosLivres livres(pedido.nossoNumeroInicial);
    qint64 nn = pedido.nossoNumeroInicial;
    QDate vencimento = pedido.primeiroVencimento;
    QList<qint64> ids;
    for (int i = 1; i <= pedido.parcelas; ++i) {
        ++id;
        QVariant nossoNumero;
        if (numerado) {
            // Numbers already taken are stepped over, so a run may have gaps. Starting at 10 with
            // 11 in use, three instalments get 10, 12 and 13, and 14 is returned as the next
            // number.
            nn = livres.proximo(nn);
            nossoNumero = QVariant::fromValue<qlonglong>(nn);
        }
        // Each instalment carries the whole `total`, not a share of it: 100,00 over three
        // instalments writes three slips of 100,00. They start open ('A'), with no payment date
        // and 0 paid.
        exec(QStringLiteral("INSERT INTO DOC (ID_DOC, DESC_DOC, COD_CON, COD_CLI, COD_SDC, DTEMISS_DOC, DT_DOC, "
                            "DTPAG_DOC, VALORCOB_DOC, VALORPAG_DOC, ACRESC_DOC, PREFNOSSONRO_DOC, NOSSONRO_DOC, "
                            "DVNOSSONRO_DOC, PARCELA_DOC, PARCELAS_DOC) "
                            "VALUES (?, '', ?, ?, 'A', ?, ?, NULL, ?, 0, ?, ?, ?, ?, ?, ?)"),
             {id, ContaDOC, codCli, platform::isoDate(hoje), platform::isoDate(vencimento), pedido.total.toVariant(),
              pedido.acrescimo.toVariant(), prefixo, nossoNumero, numerado ? QVariant(QStringLiteral("0")) : QVariant(),
              i, pedido.parcelas});
        ids.append(id);
        // Each month is added to the previous, already clamped date (31/01, 29/02, 29/03).
        vencimento = SomaMeses(vencimento, 1);
        ++nn;
    }
    // Reached only after the last insert; an exception in the loop leaves the function without
    // committing.
    t.commit();
    r.ids = ids;
    r.proximoNossoNumero = nn;
    return r;
}

QList<LinhaDOC> ListaDOC(const QString &codCli)
{
    QList<LinhaDOC> lista;
    const auto cod = platform::codeNumber(codCli);
    // An unreadable customer code gives an empty list, not an error.
    if (!cod)
        return lista;
    QSqlQuery q = exec(ColunasLinha + QStringLiteral("WHERE COD_CLI = ? ORDER BY DT_DOC, ID_DOC"), {*cod});
    while (q.next())
        lista.append(lerLinha(q));
    return lista;
}

std::optional<LinhaDOC> LerDOC(qint64 id)
{
    QSqlQuery q = exec(ColunasLinha + QStringLiteral("WHERE ID_DOC = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return lerLinha(q);
}

QList<qint64> IdsAVencer(const QList<LinhaDOC> &lista, int inicio, const QDate &hoje)
{
    QList<qint64> ids;
    // A negative start is raised to 0, and a start past the end gives no ids.
    for (qsizetype i = std::max(0, inicio); i < lista.size(); ++i) {
        const LinhaDOC &l = lista.at(i);
        // A slip due today is still taken, while one without a due date is not.
        if (l.situacao == QLatin1String("A") && l.vencimento.isValid() && l.vencimento >= hoje)
            ids.append(l.id);
    }
    return ids;
}

QString JuntarIds(const QList<qint64> &ids)
{
    QStringList textos;
    for (qint64 id : ids)
        textos.append(QString::number(id));
    return textos.join(QStringLiteral(", "));
}

void AplicarPagamento(LinhaDOC &detalhe)
{
    // Only an open slip changes; any other situation stays as it is, whatever amount was paid.
    if (detalhe.valorPago > Currency() && detalhe.situacao == QLatin1String("A"))
        detalhe.situacao = QStringLiteral("P");
}

void SalvarDetalhe(const LinhaDOC &detalhe, const std::optional<qint64> &nossoNumeroAnterior)
{
    // Works on a copy, so the caller's row keeps its values. AplicarPagamento runs again here
    // because the stored situation must be right even if the caller did not run it; a second run
    // changes nothing.
    LinhaDOC d = detalhe;
    AplicarPagamento(d);
    if (d.valorPago > Currency() && !d.pagamento.isValid())
        throw ErroDOC(QStringLiteral("Informe a Data do Pagamento."));
    // The number lookup and the update share this transaction, and every refusal below throws
    // before the commit.
    Transaction t;
    // Two slips with one number could not be told apart once the bank reports one paid.
    if (d.nossoNumero && d.nossoNumero != nossoNumeroAnterior
        && scalar(QStringLiteral("SELECT 1 FROM DOC WHERE NOSSONRO_DOC = ? AND ID_DOC <> ?"), {*d.nossoNumero, d.id})
               .isValid())
        throw ErroDOC(QStringLiteral("Este Nosso Número já pertence a outro DOC."));
    // VALORCOB_DOC gets base plus addition: 100,00 with 5,00 is stored as 105,00. A row from
    // LerDOC already holds 105,00, so the caller must take the addition off first, or it would be
    // counted twice.
    QSqlQuery q = exec(QStringLiteral("UPDATE DOC SET COD_SDC = ?, NOSSONRO_DOC = ?, DT_DOC = ?, VALORCOB_DOC = ?, "
                                      "ACRESC_DOC = ?, DTPAG_DOC = ?, VALORPAG_DOC = ?, PARCELA_DOC = ?, "
                                      "PARCELAS_DOC = ?, DESC_DOC = ? WHERE ID_DOC = ?"),
                       {d.situacao, NumeroOuNulo(d.nossoNumero), platform::isoDateOrNull(d.vencimento),
                        (d.valorCobrado + d.acrescimo).toVariant(), d.acrescimo.toVariant(),
                        platform::isoDateOrNull(d.pagamento), d.valorPago.toVariant(), NumeroOuNulo(d.parcela),
                        NumeroOuNulo(d.parcelas), d.observacao, d.id});
    // The id is the only condition, so no affected row means that the slip is gone, for example
    // deleted while the dialog was open.
    if (q.numRowsAffected() != 1)
        throw ErroDOC(QStringLiteral("Não Encontrou DOC"));
    t.commit();
}

void ExcluirDOC(qint64 id)
{
    Transaction t;
    exec(QStringLiteral("DELETE FROM DOC WHERE ID_DOC = ?"), {id});
    t.commit();
}

QList<qint64> IdsDoTexto(const QString &ids)
{
    QList<qint64> r;
    // The reverse of JuntarIds. Splitting at the comma leaves the blank after it in the part, so
    // codeNumber receives " 2". Empty parts, as in "1,,2", are dropped beforehand.
    for (const QString &parte : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const auto n = platform::codeNumber(parte))
            r.append(*n);
    return r;
}

platform::ReportData DadosImpressao(const QList<qint64> &ids, QStringList *avisos)
{
    // These names label the SELECT's columns by position, so both lists must keep the same order.
    // The names may differ: DESC_IND holds INSTRUCAO_CON and NOME_ALU the customer's name. The
    // numeric indexes in the row loop depend on this order too.
    const QStringList colunas{QStringLiteral("cod_cli"),         QStringLiteral("ID_DOC"),
                              QStringLiteral("NOME_ALU"),        QStringLiteral("END_ALU"),
                              QStringLiteral("NOME_CID"),        QStringLiteral("TITULAR_CON"),
                              QStringLiteral("NROAGENCIA_CON"),  QStringLiteral("DVNROAGENCIA_CON"),
                              QStringLiteral("NROCONTA_CON"),    QStringLiteral("DVNROCONTA_CON"),
                              QStringLiteral("COD_BAN"),         QStringLiteral("CARTCED_CCB"),
                              QStringLiteral("NROCONVENIO_CCB"), QStringLiteral("LOCALCOB_CCB"),
                              QStringLiteral("DESC_IND"),        QStringLiteral("DT_DOC"),
                              QStringLiteral("DTEMISS_DOC"),     QStringLiteral("VALORCOB_DOC"),
                              QStringLiteral("ACRESC_DOC"),      QStringLiteral("PREFNOSSONRO_DOC"),
                              QStringLiteral("NOSSONRO_DOC"),    QStringLiteral("Mensalidade")};
    QStringList todas = colunas;
    // The computed columns come last, in the order in which the row loop appends their values.
    todas << QStringLiteral("Endereco") << QStringLiteral("Cidade") << QStringLiteral("CodigoBarras")
          << QStringLiteral("LinhaDigitavel") << QStringLiteral("NossoNumero");
    platform::ReportData dados(todas);
    // Even without rows the result has its full set of columns.
    if (ids.isEmpty())
        return dados;
    // The ids travel as one bound JSON array of integers, never pasted into the statement.
    QJsonArray lista;
    for (qint64 id : ids)
        lista.append(id);
    // The result can be shorter than `ids`: slips no longer open, on another bank's account or
    // without a matching customer drop out, and a repeated id gives one row. Rows follow the ORDER
    // BY, not the order of `ids`.
    QSqlQuery q =
        exec(QStringLiteral(
                 "SELECT c.cod_cli, d.ID_DOC, RTRIM(c.nome), c.endereco, c.cidade, k.TITULAR_CON, k.NROAGENCIA_CON, "
                 "k.DVNROAGENCIA_CON, k.NROCONTA_CON, k.DVNROCONTA_CON, k.COD_BAN, k.CARTCED_CCB, k.NROCONVENIO_CCB, "
                 "k.LOCALCOB_CCB, k.INSTRUCAO_CON, d.DT_DOC, d.DTEMISS_DOC, d.VALORCOB_DOC, d.ACRESC_DOC, "
                 "d.PREFNOSSONRO_DOC, d.NOSSONRO_DOC, d.VALORCOB_DOC - COALESCE(d.ACRESC_DOC, 0) "
                 "FROM DOC d JOIN CONTADOC k ON k.COD_CON = d.COD_CON JOIN Cliente c ON c.cod_cli = d.COD_CLI "
                 "WHERE d.COD_SDC = 'A' AND k.COD_BAN = ? "
                 "AND d.ID_DOC IN (SELECT CAST(value AS INTEGER) FROM json_each(?)) "
                 "ORDER BY c.nome COLLATE PTBR, d.DT_DOC, d.ID_DOC"),
             {BancoBrasil, QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact))});
    QStringList avisosLocais;
    // Needs a name so that it lives through the loop; a temporary would be destroyed before the
    // first code is built. With a null `avisos` the messages go to the local list and are dropped.
    const ColetorAvisosCodigoBarras coletor(avisos ? avisos : &avisosLocais);
    while (q.next()) {
        QList<QVariant> linha;
        for (int i = 0; i < colunas.size(); ++i)
            linha.append(q.value(i));
        // The amount passed is VALORCOB_DOC, addition included, not the reduced amount of the
        // Mensalidade column.
        const CodigoBarrasDOC cb = MontarCodigoBarras(q.value(10).toInt(), 9, q.value(12).toLongLong(),
                                                      platform::dateFromIso(q.value(15).toString()),
                                                      Currency::fromVariantOrZero(q.value(17)),
                                                      q.value(20).toLongLong(), q.value(19).toLongLong());
        // Built before the validity test, so that the line's own messages are gathered even when
        // the code is rejected.
        const QString linhaDigitavel = MontarLinhaDigitavel(cb.codigo);
        const bool valido = codigoValido(cb.codigo);
        // The printed nosso número stays on the slip even when code and line are blanked.
        linha << semBrancosFinais(q.value(3).toString()) << semBrancosFinais(q.value(4).toString())
              << (valido ? cb.codigo : QString()) << (valido ? linhaDigitavel : QString()) << cb.nossoNumero;
        dados.addRow(linha);
    }
    return dados;
}

// A missing row and an empty text look the same here; LerObsDOC tells them apart.
QString TextoDOC() { return LerObsDOC(TipoTextoDOC).value_or(QString()); }

std::optional<QString> LerObsDOC(int tipo)
{
    QSqlQuery q = exec(QStringLiteral("SELECT TEXTO FROM OBSDOC WHERE COD_TPC = ?"), {tipo});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void SalvarObsDOC(int tipo, const QString &texto)
{
    Transaction t;
    // The upsert saves a prior lookup, but it needs a unique or primary key on COD_TPC for the
    // conflict to be detected.
    exec(QStringLiteral("INSERT INTO OBSDOC (COD_TPC, TEXTO) VALUES (?, ?) "
                        "ON CONFLICT (COD_TPC) DO UPDATE SET TEXTO = excluded.TEXTO"),
         {tipo, texto});
    t.commit();
}

} // namespace doc
