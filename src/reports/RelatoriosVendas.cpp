/*
 * Builds the SQL and the page layouts of the sales, delivery, revenue and stock reports. A query
 * returns rows already joined, computed and sorted, and the matching layout refers to their
 * columns by name and cuts them into groups, so an alias or an ORDER BY can't change without its
 * layout. Tables of Coluna describe the columns once, and shared helpers turn a table into titles,
 * detail line and totals, which keeps the three aligned. The revenue reports go another way: they
 * join three SELECTs of the same shape into one list and share a base layout that the month and
 * year versions complete.
 */
#include "reports/RelatoriosVendas.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Text.h"
#include "reports/RelatorioComum.h"
#include "sales/VendaDados.h"

#include <algorithm>

using namespace platform;

namespace {

const double kLargura = kLarguraRetrato;
// In these formats the part after the semicolon is for negative values: -5 prints as "-$5,00" with
// kDinheiro, as "-5,00" with kPontosLinha and as "(5,00)" with kPontosTotal.
const QString kDinheiro = QStringLiteral("$#,0.00;-$#,0.00");
const QString kDinheiroEspaco = QStringLiteral("$ #,0.00;-$ #,0.00");
const QString kPontosLinha = QStringLiteral("#,0.00;-#,0.00");
const QString kPontosTotal = QStringLiteral("#,0.00;(#,0.00)");
const QString kDiaLongo = QStringLiteral("dddd', 'dd' de 'mmmm' de 'yyyy");

// The date column of a month's sale lines: the delivery date or the sale's date.
QString colunaData(bool somenteEntregue)
{
    // The result is SQL text, placed in the SELECT, the WHERE and the ORDER BY alike, so the date
    // shown is the one filtered on. With DtEntrega a line without a delivery date drops out, since
    // a NULL or an empty text fails the >= test.
    return somenteEntregue ? QStringLiteral("DVENDA.DtEntrega") : QStringLiteral("Venda.data");
}

// These are inner joins: a sale line appears when its sale, customer, sale type and product all
// exist. The text begins with a space because it follows a column list directly.
const QString kLinhasDeVenda = QStringLiteral(
    " FROM Venda JOIN DVENDA ON DVENDA.ID_VEN = Venda.id_ven JOIN Cliente ON Cliente.cod_cli = Venda.cod_cli"
    " JOIN TipoVenda ON TipoVenda.cod_tip = Venda.tipo JOIN Produtos ON Produtos.Cod_pro = DVENDA.COD_PRO");

// `data` is the SQL expression of the date and `nomeData` the name the layout reads it by: "Data"
// in the month report, "data" in the customer report.
QString colunasDeLinha(const QString &data, const QString &nomeData)
{
    // Points are stored per unit and multiplied by the quantity, while Custo and Venda are taken
    // as the amounts of the whole line. A line of 3 units at 20 points, sold for 150 with a cost
    // of 90, gives 60 points and a profit of 60, not 180.
    return QStringLiteral("SELECT %1 AS %2, Produtos.codquorv, Cliente.nome, Venda.cod_cli, Venda.tipo, "
                          "TipoVenda.desc_tpv AS \"Tipo da Venda\", Produtos.DESC_PRO AS Produto, "
                          "Produtos.Pontos * DVENDA.QTD AS TotalPontos, DVENDA.Custo, DVENDA.Venda, DVENDA.QTD, "
                          "DVENDA.Venda - DVENDA.Custo AS Lucro")
        .arg(data, nomeData);
}

// A stored date's day, whatever time it carries: what the day groups break on.
QString diaDe(const ReportRow &row, const QString &campo) { return row.text(campo).left(10); }

// One column of the sales layouts: title, field, position, kind of value.
struct Coluna {
    // `titulo` is read as UTF-8 because titles can carry accents; `campo` is read as Latin-1 and
    // holds a plain column name or alias of the query.
    const char *titulo;
    const char *campo;
    double x, largura;
    // Valor: money shown without its symbol.
    enum { Texto, Numero, Pontos, Dinheiro, Valor } tipo;
};

// Money and points columns hold nine digits and cents of their totals in bold ("-$99.999.999,99",
// "(9.999.999,99)") at their own size.
const Coluna kColunasLucro[] = {{"Cod", "codquorv", 0, 13, Coluna::Texto},
                                {"Produto", "Produto", 14, 44, Coluna::Texto},
                                {"Quantidade", "QTD", 59, 19, Coluna::Numero},
                                {"Pontos", "TotalPontos", 79, 27, Coluna::Pontos},
                                {"Custo", "Custo", 107, 29.5, Coluna::Dinheiro},
                                {"Venda", "Venda", 137.5, 29.5, Coluna::Dinheiro},
                                {"Lucro", "Lucro", 168, kLargura - 168, Coluna::Dinheiro}};

// The version without cost, points and profit, for the customer report printed with `lucro` off.
// Its "Valor" column reads the same Venda field as kColunasLucro.
const Coluna kColunasValor[] = {{"Cod", "codquorv", 0, 14, Coluna::Texto},
                                {"Produto", "Produto", 15, 111, Coluna::Texto},
                                {"Quantidade", "QTD", 128, 22, Coluna::Numero},
                                {"Valor", "Venda", 151, kLargura - 151, Coluna::Dinheiro}};

// Text titles go left and the others right, the same sides linhaDetalhe uses, so a title stands
// over its values. The array's size is deduced, so this takes a real array and not a pointer. The
// caller leaves room for 5 below `y`.
template <size_t N> void titulosColunas(ReportBand &band, const Coluna (&colunas)[N], double y)
{
    for (const Coluna &c : colunas)
        band.add(Negrito(label(QString::fromUtf8(c.titulo), c.x, y, c.largura, 5,
                               c.tipo == Coluna::Texto ? Align::Left : Align::Right),
                         8));
}

// Sets the band's height itself and prints one field per column. The kind picks the alignment and
// the format: Numero goes out without a format, and Valor is a currency value printed in the
// format without a symbol.
template <size_t N> void linhaDetalhe(ReportBand &band, const Coluna (&colunas)[N])
{
    band.height = 5;
    for (const Coluna &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        switch (c.tipo) {
        case Coluna::Texto:
            band.add(fieldText(campo, c.x, 0, c.largura, 5));
            break;
        case Coluna::Numero:
            band.add(fieldText(campo, c.x, 0, c.largura, 5, Align::Right));
            break;
        case Coluna::Pontos:
            band.add(fieldText(campo, c.x, 0, c.largura, 5, Align::Right, kPontosLinha, ValueKind::Number));
            break;
        case Coluna::Dinheiro:
            band.add(fieldText(campo, c.x, 0, c.largura, 5, Align::Right, kDinheiro, ValueKind::Currency));
            break;
        case Coluna::Valor:
            band.add(fieldText(campo, c.x, 0, c.largura, 5, Align::Right, kPontosLinha, ValueKind::Currency));
            break;
        }
    }
}

// A totals line: its caption up to the first summed column, a rule over the sums, then the sums
// of the money and points columns over `nivel`; the columns of kind Valor sum in `formatoValor`.
template <size_t N>
void linhaTotais(ReportBand &band, const QString &rotulo, int nivel, const Coluna (&colunas)[N],
                 const QString &formatoValor = kPontosLinha)
{
    // Finds where the sums begin. In kColunasLucro the first summed column is Pontos at 79, so the
    // rule runs from 79 to the right edge and the caption takes 79 - 16 = 63 from 15, ending at
    // 78, just short of the sums. Quantities are of kind Numero and aren't summed, so they don't
    // count here.
    double primeira = kLargura;
    for (const Coluna &c : colunas)
        if (c.tipo == Coluna::Pontos || c.tipo == Coluna::Dinheiro || c.tipo == Coluna::Valor)
            primeira = std::min(primeira, c.x);
    band.height = 7;
    band.add(rule(primeira, 0.5, kLargura - primeira, 0.2));
    band.add(Negrito(label(rotulo, 15, 1.5, primeira - 16, 5)));
    // `nivel` is the position of the group in the order of the addGroup calls, 0 being the
    // outermost, and -1 stands for the whole report. A layout that gains an outer group has to
    // raise the levels of the groups inside it.
    for (const Coluna &c : colunas) {
        if (c.tipo == Coluna::Pontos)
            band.add(Negrito(
                sumOf(QString::fromLatin1(c.campo), nivel, c.x, 1.5, c.largura, 5, kPontosTotal, ValueKind::Number)));
        else if (c.tipo == Coluna::Dinheiro || c.tipo == Coluna::Valor)
            band.add(Negrito(sumOf(QString::fromLatin1(c.campo), nivel, c.x, 1.5, c.largura, 5,
                                   c.tipo == Coluna::Valor ? formatoValor : kDinheiro, ValueKind::Currency)));
    }
}

// Revenue parts 1 and 2: the profit and points of the sale lines of one kind in a window.
// Without a group an aggregate gives one row of NULLs when nothing matches: HAVING drops it.
QString parteVendas(int ordem, const QString &conta, const QString &tipo, const QString &data, bool comMes)
{
    // With `comMes` the month's name comes from a subquery in the SELECT, so its question mark
    // stands before the two of the dates: the values are mes, de, ate. Without it they are de,
    // ate. `conta` and `tipo` go into the text as they are, so they have to be fixed texts of this
    // code.
    return QStringLiteral("SELECT %1 AS Ordem, %2'%3' AS Conta, SUM(DVENDA.Venda - DVENDA.Custo) AS Valor, "
                          "SUM(Produtos.Pontos * DVENDA.QTD) AS Pontos "
                          "FROM Venda JOIN DVENDA ON DVENDA.ID_VEN = Venda.id_ven "
                          "JOIN Produtos ON Produtos.Cod_pro = DVENDA.COD_PRO "
                          "WHERE %4 AND %5 >= ? AND %5 < ? HAVING COUNT(*) > 0")
        .arg(QString::number(ordem),
             comMes ? QStringLiteral("(SELECT nome_mes FROM Meses WHERE cod_mes = ?) AS Mes, ") : QString(), conta,
             tipo, data);
}

// Revenue part 3: every income entry of the period; its points are stored in ten-thousandths
// and come to the unit of the sales' points.
QString parteMovimento(bool comMes)
{
    // The columns have the order and count of parteVendas for the same `comMes`, as a UNION
    // requires. The divisor is 10000.0 so that the fraction survives: 15000 stored gives 1.5,
    // where an integer division would give 1. The values are mes, ano with the month and ano
    // without it.
    return QStringLiteral("SELECT 3 AS Ordem, %1Conta.desc_con AS Conta, Movimento.Valor AS Valor, "
                          "Movimento.Pontos / 10000.0 AS Pontos FROM Movimento "
                          "JOIN Conta ON Conta.cod_con = Movimento.cod_con %2")
        .arg(comMes ? QStringLiteral("Meses.nome_mes AS Mes, ") : QString(),
             comMes ? QStringLiteral(
                 "JOIN Meses ON Meses.cod_mes = Movimento.mes WHERE Movimento.mes = ? AND Movimento.Ano = ?")
                    : QStringLiteral("WHERE Movimento.Ano = ?"));
}

// Stands after the last part and sorts the whole union: direct sales first, wholesale second, then
// the income entries by account name. Ordem exists for this sort and isn't printed.
const QString kOrdemReceita = QStringLiteral(" ORDER BY Ordem, Conta COLLATE PTBR");

// The positions and widths repeat those of the detail line in layoutReceita, so the two change
// together. From `y` it takes up 5.5 down to the rule.
void titulosReceita(ReportBand &band, double y)
{
    band.add(Negrito(label(QStringLiteral("Conta"), 0, y, 110, 5), 8));
    band.add(Negrito(label(QStringLiteral("Pontos"), 112, y, 35, 5, Align::Right), 8));
    band.add(Negrito(label(QStringLiteral("Valor"), 150, y, kLargura - 150, 5, Align::Right), 8));
    band.add(rule(0, y + 5.5, kLargura));
}

// Builds what the month and year reports share: title, detail line and a grand total over the
// whole report (level -1) under the caption `total`. It prints no column titles; each caller adds
// them where they belong.
Report layoutReceita(const QString &total)
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Receitas");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Receitas"), true);
    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("Conta"), 0, 0, 110, 5));
    r.detail.add(fieldText(QStringLiteral("Pontos"), 112, 0, 35, 5, Align::Right, kPontosTotal, ValueKind::Number));
    r.detail.add(
        fieldText(QStringLiteral("Valor"), 150, 0, kLargura - 150, 5, Align::Right, kDinheiro, ValueKind::Currency));
    r.summary.height = 8;
    r.summary.add(rule(0, 0.5, kLargura));
    r.summary.add(Negrito(label(total, 0, 1.5, 110, 5)));
    r.summary.add(Negrito(sumOf(QStringLiteral("Pontos"), -1, 112, 1.5, 35, 5, kPontosTotal, ValueKind::Number)));
    r.summary.add(
        Negrito(sumOf(QStringLiteral("Valor"), -1, 150, 1.5, kLargura - 150, 5, kDinheiro, ValueKind::Currency)));
    // No page footer: the revenue summaries print on their own.
    return r;
}

} // namespace

