/*
 * Reads and writes the sales tables for the sale forms and the deliveries window, and moves stock
 * and credit along with the lines. Each public write opens one transaction, checks its conditions
 * on the rows as stored at that moment, and commits last; refusals are thrown as ErroVenda with a
 * text for the user. The rule that ties it together is that a line is out of stock exactly while
 * it has a delivery date, so inserting, changing, delivering and deleting each make the matching
 * stock move. inserirLinha, atualizarLinha and devolverEntregues hold that logic for the public
 * functions.
 */
#include "sales/VendaDados.h"

#include "data/RotData.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"

#include <QSqlQuery>

using platform::Currency;
using platform::exec;
using platform::scalar;
using platform::Transaction;

namespace vendas {

namespace {

// The constant 1 comes back only when the row exists; without a row the value is invalid.
bool vendaExiste(int idVen)
{
    return scalar(QStringLiteral("SELECT 1 FROM Venda WHERE id_ven = ?"), {idVen}).isValid();
}

// Gives back to stock the delivered lines that `where` selects (its parameters in `params`).
void devolverEntregues(const QString &where, const QVariantList &params)
{
    // Call this before deleting, since it reads the very lines that are about to go. They are
    // collected first and the query ends with the inner block, so no read is open while stock is
    // written. `where` is pasted into the statement, so it must be fixed text with its values in
    // `params`.
    QList<QPair<QString, QString>> devolver;
    {
        QSqlQuery q = exec(QStringLiteral("SELECT COD_PRO, QTD FROM DVENDA WHERE ") + where
                               + QStringLiteral(" AND DtEntrega IS NOT NULL AND TRIM(DtEntrega) <> ''"),
                           params);
        while (q.next())
            devolver.append({q.value(0).toString(), q.value(1).toString()});
    }
    for (const auto &[codPro, qtd] : std::as_const(devolver))
        DMQ->SomaEstoque(codPro, qtd);
}

} // namespace

ErroVenda::ErroVenda(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

// The names that may be put into a statement as a price or cost column; ColunaPreco lets no other
// through.
const QStringList &ColunasPreco()
{
    static const QStringList colunas{QStringLiteral("Venda"), QStringLiteral("v25"), QStringLiteral("V30"),
                                     QStringLiteral("V35"),   QStringLiteral("V38"), QStringLiteral("V40"),
                                     QStringLiteral("V41"),   QStringLiteral("V42"), QStringLiteral("v50")};
    return colunas;
}

QString ColunaPreco(const QString &nomeGuardado)
{
    // Returns the list's own spelling, not the stored one: " V25 " gives "v25".
    const QString nome = platform::trimBlanks(nomeGuardado);
    for (const QString &c : ColunasPreco())
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    throw ErroVenda(
        QStringLiteral("\"%1\" não é uma coluna de preço dos produtos. Corrija o tipo de venda ou a configuração.")
            .arg(nome));
}

QDate DataDaVenda(const QString &texto)
{
    const QDate d = platform::parseDate(texto);
    if (!d.isValid())
        throw ErroVenda(QStringLiteral("Data inválida!"));
    return d;
}

int QuantidadeDaLinha(const QString &texto)
{
    bool ok = false;
    // Blank text, "2,5", 0, negative numbers and numbers too large for an int all end in the same
    // message.
    const int q = platform::trimBlanks(texto).toInt(&ok, 10);
    if (!ok || q <= 0)
        throw ErroVenda(QStringLiteral("Informe uma quantidade maior que zero."));
    return q;
}

std::optional<ClienteVenda> ClienteParaVenda(const QString &codCli)
{
    // A code that is not a number gives the same empty result as a customer who does not exist.
    const std::optional<qint64> cod = platform::codeNumber(codCli);
    if (!cod)
        return std::nullopt;
    QSqlQuery q = exec(QStringLiteral("SELECT nome, indicadapor, dataapre FROM Cliente WHERE cod_cli = ?"), {*cod});
    if (!q.next())
        return std::nullopt;
    return ClienteVenda{platform::trimBlanks(q.value(0).toString()), platform::trimBlanks(q.value(1).toString()),
                        platform::dateFromIso(q.value(2).toString())};
}

QList<TipoVenda> TiposVenda()
{
    QList<TipoVenda> tipos;
    QSqlQuery q = exec(QStringLiteral("SELECT cod_tip, desc_tpv FROM TipoVenda ORDER BY cod_tip"));
    while (q.next())
        tipos.append({q.value(0).toInt(), q.value(1).toString()});
    return tipos;
}

QList<Produto> ListaProdutos()
{
    QList<Produto> produtos;
    // PTBR is a collation the connection has to provide; the code settles the order of equal
    // names.
    QSqlQuery q = exec(
        QStringLiteral("SELECT Cod_pro, DESC_PRO FROM Produtos ORDER BY DESC_PRO COLLATE PTBR, Cod_pro"));
    while (q.next())
        produtos.append({q.value(0).toInt(), q.value(1).toString()});
    return produtos;
}

std::optional<Produto> ProdutoPorDescricao(const QString &descricao)
{
    // Descriptions need not be unique: of several equal ones the lowest code is taken.
    QSqlQuery q =
        exec(QStringLiteral("SELECT Cod_pro, DESC_PRO FROM Produtos WHERE DESC_PRO = ? ORDER BY Cod_pro LIMIT 1"),
             {descricao});
    if (!q.next())
        return std::nullopt;
    return Produto{q.value(0).toInt(), q.value(1).toString()};
}

PrecoLinha PrecoDoProduto(int codPro, int codTipoVenda)
{
    // The sale type names the column the price is read from, while the cost column comes from the
    // configuration and is the same for all types.
    const QVariant campo = scalar(QStringLiteral("SELECT campo_tpv FROM TipoVenda WHERE cod_tip = ?"), {codTipoVenda});
    if (!campo.isValid())
        throw ErroVenda(QStringLiteral("Tipo de venda não encontrado."));
    // Both names were checked against the fixed list above, so only they reach the statement.
    const QString colunaPreco = ColunaPreco(campo.toString());
    const QString colunaCusto = ColunaPreco(DMQ->QrConfig.desconto());
    QSqlQuery q = exec(QStringLiteral("SELECT %1, %2 FROM Produtos WHERE Cod_pro = ?").arg(colunaPreco, colunaCusto),
                       {codPro});
    if (!q.next())
        throw ErroVenda(QStringLiteral("Produto não encontrado."));
    // A product without a price stops the line, but a missing cost counts as zero in the result
    // below.
    const std::optional<Currency> preco = Currency::fromVariant(q.value(0));
    if (!preco)
        throw ErroVenda(QStringLiteral("O produto não tem preço na coluna %1.").arg(colunaPreco));
    return {Currency::fromVariantOrZero(q.value(1)), *preco};
}

Currency CobradoDaLinha(int qtd, Currency valor, Currency creditoJaUsado)
{
    // 3 units at 10,00 with 5,00 of credit already used leave 25,00. Credit above the total gives
    // zero, never a negative charge.
    const Currency c = valor * qtd - creditoJaUsado;
    return c < Currency() ? Currency() : c;
}

UsoCredito UsarCredito(Currency saldo, Currency cobrado)
{
    // The result is what remains to be charged, then the credit spent. With 50,00 charged, a
    // balance of 20,00 gives 30,00 and 20,00, and a balance of 80,00 gives 0,00 and 50,00. A zero
    // or negative balance leaves the charge as it is.
    if (saldo <= Currency())
        return {cobrado, Currency()};
    if (saldo < cobrado)
        return {cobrado - saldo, saldo};
    return {Currency(), cobrado};
}

Currency SaldoCredito(const QString &codCli)
{
    // With credit switched off the balance is zero, so UsarCredito spends nothing.
    if (DMQ->QrConfig.usarQC() == 0)
        return {};
    return DMQ->getTotalQuorvaCash(codCli);
}

std::optional<int> VendaDoDia(int codCli, const QDate &data)
{
    // If the customer has several sales on the day, the one with the lowest number is used.
    const QVariant id =
        scalar(QStringLiteral("SELECT id_ven FROM Venda WHERE cod_cli = ? AND data = ? ORDER BY id_ven LIMIT 1"),
               {codCli, platform::isoDate(data)});
    if (!id.isValid())
        return std::nullopt;
    return id.toInt();
}

// An empty table gives 1. The number is not reserved, so it must be taken in the same transaction
// as the insert, as ConfirmarVenda does.
int NovoCodigoVenda() { return scalar(QStringLiteral("SELECT COALESCE(MAX(id_ven), 0) + 1 FROM Venda")).toInt(); }

Cabecalho ConfirmarVenda(int codCli, const QDate &data, int tipo)
{
    Transaction t;
    if (!scalar(QStringLiteral("SELECT 1 FROM Cliente WHERE cod_cli = ?"), {codCli}).isValid())
        throw ErroVenda(QStringLiteral("Não encontrou Cliente"));
    // A sale already stored for the day is returned with its own type, whatever type was asked
    // for, and `false` says that it was not created now. Nothing has been written by then, so
    // there is nothing to commit.
    if (const std::optional<int> existente = VendaDoDia(codCli, data))
        return {*existente, false, TipoDaVenda(*existente).value_or(tipo)};
    if (!scalar(QStringLiteral("SELECT 1 FROM TipoVenda WHERE cod_tip = ?"), {tipo}).isValid())
        throw ErroVenda(QStringLiteral("Tipo de venda não encontrado."));
    const int id = NovoCodigoVenda();
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (?, ?, ?, ?)"),
         {id, codCli, tipo, platform::isoDate(data)});
    t.commit();
    return {id, true, tipo};
}

std::optional<int> TipoDaVenda(int idVen)
{
    const QVariant tipo = scalar(QStringLiteral("SELECT tipo FROM Venda WHERE id_ven = ?"), {idVen});
    if (!tipo.isValid())
        return std::nullopt;
    return tipo.toInt();
}

void AlterarTipoVenda(int idVen, int tipo)
{
    Transaction t;
    // An UPDATE that matches no row raises no error, so a sale deleted meanwhile has to be noticed
    // here.
    if (!vendaExiste(idVen))
        throw ErroVenda(QStringLiteral("A venda não existe mais. Informe a data de novo."));
    if (!scalar(QStringLiteral("SELECT 1 FROM TipoVenda WHERE cod_tip = ?"), {tipo}).isValid())
        throw ErroVenda(QStringLiteral("Tipo de venda não encontrado."));
    exec(QStringLiteral("UPDATE Venda SET tipo = ? WHERE id_ven = ?"), {tipo, idVen});
    t.commit();
}

namespace {

// A line is found by the day of its planned date, as the deliveries list compares it: converted
// files store "2026-06-01 00:00:00". Of several stored lines of the product on that day the first
// by stored text is the one acted on.
const QString kLinhaDoDia = QStringLiteral("ID_VEN = ? AND COD_PRO = ? AND substr(DtPrevisao, 1, 10) = ?");

} // namespace

std::optional<Linha> LinhaDaVenda(int idVen, int codPro, const QDate &dtPrevisao)
{
    // The order makes the result repeatable: the same line of a day is shown, changed and deleted.
    QSqlQuery q = exec(QStringLiteral("SELECT QTD, Custo, Venda, DtPrevisao, DtEntrega, QC_VEN FROM DVENDA WHERE ")
                           + kLinhaDoDia + QStringLiteral(" ORDER BY DtPrevisao"),
                       {idVen, codPro, platform::isoDate(dtPrevisao)});
    if (!q.next())
        return std::nullopt;
    Linha l;
    l.idVen = idVen;
    l.codPro = codPro;
    l.qtd = q.value(0).toInt();
    l.custo = Currency::fromVariantOrZero(q.value(1));
    l.venda = Currency::fromVariantOrZero(q.value(2));
    // Kept as stored text because atualizarLinha and ExcluirLinha use it as the key; a reformatted
    // date would miss "2026-06-01 00:00:00".
    l.dtPrevisao = q.value(3).toString();
    // Judged by the text being there, so a date that cannot be read still counts as delivered
    // although dtEntrega is then invalid.
    l.entregue = !platform::trimBlanks(q.value(4).toString()).isEmpty();
    l.dtEntrega = platform::dateFromIso(platform::trimBlanks(q.value(4).toString()));
    l.qcVen = Currency::fromVariantOrZero(q.value(5));
    // The first row is already loaded; the loop only counts the rest, so three lines on the day
    // give 3.
    l.linhasNoDia = 1;
    while (q.next())
        ++l.linhasNoDia;
    return l;
}

QString AvisoLinhasNoDia(int linhasNoDia, const QDate &dtPrevisao, bool excluida)
{
    // One line or none needs no notice, and the empty text says so.
    if (linhasNoDia <= 1)
        return QString();
    return QStringLiteral("Este produto tem %1 linhas nesta venda para entregar em %2; %3")
        .arg(linhasNoDia)
        .arg(platform::formatDate(dtPrevisao),
             excluida ? QStringLiteral("só a primeira foi excluída.") : QStringLiteral("só a primeira é usada aqui."));
}

namespace {

// A new line in the caller's transaction: the credit spent, the row, and the stock when delivered.
void inserirLinha(const QString &codCli, int idVen, const QDate &data, const QString &textoData, int codPro,
                  const QDate &dtPrevisao, const QDate &dtEntrega, int qtd, Currency custoUnitario, Currency cobrado,
                  Currency creditoUsado)
{
    // The checks come before the first write, and the caller owns the transaction, so SalvarPlano
    // can insert many lines and commit them together.
    if (qtd <= 0)
        throw ErroVenda(QStringLiteral("Informe uma quantidade maior que zero."));
    if (!vendaExiste(idVen))
        throw ErroVenda(QStringLiteral("A venda não existe mais. Informe a data de novo."));
    // Compared by day, so a stored line with a time of day also blocks a second one.
    if (LinhaDaVenda(idVen, codPro, dtPrevisao))
        throw ErroVenda(QStringLiteral("Este produto já está nesta venda."));
    if (creditoUsado > Currency()) {
        // The balance is read again inside the transaction, since it may have changed after the
        // form showed it. `textoData` is the date text recorded with the credit spent.
        if (creditoUsado > DMQ->getTotalQuorvaCash(codCli))
            throw ErroVenda(QStringLiteral("O saldo de QuorvaCash do cliente mudou. Informe a quantidade de novo."));
        DMQ->setQuorvaCash(codCli, textoData, creditoUsado);
    }
    // Custo is stored for the whole line: 3 units at 4,50 give 13,50. Venda is stored as passed,
    // already a line total. No delivery date and no credit are both stored as NULL.
    exec(QStringLiteral(
             "INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao, DtEntrega, QC_VEN)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {idVen, codPro, qtd, (custoUnitario * qtd).toVariant(), cobrado.toVariant(), platform::isoDate(data),
          platform::isoDate(dtPrevisao), dtEntrega.isValid() ? platform::isoDate(dtEntrega) : QVariant(),
          creditoUsado > Currency() ? creditoUsado.toVariant() : QVariant()});
    // A line that is only planned leaves the stock alone until it is delivered.
    if (dtEntrega.isValid())
        DMQ->BaixaEstoque(QString::number(codPro), QString::number(qtd));
}

// A saved line's new quantity, amounts and, when `mudaEntrega`, delivery date, with the stock
// move computed from the row as stored now.
void atualizarLinha(int idVen, int codPro, const QDate &dtPrevisao, int qtd, Currency custoUnitario, Currency cobrado,
                    bool mudaEntrega, const QDate &dtEntrega)
{
    if (qtd <= 0)
        throw ErroVenda(QStringLiteral("Informe uma quantidade maior que zero."));
    Transaction t;
    // Read within the transaction, because the stock move below depends on the quantity and
    // delivery state stored now.
    const std::optional<Linha> atual = LinhaDaVenda(idVen, codPro, dtPrevisao);
    if (!atual)
        throw ErroVenda(QStringLiteral("A linha não existe mais. Escolha o produto de novo."));
    // The stored text is the key: a change keeps it.
    const QVariantList chave{idVen, codPro, atual->dtPrevisao};
    exec(QStringLiteral(
             "UPDATE DVENDA SET QTD = ?, Custo = ?, Venda = ? WHERE ID_VEN = ? AND COD_PRO = ? AND DtPrevisao = ?"),
         QVariantList{qtd, (custoUnitario * qtd).toVariant(), cobrado.toVariant()} + chave);
    // When the caller does not touch the delivery date, the stored state stands.
    const bool entregueAgora = mudaEntrega ? dtEntrega.isValid() : atual->entregue;
    if (mudaEntrega)
        exec(QStringLiteral("UPDATE DVENDA SET DtEntrega = ? WHERE ID_VEN = ? AND COD_PRO = ? AND DtPrevisao = ?"),
             QVariantList{dtEntrega.isValid() ? platform::isoDate(dtEntrega) : QVariant()} + chave);
    // The stored quantity, not the one the form loaded, is what left the stock.
    const QString produto = QString::number(codPro);
    // Delivered before and after: only the difference moves. From 5 to 8 units BaixaEstoque gets
    // 3, from 5 to 2 it gets -3, and an unchanged quantity moves nothing.
    if (atual->entregue && entregueAgora) {
        if (qtd != atual->qtd)
            DMQ->BaixaEstoque(produto, QString::number(qtd - atual->qtd));
    } else if (entregueAgora) {
        // Delivered with this change: nothing had left yet, so the whole new quantity goes out.
        DMQ->BaixaEstoque(produto, QString::number(qtd));
    } else if (atual->entregue) {
        // Delivery taken back: the old quantity returns, since the new one never left. A line
        // undelivered before and after matches no branch and moves no stock.
        DMQ->SomaEstoque(produto, QString::number(atual->qtd));
    }
    t.commit();
}

} // namespace

void SalvarLinhaNova(const QString &codCli, int idVen, const QDate &data, const QString &textoData, int codPro, int qtd,
                     Currency custoUnitario, Currency cobrado, Currency creditoUsado)
{
    Transaction t;
    // The sale's date also serves as planned and delivery date, so the line counts as delivered
    // and its stock leaves in the same transaction.
    inserirLinha(codCli, idVen, data, textoData, codPro, data, data, qtd, custoUnitario, cobrado, creditoUsado);
    t.commit();
}

void SalvarLinhaPrevista(const QString &codCli, int idVen, const QDate &data, const QString &textoData, int codPro,
                         const QDate &dtPrevisao, const QDate &dtEntrega, int qtd, Currency custoUnitario,
                         Currency cobrado, Currency creditoUsado)
{
    Transaction t;
    // An invalid `dtEntrega` stores the line as planned only, without a stock move.
    inserirLinha(codCli, idVen, data, textoData, codPro, dtPrevisao, dtEntrega, qtd, custoUnitario, cobrado,
                 creditoUsado);
    t.commit();
}

void AlterarLinha(int idVen, int codPro, const QDate &dtPrevisao, int qtd, Currency custoUnitario, Currency cobrado)
{
    // `false` leaves the stored delivery date alone, and the empty date passed with it is ignored.
    atualizarLinha(idVen, codPro, dtPrevisao, qtd, custoUnitario, cobrado, false, {});
}

void AlterarLinhaPrevista(int idVen, int codPro, const QDate &dtPrevisao, int qtd, Currency custoUnitario,
                          Currency cobrado, const QDate &dtEntrega)
{
    // `true` makes the date given count even when it is invalid: that clears the delivery and
    // brings the stock back.
    atualizarLinha(idVen, codPro, dtPrevisao, qtd, custoUnitario, cobrado, true, dtEntrega);
}

int ExcluirLinha(int idVen, int codPro, const QDate &dtPrevisao)
{
    Transaction t;
    const std::optional<Linha> atual = LinhaDaVenda(idVen, codPro, dtPrevisao);
    // 0 means the line was already gone. Otherwise the result is the number of lines the product
    // had on that day before the deletion, so 2 or more means others remain; AvisoLinhasNoDia
    // words that for the user.
    if (!atual)
        return 0;
    const QString where = QStringLiteral("ID_VEN = ? AND COD_PRO = ? AND DtPrevisao = ?");
    const QVariantList params{idVen, codPro, atual->dtPrevisao};
    devolverEntregues(where, params);
    exec(QStringLiteral("DELETE FROM DVENDA WHERE ") + where, params);
    t.commit();
    return atual->linhasNoDia;
}

void ExcluirProdutoDaVenda(int idVen, int codPro)
{
    Transaction t;
    // No planned date in the condition: the product's lines go for all dates, and the delivered
    // ones among them return to stock.
    const QString where = QStringLiteral("ID_VEN = ? AND COD_PRO = ?");
    devolverEntregues(where, {idVen, codPro});
    exec(QStringLiteral("DELETE FROM DVENDA WHERE ") + where, {idVen, codPro});
    t.commit();
}

void ExcluirVenda(int idVen)
{
    Transaction t;
    // Stock first, then the lines, then the header: the lines must still be there when their
    // quantities are read.
    devolverEntregues(QStringLiteral("ID_VEN = ?"), {idVen});
    exec(QStringLiteral("DELETE FROM DVENDA WHERE ID_VEN = ?"), {idVen});
    exec(QStringLiteral("DELETE FROM Venda WHERE id_ven = ?"), {idVen});
    t.commit();
}

Currency PrecoDoPlano(Currency preco, int meses)
{
    // Only these two counts are priced as 12 months; any other count, 0 included, keeps the price
    // unchanged.
    if (meses != 13 && meses != 15)
        return preco;
    // Nearest ten-thousandth; 12 / 13 and 12 / 15 never leave a half.
    const qint64 n = preco.raw() * 12;
    // At 100,00 for 13 months, 1000000 * 12 / 13 is 923076 with remainder 12. Twice 12 exceeds 13,
    // so one is added, giving 923077, or 92,3077 a month.
    const qint64 q = n / meses;
    const qint64 r = n % meses;
    // The remainder has the sign of `n`, so its size is compared and the step follows that sign;
    // negative amounts round the same way as positive ones.
    const qint64 ajuste = 2 * (r < 0 ? -r : r) > meses ? (n < 0 ? -1 : 1) : 0;
    return Currency::fromRaw(q + ajuste);
}

QList<QDate> DatasDoPlano(const QDate &primeira, int meses)
{
    // The first date is there whatever the count, so 0 and 1 month both give a single line.
    QList<QDate> datas{primeira};
    // Each date is reckoned from the one before it, not from the first, so a day that SomaMeses
    // moves at a month's end carries on into the following months.
    for (int m = 2; m <= meses; ++m)
        datas.append(SomaMeses(datas.last(), 1));
    return datas;
}

void SalvarPlano(int idVen, const QDate &data, int codPro, const QDate &primeira, int meses, bool primeiroEntregue,
                 int qtd, Currency custoUnitario, Currency cobrado)
{
    if (qtd <= 0)
        throw ErroVenda(QStringLiteral("Informe uma quantidade maior que zero."));
    const QList<QDate> datas = DatasDoPlano(primeira, meses);
    Transaction t;
    if (!vendaExiste(idVen))
        throw ErroVenda(QStringLiteral("A venda não existe mais. Informe a data de novo."));
    // All months are checked before any is written, so the message can name the first month taken
    // and say that none was saved.
    for (const QDate &d : datas)
        if (LinhaDaVenda(idVen, codPro, d))
            throw ErroVenda(QStringLiteral("Já existe uma linha deste produto para %1. Nenhum mês foi gravado.")
                                .arg(platform::formatDate(d)));
    const QString textoData = platform::formatDate(data);
    for (const QDate &d : datas) {
        // Later months are always stored as planned, even when the first is delivered.
        const bool entregue = primeiroEntregue && d == datas.first();
        // Each month gets the full quantity and charge. The customer code can stay empty because
        // inserirLinha uses it only when credit is spent, and here the credit is zero.
        inserirLinha(QString(), idVen, data, textoData, codPro, d, entregue ? d : QDate(), qtd, custoUnitario, cobrado,
                     Currency());
    }
    t.commit();
}

namespace {

QList<LinhaPrevista> lerLinhasPrevistas(QSqlQuery &q)
{
    QList<LinhaPrevista> linhas;
    while (q.next()) {
        // Columns are read by position: product code, description, quantity, planned date,
        // delivery date. Both queries that feed this must keep that order.
        LinhaPrevista l;
        l.codPro = q.value(0).toInt();
        l.produto = q.value(1).toString();
        l.qtd = q.value(2).toInt();
        l.dtPrevisao = platform::dateFromIso(q.value(3).toString());
        l.dtEntrega = platform::dateFromIso(platform::trimBlanks(q.value(4).toString()));
        linhas.append(l);
    }
    return linhas;
}

} // namespace

QList<LinhaPrevista> LinhasPrevistas(int idVen, bool maisNovasPrimeiro)
{
    // Only the planned date changes direction; products of the same date stay in ascending order.
    // The inserted word is one of two fixed texts, while the sale number is bound.
    QSqlQuery q = exec(QStringLiteral("SELECT d.COD_PRO, p.DESC_PRO, d.QTD, d.DtPrevisao, d.DtEntrega"
                                      " FROM DVENDA d JOIN Produtos p ON p.Cod_pro = d.COD_PRO WHERE d.ID_VEN = ?"
                                      " ORDER BY d.DtPrevisao %1, p.DESC_PRO, d.COD_PRO")
                           .arg(maisNovasPrimeiro ? QStringLiteral("DESC") : QStringLiteral("ASC")),
                       {idVen});
    return lerLinhasPrevistas(q);
}

QList<TotalMes> TotaisPorMes(int idVen)
{
    QList<TotalMes> meses;
    // Custo and Venda are line totals already, so they are summed and not multiplied by the
    // quantity.
    QSqlQuery q = exec(QStringLiteral("SELECT DtPrevisao, SUM(QTD), SUM(COALESCE(Custo, 0)), SUM(COALESCE(Venda, 0))"
                                      " FROM DVENDA WHERE ID_VEN = ? GROUP BY DtPrevisao ORDER BY DtPrevisao"),
                       {idVen});
    while (q.next())
        meses.append({platform::dateFromIso(q.value(0).toString()), q.value(1).toLongLong(),
                      Currency::fromVariantOrZero(q.value(2)), Currency::fromVariantOrZero(q.value(3))});
    return meses;
}

QString EntregaPendenteSql()
{
    // The query using this must call DVENDA `d` and bind one value, from LimiteEntregaPendente.
    // For 2026-06-01 that is "2026-06-02": "2026-06-01 00:00:00" sorts before it and is included,
    // and overdue lines of earlier days are too.
    return QStringLiteral("(d.DtEntrega IS NULL OR d.DtEntrega = '') AND d.DtPrevisao <> '' AND d.DtPrevisao < ?");
}

// The day after D: a planned date stored with a time of day still falls on its day.
QString LimiteEntregaPendente(const QDate &dia) { return platform::isoDate(dia.addDays(1)); }

QList<EntregaCliente> ClientesParaEntrega(const QDate &dia)
{
    QList<EntregaCliente> lista;
    // One entry for each sale and planned day, however many lines are waiting; LinhasParaEntrega
    // then gives the lines behind an entry.
    QSqlQuery q = exec(QStringLiteral("SELECT d.DtPrevisao, c.nome, v.id_ven, c.cidade, c.cod_cli, v.data"
                                      " FROM DVENDA d JOIN Venda v ON v.id_ven = d.ID_VEN"
                                      " JOIN Cliente c ON c.cod_cli = v.cod_cli WHERE ")
                           + EntregaPendenteSql()
                           + QStringLiteral(" GROUP BY v.id_ven, substr(d.DtPrevisao, 1, 10)"
                                            " ORDER BY substr(d.DtPrevisao, 1, 10), c.nome COLLATE PTBR, v.id_ven"),
                       {LimiteEntregaPendente(dia)});
    while (q.next())
        lista.append({platform::dateFromIso(q.value(0).toString()), platform::trimBlanks(q.value(1).toString()),
                      q.value(2).toInt(), q.value(3).toString(), q.value(4).toInt(),
                      platform::dateFromIso(q.value(5).toString())});
    return lista;
}

QList<LinhaPrevista> LinhasParaEntrega(int idVen, const QDate &dtPrevisao)
{
    // There is no test on the delivery date, so lines of the day that were already delivered are
    // listed as well.
    QSqlQuery q = exec(QStringLiteral("SELECT d.COD_PRO, p.DESC_PRO, d.QTD, d.DtPrevisao, d.DtEntrega"
                                      " FROM DVENDA d JOIN Produtos p ON p.Cod_pro = d.COD_PRO"
                                      " WHERE d.ID_VEN = ? AND substr(d.DtPrevisao, 1, 10) = ?"
                                      " ORDER BY p.DESC_PRO, d.COD_PRO"),
                       {idVen, platform::isoDate(dtPrevisao)});
    return lerLinhasPrevistas(q);
}

int MarcarEntregues(int idVen, const QDate &dtPrevisao, const QDate &dtEntrega)
{
    Transaction t;
    // The planned date's day part, as the list shows it (a stored time of day still falls on it).
    struct Pendente {
        int codPro;
        int qtd;
        QString previsao; // as stored
    };
    // The waiting lines are gathered before any is changed, because the updates alter the very
    // column this query filters on.
    QList<Pendente> linhas;
    {
        QSqlQuery q = exec(QStringLiteral(
                               "SELECT COD_PRO, QTD, DtPrevisao FROM DVENDA WHERE ID_VEN = ?"
                               " AND substr(DtPrevisao, 1, 10) = ? AND (DtEntrega IS NULL OR TRIM(DtEntrega) = '')"
                               " ORDER BY COD_PRO, DtPrevisao"),
                           {idVen, platform::isoDate(dtPrevisao)});
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    }
    for (const Pendente &l : std::as_const(linhas)) {
        // Stock and delivery date change together for each line, and the commit comes after the
        // last one. Lines that already had a date were not selected, so their stock does not leave
        // twice.
        DMQ->BaixaEstoque(QString::number(l.codPro), QString::number(l.qtd));
        exec(QStringLiteral("UPDATE DVENDA SET DtEntrega = ? WHERE ID_VEN = ? AND COD_PRO = ? AND DtPrevisao = ?"),
             {platform::isoDate(dtEntrega), idVen, l.codPro, l.previsao});
    }
    t.commit();
    // 0 means nothing was waiting for that day.
    return int(linhas.size());
}

QList<ItemGrade> ItensDaVenda(int idVen)
{
    QList<ItemGrade> itens;
    // One row per product, adding up its lines of all planned dates. The inner joins leave out
    // lines whose product or sale type is no longer in its table.
    QSqlQuery q = exec(QStringLiteral("SELECT d.COD_PRO, p.DESC_PRO, SUM(d.QTD), COALESCE(p.Pontos, 0),"
                                      " SUM(COALESCE(d.Custo, 0)), SUM(COALESCE(d.Venda, 0))"
                                      " FROM DVENDA d JOIN Venda v ON v.id_ven = d.ID_VEN"
                                      " JOIN Produtos p ON p.Cod_pro = d.COD_PRO"
                                      " JOIN TipoVenda t ON t.cod_tip = v.tipo"
                                      " WHERE d.ID_VEN = ? GROUP BY d.COD_PRO ORDER BY p.DESC_PRO, d.COD_PRO"),
                       {idVen});
    while (q.next()) {
        ItemGrade i;
        i.codPro = q.value(0).toInt();
        i.produto = q.value(1).toString();
        i.qtd = q.value(2).toLongLong();
        // Points are held per unit: 3 units at 2,5 points give 7,5.
        i.pontos = static_cast<double>(i.qtd) * q.value(3).toDouble();
        i.custo = Currency::fromVariantOrZero(q.value(4));
        i.totVenda = Currency::fromVariantOrZero(q.value(5));
        itens.append(i);
    }
    return itens;
}

Totais TotaisDaVenda(const QList<ItemGrade> &itens)
{
    Totais t;
    for (const ItemGrade &i : itens) {
        // Profit is the charge less the cost, both for the whole row: 100,00 charged at a cost of
        // 60,00 adds 40,00.
        t.lucro += i.totVenda - i.custo;
        t.valor += i.totVenda;
        t.pontos += i.pontos;
    }
    return t;
}

QList<DiaVendido> HistoricoVendas(int codCli)
{
    QList<DiaVendido> dias;
    // Sales of the same day merge into one entry, and a sale without lines does not appear.
    QSqlQuery q = exec(QStringLiteral("SELECT v.data, SUM(d.QTD) FROM Venda v JOIN DVENDA d ON d.ID_VEN = v.id_ven"
                                      " WHERE v.cod_cli = ? GROUP BY v.data ORDER BY v.data DESC"),
                       {codCli});
    while (q.next())
        dias.append({platform::dateFromIso(q.value(0).toString()), q.value(1).toLongLong()});
    return dias;
}

std::optional<bool> MostrarHistorico(const QList<DiaVendido> &historico, const QDate &dataDoCampo)
{
    // Three answers: false with no history, true when there is a day other than the one in the
    // field, and no value when the only day sold is that same one, which leaves the choice to the
    // caller.
    if (historico.isEmpty())
        return false;
    if (historico.size() >= 2)
        return true;
    if (!dataDoCampo.isValid() || historico.first().data != dataDoCampo)
        return true;
    return std::nullopt;
}

std::optional<PropostaQuorvaCash> PropostaCreditoFechamento(int idVen, std::optional<int> novaVenda,
                                                            const QString &textoTotal, const QString &textoData)
{
    // Credit is proposed only for the sale created just now, and only when the form shows a total.
    // That text is merely tested for being blank; the amount itself is read from the database
    // below.
    if (!novaVenda || *novaVenda != idVen || platform::trimBlanks(textoTotal).isEmpty())
        return std::nullopt;
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli, tipo FROM Venda WHERE id_ven = ?"), {idVen});
    // Sales of any type but 1 get no proposal.
    if (!q.next() || q.value(1).toInt() != 1)
        return std::nullopt;
    const QString codCli = q.value(0).toString();
    const Currency total = DMQ->getTotalExterno(QString::number(idVen));
    if (total <= Currency())
        return std::nullopt;
    return DMQ->PropoeQuorvaCash(codCli, QStringLiteral("0"), total,
                                 Traduzir(QStringLiteral("Venda")) + QStringLiteral(": ") + textoData);
}

void CriarCreditoFechamento(std::optional<PropostaQuorvaCash> proposta)
{
    // The question comes before the transaction opens, so none is held while the user makes up
    // their mind. No proposal or a refusal writes nothing.
    if (!proposta || !DMQ->PerguntaQuorvaCash(*proposta))
        return;
    Transaction t;
    DMQ->GravaQuorvaCash(*proposta);
    t.commit();
}

} // namespace vendas