// The sale lines of one month, in the order LayoutVendasMes groups them: day, customer, sale type.
// With `somenteEntregue` the month is that of the delivery, so a sale made in March and delivered
// in April belongs to April.
ReportData LerVendasMes(int mes, int ano, bool somenteEntregue)
{
    const QString data = colunaData(somenteEntregue);
    const auto [de, ate] = JanelaMes(mes, ano);
    return LerLinhas(colunasDeLinha(data, QStringLiteral("Data"))
                         + kLinhasDeVenda
                         // By the day first: a customer's sales stored with a time of day make one group of the day.
                         + QStringLiteral(
                               " WHERE %1 >= ? AND %1 < ? ORDER BY substr(%1, 1, 10), Cliente.nome COLLATE PTBR, "
                               "Venda.cod_cli, Venda.tipo, Produtos.DESC_PRO COLLATE PTBR, DVENDA.COD_PRO, %1")
                               .arg(data),
                     {de, ate});
}

// The same month as LerVendasMes, with one row per product. Rows merge on codquorv, description
// and type text, not on Cod_pro, so products equal in these three add up together. Cliente gives
// no column, but its join still leaves out sales whose customer doesn't exist, as the line report
// does.
ReportData LerVendasMesProduto(int mes, int ano, bool somenteEntregue)
{
    const QString data = colunaData(somenteEntregue);
    const auto [de, ate] = JanelaMes(mes, ano);
    return LerLinhas(
        QStringLiteral("SELECT Produtos.codquorv, TipoProduto.desc_tpr, Produtos.DESC_PRO AS Produto, "
                       "SUM(Produtos.Pontos * DVENDA.QTD) AS TotalPontos, SUM(DVENDA.Custo) AS Custo, "
                       "SUM(DVENDA.Venda) AS Venda, SUM(DVENDA.QTD) AS Qtd, SUM(DVENDA.Venda - DVENDA.Custo) AS Lucro "
                       "FROM Venda JOIN DVENDA ON DVENDA.ID_VEN = Venda.id_ven "
                       "JOIN Cliente ON Cliente.cod_cli = Venda.cod_cli "
                       "JOIN Produtos ON Produtos.Cod_pro = DVENDA.COD_PRO "
                       "JOIN TipoProduto ON TipoProduto.cod_tpr = Produtos.cod_tpr "
                       "WHERE %1 >= ? AND %1 < ? "
                       "GROUP BY Produtos.codquorv, Produtos.DESC_PRO, TipoProduto.desc_tpr "
                       "ORDER BY TipoProduto.desc_tpr COLLATE PTBR, Produtos.DESC_PRO COLLATE PTBR, Produtos.codquorv")
            .arg(data),
        {de, ate});
}

ReportData LerVendasCliente(const QString &codCli)
{
    // A text that gives no number binds a NULL, and a comparison with NULL is true for no row: the
    // report comes out empty, without an error.
    const std::optional<qint64> cod = codeNumber(codCli);
    return LerLinhas(colunasDeLinha(QStringLiteral("Venda.data"), QStringLiteral("data"))
                         + kLinhasDeVenda
                         // The day before the type, as the month report: timed sales of one day and
                         // type make one group.
                         + QStringLiteral(" WHERE Venda.cod_cli = ? ORDER BY substr(Venda.data, 1, 10), Venda.tipo, "
                                          "Produtos.DESC_PRO COLLATE PTBR, DVENDA.COD_PRO, Venda.data"),
                     {cod ? QVariant(*cod) : QVariant()});
}

// The condition for pending deliveries comes before the test on the first day, so its limit, taken
// from `fim`, is bound first and `ini` second. The joins leave out lines whose sale, product or
// customer doesn't exist.
ReportData LerProdutosEntregar(const QDate &ini, const QDate &fim)
{
    // Pending as the deliveries window and the order planner count it (an empty text is no
    // delivery), from the first day of the window; a time of day stays in its day.
    return LerLinhas(
        QStringLiteral("SELECT d.DtPrevisao, Cliente.nome, Venda.cod_cli, Venda.data, Venda.id_ven, d.QTD, "
                       "Produtos.Pontos, d.QTD * Produtos.Pontos AS TotPontos, Produtos.DESC_PRO, d.DtEntrega "
                       "FROM DVENDA d JOIN Venda ON Venda.id_ven = d.ID_VEN "
                       "JOIN Produtos ON Produtos.Cod_pro = d.COD_PRO "
                       "JOIN Cliente ON Cliente.cod_cli = Venda.cod_cli WHERE ")
            + vendas::EntregaPendenteSql()
            + QStringLiteral(
                " AND d.DtPrevisao >= ? "
                "ORDER BY substr(d.DtPrevisao, 1, 10), Cliente.nome COLLATE PTBR, Venda.cod_cli, Venda.data, "
                "Venda.id_ven, Produtos.DESC_PRO COLLATE PTBR, d.DtPrevisao"),
        {vendas::LimiteEntregaPendente(fim), platform::isoDate(ini)});
}

ReportData LerReceitaMes(int mes, int ano, bool somenteEntregue)
{
    const QString data = colunaData(somenteEntregue);
    const auto [de, ate] = JanelaMes(mes, ano);
    // The values follow the question marks from left to right: mes, de, ate for part 1, the same
    // three for part 2, then mes, ano for part 3. Adding or moving a part means changing this list
    // too. UNION ALL keeps equal rows, so two income entries with the same account, value and
    // points stay two lines and both count in the total.
    return LerLinhas(parteVendas(1, QStringLiteral("Venda Direta"), QStringLiteral("Venda.tipo = 1"), data, true)
                         + QStringLiteral(" UNION ALL ")
                         + parteVendas(2, QStringLiteral("Venda Atacado"), QStringLiteral("Venda.tipo <> 1"), data,
                                       true)
                         + QStringLiteral(" UNION ALL ") + parteMovimento(true) + kOrdemReceita,
                     {mes, de, ate, mes, de, ate, mes, ano});
}

// The year goes by the sale's date, with no choice of the delivery date. The parts carry no month
// column, so the bound values shrink to two dates for each sales part and the year for the income
// entries.
ReportData LerReceitaAno(int ano)
{
    // For 2024 the window runs from "2024-01-01" up to, but without, "2025-01-01", so a time of
    // day on 31 December still counts. The year is padded to four digits because the dates are
    // compared as text.
    const QString de = QStringLiteral("%1-01-01").arg(ano, 4, 10, QLatin1Char('0'));
    const QString ate = QStringLiteral("%1-01-01").arg(ano + 1, 4, 10, QLatin1Char('0'));
    const QString data = QStringLiteral("Venda.data");
    return LerLinhas(parteVendas(1, QStringLiteral("Venda Direta"), QStringLiteral("Venda.tipo = 1"), data, false)
                         + QStringLiteral(" UNION ALL ")
                         + parteVendas(2, QStringLiteral("Venda Atacado"), QStringLiteral("Venda.tipo <> 1"), data,
                                       false)
                         + QStringLiteral(" UNION ALL ") + parteMovimento(false) + kOrdemReceita,
                     {de, ate, de, ate, ano});
}

// Day is the outer group (level 0) and customer with sale type the inner one (level 1). The
// footers of both carry names, which lets other code find them.
Report LayoutVendasMes()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Vendas");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Vendas"), true);

    ReportGroup &dia = r.addGroup(QStringLiteral("Data"));
    dia.key = [](const ReportRow &row) { return diaDe(row, QStringLiteral("Data")); };
    dia.header.height = 8;
    dia.header.add(
        Negrito(fieldText(QStringLiteral("Data"), 0, 1.5, kLargura, 6, Align::Left, kDiaLongo, ValueKind::Date), 11));
    dia.footer.name = QString::fromLatin1(kRodapeDia);
    linhaTotais(dia.footer, QStringLiteral("Total do Dia"), 0, kColunasLucro);

    // A customer's sale of one type: namesakes and two sale types of one day stay apart.
    ReportGroup &cliente = r.addGroup(QStringLiteral("nome"));
    // The separator keeps the two codes apart: customer 1 with type 12 gives "1|12" and customer
    // 11 with type 2 gives "11|2", which would both read "112" without it.
    cliente.key = [](const ReportRow &row) {
        return row.text(QStringLiteral("cod_cli")) + QLatin1Char('|') + row.text(QStringLiteral("tipo"));
    };
    cliente.keepTogether = true;
    cliente.header.height = 11;
    cliente.header.add(Negrito(fieldText(QStringLiteral("nome"), 0, 0.5, 110, 5), 10));
    cliente.header.add(Negrito(fieldText(QStringLiteral("Tipo da Venda"), 112, 0.5, kLargura - 112, 5)));
    titulosColunas(cliente.header, kColunasLucro, 5.5);
    cliente.footer.name = QString::fromLatin1(kRodapeCliente);
    linhaTotais(cliente.footer, QStringLiteral("Total do Cliente"), 1, kColunasLucro);

    linhaDetalhe(r.detail, kColunasLucro);
    linhaTotais(r.summary, QStringLiteral("Total Geral"), -1, kColunasLucro);
    addStandardPageFooter(r);
    return r;
}

Report LayoutVendasMesProduto()
{
    // Has the positions of kColunasLucro, but the quantity is named Qtd, the alias of the sum in
    // LerVendasMesProduto.
    static const Coluna colunas[] = {{"Cod", "codquorv", 0, 13, Coluna::Texto},
                                     {"Produto", "Produto", 14, 44, Coluna::Texto},
                                     {"Quantidade", "Qtd", 59, 19, Coluna::Numero},
                                     {"Pontos", "TotalPontos", 79, 27, Coluna::Pontos},
                                     {"Custo", "Custo", 107, 29.5, Coluna::Dinheiro},
                                     {"Venda", "Venda", 137.5, 29.5, Coluna::Dinheiro},
                                     {"Lucro", "Lucro", 168, kLargura - 168, Coluna::Dinheiro}};
    Report r;
    r.documentName = QStringLiteral("Relatório de Vendas");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Vendas"), true);
    r.pageHeader.height = 7;
    titulosColunas(r.pageHeader, colunas, 0.5);
    r.pageHeader.add(rule(0, 6, kLargura));

    ReportGroup &tipo = r.addGroup(QStringLiteral("desc_tpr"));
    tipo.keepTogether = true;
    tipo.header.height = 7;
    tipo.header.add(Negrito(fieldText(QStringLiteral("desc_tpr"), 0, 1, kLargura, 5), 10));
    linhaTotais(tipo.footer, QStringLiteral("Total do Tipo"), 0, colunas);

    linhaDetalhe(r.detail, colunas);
    linhaTotais(r.summary, QStringLiteral("Total Geral"), -1, colunas);
    addStandardPageFooter(r);
    return r;
}

// Takes the rows of LerVendasCliente in both cases; `lucro` picks the column table alone. The rows
// belong to one customer, so the grand total over the report is the customer's total.
Report LayoutVendasCliente(bool lucro)
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Vendas");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Vendas"), true);

    ReportGroup &cliente = r.addGroup(QStringLiteral("cod_cli"));
    cliente.header.height = 8;
    cliente.header.add(Negrito(fieldText(QStringLiteral("nome"), 0, 1.5, kLargura, 6), 11));

    // One sale: its day and its sale type.
    ReportGroup &dia = r.addGroup(QStringLiteral("data"));
    // The day is cut from the date and the type added, in the order of the query's sort. Two
    // direct sales at 09:00 and 15:00 of one day share a heading and a total, while a sale of
    // another type on that day gets its own.
    dia.key = [](const ReportRow &row) {
        return diaDe(row, QStringLiteral("data")) + QLatin1Char('|') + row.text(QStringLiteral("tipo"));
    };
    dia.keepTogether = true;
    dia.header.height = 11;
    dia.header.add(
        Negrito(fieldText(QStringLiteral("data"), 0, 0.5, 110, 5, Align::Left, kDiaLongo, ValueKind::Date), 10));
    dia.header.add(Negrito(fieldText(QStringLiteral("Tipo da Venda"), 112, 0.5, kLargura - 112, 5)));
    // Titles, day total, detail and grand total have to use the same table, or values would stand
    // under the wrong titles. The day totals use level 1 because the customer group is level 0.
    if (lucro) {
        titulosColunas(dia.header, kColunasLucro, 5.5);
        linhaTotais(dia.footer, QStringLiteral("Total do Dia"), 1, kColunasLucro);
        linhaDetalhe(r.detail, kColunasLucro);
        linhaTotais(r.summary, QStringLiteral("Total Geral do Cliente"), -1, kColunasLucro);
    } else {
        titulosColunas(dia.header, kColunasValor, 5.5);
        linhaTotais(dia.footer, QStringLiteral("Total do Dia"), 1, kColunasValor);
        linhaDetalhe(r.detail, kColunasValor);
        linhaTotais(r.summary, QStringLiteral("Total Geral do Cliente"), -1, kColunasValor);
    }
    addStandardPageFooter(r);
    return r;
}

// Three nested groups: month, day of the forecast, then customer with day of sale. The first two
// have the same field name and differ by their keys. Since LerProdutosEntregar sorts by the day of
// DtPrevisao first, the rows of a month come together as well.
Report LayoutProdutosEntregar()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Produtos para Entregar");
    r.pageCount = false; // one pass: the page number without the count
    r.pageHeader.height = 9;
    r.pageHeader.add(Negrito(label(r.documentName, 0, 0.5, kLargura, 7, Align::Center), 13));
    r.pageHeader.add(rule(0, 8, kLargura));

    ReportGroup &mes = r.addGroup(QStringLiteral("DtPrevisao"));
    // The key is the heading's own text, month and year, so March of two different years gives two
    // groups.
    mes.key = [](const ReportRow &row) {
        return formatValue(QStringLiteral("mmmm' - 'yyyy"), row.value(QStringLiteral("DtPrevisao")), ValueKind::Date);
    };
    mes.newPage = true;
    mes.header.height = 9;
    mes.header.add(Negrito(fieldText(QStringLiteral("DtPrevisao"), 0, 2, kLargura, 6, Align::Left,
                                     QStringLiteral("mmmm' - 'yyyy"), ValueKind::Date),
                           12));
    mes.footer.height = 8;
    mes.footer.add(rule(0, 0.5, kLargura));
    mes.footer.add(Negrito(label(QStringLiteral("Total de Pontos para Entregar no Mês:"), 0, 1.5, 120, 5)));
    // Sums over the month (level 0) a column that the detail line doesn't show: TotPontos,
    // quantity times points, comes ready from the query.
    mes.footer.add(Negrito(sumOf(QStringLiteral("TotPontos"), 0, 122, 1.5, 40, 5, kPontosTotal, ValueKind::Number)));

    ReportGroup &dia = r.addGroup(QStringLiteral("DtPrevisao"));
    dia.key = [](const ReportRow &row) { return diaDe(row, QStringLiteral("DtPrevisao")); };
    dia.header.height = 7;
    dia.header.add(
        Negrito(fieldText(QStringLiteral("DtPrevisao"), 3, 1, kLargura - 3, 5, Align::Left, kDiaLongo, ValueKind::Date),
                10));

    // A customer's sale of one day: each "Venda Realizada em" is its own.
    ReportGroup &cliente = r.addGroup(QStringLiteral("nome"));
    // The key holds the day of the sale and not its number: two sales to one customer on the same
    // day come under one heading. The query sorts by customer and then by sale date, which keeps
    // them together.
    cliente.key = [](const ReportRow &row) {
        return row.text(QStringLiteral("cod_cli")) + QLatin1Char('|') + diaDe(row, QStringLiteral("data"));
    };
    cliente.header.height = 7;
    cliente.header.add(Negrito(fieldText(QStringLiteral("nome"), 6, 0.5, 110, 5)));
    cliente.header.add(fieldText(QStringLiteral("data"), 118, 0.5, kLargura - 118, 5, Align::Left,
                                 QStringLiteral("'Venda Realizada em 'dd/mm/yyyy"), ValueKind::Date));
    cliente.header.add(rule(6, 6, kLargura - 6, 0.2));

    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("QTD"), 6, 0, 16, 5, Align::Right));
    r.detail.add(fieldText(QStringLiteral("DESC_PRO"), 26, 0, kLargura - 26, 5));
    addStandardPageFooter(r);
    return r;
}

// The group is here for its heading: the rows all carry the name of the one month asked for, so it
// opens once, and the total comes from the report's summary. The column titles at 7.5 end with
// their rule at 13, inside the 14.
Report LayoutReceitaMes()
{
    Report r = layoutReceita(QStringLiteral("Total do Mês:"));
    ReportGroup &mes = r.addGroup(QStringLiteral("Mes"));
    mes.header.height = 14;
    mes.header.add(Negrito(fieldText(QStringLiteral("Mes"), 0, 1.5, kLargura, 6), 11));
    titulosReceita(mes.header, 7.5);
    return r;
}

Report LayoutReceitaAno()
{
    // No month column: the column titles print once, under the title.
    Report r = layoutReceita(QStringLiteral("Total do Ano:"));
    // The titles go below what the title band already holds, so its height is read before it is
    // changed. With a height of 20 they would start at 21, their rule would fall at 26.5 and the
    // band would grow to 28.
    const double y = r.title.height + 1;
    titulosReceita(r.title, y);
    r.title.height = y + 7;
    return r;
}

// With the filter on, a product exactly at its minimum is listed: stock 5 with minimum 5 passes, 6
// doesn't. A product with no stock or no minimum filled in fails the comparison and is left out.
// Products whose type doesn't exist are missing in both cases.
ReportData LerEstoque(bool filtrarEstoque)
{
    return LerLinhas(
        QStringLiteral("SELECT TipoProduto.desc_tpr, Produtos.codquorv, Produtos.Cod_pro, Produtos.DESC_PRO, "
                       "Produtos.estoque, Produtos.estoqueMin "
                       "FROM TipoProduto JOIN Produtos ON TipoProduto.cod_tpr = Produtos.cod_tpr")
            + (filtrarEstoque ? QStringLiteral(" WHERE Produtos.estoque <= Produtos.estoqueMin") : QString())
            + QStringLiteral(" ORDER BY TipoProduto.desc_tpr COLLATE PTBR, Produtos.DESC_PRO COLLATE PTBR, "
                             "Produtos.Cod_pro"),
        {});
}

ReportData LerEstoqueValor(const QString &colunaCusto)
{
    // The name is one of the fixed price columns (ColunaPreco), never the stored text itself.
    // Integer money times a whole stock stays exact. A price or points not filled in count as 0,
    // in the line and so in every total, as the purchases count an empty price.
    const QString custo = QStringLiteral("COALESCE(Produtos.%1, 0)").arg(colunaCusto);
    // A column name can't be a bound value, so the cost goes into the text, and %1 is filled in
    // both places it occurs. With 3 in stock, a price of 50 and no cost, the line shows 150 for
    // the sale, 0 for the purchase and a profit of 150. Stock of zero or below is left out, so it
    // can't lower the totals.
    return LerLinhas(QStringLiteral(
                         "SELECT TipoProduto.desc_tpr, Produtos.codquorv, Produtos.Cod_pro, Produtos.DESC_PRO, "
                         "Produtos.estoque, SUM(COALESCE(Produtos.Pontos, 0) * Produtos.estoque) AS Pontos, "
                         "SUM(COALESCE(Produtos.Venda, 0) * Produtos.estoque) AS ValorVenda, "
                         "SUM(%1 * Produtos.estoque) AS ValorCompra, "
                         "SUM(COALESCE(Produtos.Venda, 0) * Produtos.estoque - %1 * Produtos.estoque) AS Lucro "
                         "FROM TipoProduto JOIN Produtos ON TipoProduto.cod_tpr = Produtos.cod_tpr "
                         "WHERE Produtos.estoque > 0 "
                         "GROUP BY TipoProduto.desc_tpr, Produtos.codquorv, Produtos.Cod_pro, Produtos.DESC_PRO, "
                         "Produtos.estoque "
                         "ORDER BY TipoProduto.desc_tpr COLLATE PTBR, Produtos.DESC_PRO COLLATE PTBR, "
                         "Produtos.Cod_pro")
                         .arg(custo),
                     {});
}

namespace {

// Puts the type's name and the column titles in one header, so the titles come again with each
// type. It does the work of titulosColunas for a pointer and a count; `n` has to be the real
// length of `colunas`.
void cabecalhoTipo(ReportGroup &tipo, const Coluna *colunas, size_t n)
{
    tipo.header.height = 13;
    tipo.header.add(Negrito(fieldText(QStringLiteral("desc_tpr"), 0, 1, kLargura, 5), 10));
    for (size_t i = 0; i < n; ++i) {
        const Coluna &c = colunas[i];
        tipo.header.add(Negrito(label(QString::fromUtf8(c.titulo), c.x, 7, c.largura, 5,
                                      c.tipo == Coluna::Texto ? Align::Left : Align::Right),
                                8));
    }
}

// Both quantities are of kind Numero: they print unformatted at the right, and linhaTotais would
// find nothing to sum here. LayoutEstoque accordingly has no totals.
const Coluna kColunasEstoque[] = {{"Cod", "codquorv", 0, 14, Coluna::Texto},
                                  {"Produto", "DESC_PRO", 15, 111, Coluna::Texto},
                                  {"Estoque", "estoque", 128, 22, Coluna::Numero},
                                  {"Estoque Mínimo", "estoqueMin", 151, kLargura - 151, Coluna::Numero}};

// The grand totals print "$ " and nine digits with cents in bold: the money columns hold them.
const Coluna kColunasEstoqueValor[] = {{"Cod", "codquorv", 0, 13, Coluna::Texto},
                                       {"Produto", "DESC_PRO", 14, 40, Coluna::Texto},
                                       {"Estoque", "estoque", 55, 14, Coluna::Numero},
                                       {"Pontos", "Pontos", 70, 26, Coluna::Pontos},
                                       {"Valor Venda", "ValorVenda", 97, 31, Coluna::Valor},
                                       {"Valor Compra", "ValorCompra", 129, 31, Coluna::Valor},
                                       {"Lucro", "Lucro", 161, kLargura - 161, Coluna::Valor}};

} // namespace

// Serves LerEstoque with or without its filter, since the columns are the same. The group breaks
// on desc_tpr, the first column of the query's sort.
Report LayoutEstoque()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Produtos");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Produtos"), true);
    ReportGroup &tipo = r.addGroup(QStringLiteral("desc_tpr"));
    cabecalhoTipo(tipo, kColunasEstoque, std::size(kColunasEstoque));
    linhaDetalhe(r.detail, kColunasEstoque);
    addStandardPageFooter(r);
    return r;
}

Report LayoutEstoqueValor()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Produtos");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Produtos"), true);
    ReportGroup &tipo = r.addGroup(QStringLiteral("desc_tpr"));
    tipo.keepTogether = true;
    cabecalhoTipo(tipo, kColunasEstoqueValor, std::size(kColunasEstoqueValor));
    linhaTotais(tipo.footer, QStringLiteral("Total do Tipo"), 0, kColunasEstoqueValor);
    linhaDetalhe(r.detail, kColunasEstoqueValor);
    // The grand total alone shows the currency symbol: 1234.5 prints as "$ 1.234,50" here and as
    // "1.234,50" in the lines and type totals. The format applies to the Valor columns; the points
    // keep their own.
    linhaTotais(r.summary, QStringLiteral("Total Geral"), -1, kColunasEstoqueValor, kDinheiroEspaco);
    addStandardPageFooter(r);
    return r;
}
