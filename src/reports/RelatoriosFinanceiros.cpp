/*
 * Reads the rows of the expense, cheque, slip and QuorvaCash reports and builds the layouts that
 * print them. A reader and its layout meet through column names alone, so an alias changed in the
 * SQL must change in the layout too. Groups break when their key changes from one row to the next,
 * which makes the ORDER BY of each grouped query part of its layout's contract. Date ranges go
 * through JanelaDias and are bound as parameters. Cheques and slips share one band builder, which
 * expects the columns Vencimento and Valor from both queries.
 */
#include "reports/RelatoriosFinanceiros.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "reports/RelatorioComum.h"

using namespace platform;

namespace {

// The part after the semicolon formats negative amounts, putting the minus before the currency
// sign.
const QString kDinheiro = QStringLiteral("$#,0.00;-$#,0.00");
const QString kDinheiroLinha = QStringLiteral("#,0.00;(#,0.00)");

// The due-date month groups break on year and month: January of two years are two groups.
QString anoMes(const ReportRow &row) { return row.text(QStringLiteral("Vencimento")).left(7); }

// One table column: the heading and the field below it share position, width and alignment, so
// they cannot drift apart. Measures are in millimetres. The text pointers are kept as given and
// must outlive the array, as string literals do.
struct Coluna {
    const char *titulo;
    const char *campo;
    double x, largura;
    Align alinhamento;
    const char *formato;
    ValueKind tipo;
};

// The array's size is deduced, so a column is added by adding an entry. Both band heights are
// overwritten here; a layout that wants another height must set it after this call.
template <size_t N> void colunas(Report &r, const Coluna (&cs)[N], double largura)
{
    r.pageHeader.height = 7;
    r.detail.height = 5;
    for (const Coluna &c : cs) {
        // Headings carry accents and are decoded as UTF-8; field names and formats are plain
        // ASCII, for which Latin-1 is enough.
        r.pageHeader.add(Negrito(label(QString::fromUtf8(c.titulo), c.x, 0.5, c.largura, 5, c.alinhamento), 8));
        r.detail.add(fieldText(QString::fromLatin1(c.campo), c.x, 0, c.largura, 5, c.alinhamento,
                               QString::fromLatin1(c.formato), c.tipo));
    }
    r.pageHeader.add(rule(0, 6, largura));
}

// Cheques and slips: title band, month groups kept together with their totals, the summary.
Report layoutVencimentos(const QString &documento, const QString &titulo, const QString &totalMes, const QString &total,
                         double xValor, double largura)
{
    Report r;
    r.documentName = documento;
    TituloRelatorio(r.title, titulo, false, true, largura);
    // Placed from the height before it grows. The title band comes out 14 mm high, so the rule
    // lies at 13.5 and the next line makes the band 15 mm, leaving space under the rule.
    r.title.add(rule(0, r.title.height - 0.5, largura));
    r.title.height += 1;

    ReportGroup &mes = r.addGroup(QStringLiteral("Mes"));
    // A due date of 2024-03-15 gives the key 2024-03. Rows of one month have to arrive together,
    // which the queries ensure by sorting on the due date first.
    mes.key = anoMes;
    mes.keepTogether = true;
    mes.header.height = 8;
    // Any due date in the group formats to the same month and year, so it does not matter which
    // row supplies it.
    mes.header.add(Negrito(fieldText(QStringLiteral("Vencimento"), 0, 1.5, 100, 6, Align::Left,
                                     QStringLiteral("mmmm - yyyy"), ValueKind::Date),
                           11));
    mes.footer.height = 8;
    mes.footer.add(rule(0, 0.5, largura, 0.2));
    mes.footer.add(Negrito(label(totalMes, 0, 1.5, xValor - 2, 5, Align::Right)));
    // 28 mm: "$99.999.999,99" in bold.
    mes.footer.add(Negrito(sumOf(QStringLiteral("Valor"), 0, xValor, 1.5, 28, 5, kDinheiro, ValueKind::Currency)));

    r.summary.height = 9;
    r.summary.add(doubleRule(0, 0.5, largura));
    r.summary.add(Negrito(label(total, 0, 2.5, xValor - 2, 5, Align::Right)));
    r.summary.add(Negrito(sumOf(QStringLiteral("Valor"), -1, xValor, 2.5, 28, 5, kDinheiro, ValueKind::Currency)));
    return r;
}

} // namespace

// Sums expenses by group, history and origin, and by day as well when porDia is set. Grouping is
// by description, not by code, so two origins with the same description share a line. The inner
// joins leave out entries whose history, origin or group has no row.
ReportData LerDespesas(const QDate &ini, const QDate &fim, bool porDia)
{
    const auto [de, ate] = JanelaDias(ini, fim);
    // A day is the date part, so entries of one day with a time stored still sum into one line.
    const QString dia = porDia ? QStringLiteral("substr(AdmFinanceira.data, 1, 10)") : QString();
    // Just fixed SQL fragments fill the placeholders; the dates are bound. With porDia, %1 adds
    // the day column, %2 groups by it and %3 sorts by it ahead of the origin; without it all three
    // are empty. Descriptions are sorted by PTBR and then by their plain text, so two that PTBR
    // treats as equal do not interleave and split a group of the layout.
    return LerLinhas(QStringLiteral(
                         "SELECT SUM(AdmFinanceira.Valor) AS Valor, GrupoHis.desc_gru AS Grupo, %1"
                         "Historico.desc_his, Origem.desc_ori "
                         "FROM AdmFinanceira JOIN Historico ON Historico.cod_his = AdmFinanceira.cod_his "
                         "JOIN Origem ON Origem.cod_ori = AdmFinanceira.cod_ori "
                         "JOIN GrupoHis ON GrupoHis.cod_gru = Historico.cod_gru "
                         "WHERE AdmFinanceira.data >= ? AND AdmFinanceira.data < ? "
                         "GROUP BY GrupoHis.desc_gru, Historico.desc_his, Origem.desc_ori%2 "
                         "ORDER BY GrupoHis.desc_gru COLLATE PTBR, GrupoHis.desc_gru, Historico.desc_his COLLATE PTBR, "
                         "Historico.desc_his, %3Origem.desc_ori COLLATE PTBR, Origem.desc_ori")
                         .arg(porDia ? dia + QStringLiteral(" AS data, ") : QString(),
                              porDia ? QStringLiteral(", ") + dia : QString(),
                              porDia ? QStringLiteral("data, ") : QString()),
                     {de, ate});
}

ReportData LerCheques(const QDate &ini, const QDate &fim)
{
    const auto [de, ate] = JanelaDias(ini, fim);
    // The left join keeps a cheque whose customer is not found, with an empty NomeCli. Mes is cut
    // from the ISO text: 2024-03-15 gives 3. A cheque without a due date fails both comparisons
    // and is left out. The id comes last in the sort to fix the order of cheques equal in date and
    // name.
    return LerLinhas(QStringLiteral(
                         "SELECT rtrim(Cliente.nome) AS NomeCli, Cheque.Banco, Cheque.Agencia, Cheque.Conta, "
                         "Cheque.Cheque, Cheque.Emissao, Cheque.Vencimento, "
                         "CAST(substr(Cheque.Vencimento, 6, 2) AS INTEGER) AS Mes, Cheque.Valor, "
                         "rtrim(Cheque.Nome) AS NomeCorrentista "
                         "FROM Cheque LEFT JOIN Cliente ON Cliente.cod_cli = Cheque.cod_cli "
                         "WHERE Cheque.Vencimento >= ? AND Cheque.Vencimento < ? "
                         "ORDER BY Cheque.Vencimento, Cheque.Nome COLLATE PTBR, Cheque.id"),
                     {de, ate});
}

ReportData LerBoletos(const QDate &ini, const QDate &fim)
{
    const auto [de, ate] = JanelaDias(ini, fim);
    // The aliases match those of LerCheques, which lets both reports use layoutVencimentos. A slip
    // needs its account row to appear but not its customer row. Sorting by customer code after the
    // name keeps namesakes' slips apart within a day.
    return LerLinhas(QStringLiteral(
                         "SELECT CONTADOC.NUMCONTA_CON AS Conta, Cliente.nome AS NomeCli, DOC.DTEMISS_DOC AS Emissao, "
                         "DOC.DT_DOC AS Vencimento, CAST(substr(DOC.DT_DOC, 6, 2) AS INTEGER) AS Mes, "
                         "DOC.VALORCOB_DOC AS Valor, DOC.NOSSONRO_DOC AS NN, DOC.ACRESC_DOC AS Acrescimo "
                         "FROM CONTADOC JOIN DOC ON DOC.COD_CON = CONTADOC.COD_CON "
                         "LEFT JOIN Cliente ON Cliente.cod_cli = DOC.COD_CLI "
                         "WHERE DOC.DT_DOC >= ? AND DOC.DT_DOC < ? "
                         "ORDER BY DOC.DT_DOC, Cliente.nome COLLATE PTBR, DOC.COD_CLI, DOC.ID_DOC"),
                     {de, ate});
}

namespace {

// The date modifier that turns a credit's date into its expiry date.
QString validade() { return QStringLiteral("%1 days").arg(DMQ->QrConfig.diasValidadeQC()); }

} // namespace

ReportData LerQuorvaCashValidos()
{
    // A credit stays while something is left of it: 50 with 20 used remains, 50 with 50 used goes,
    // and a null amount counts as 0. The start date is compared with data_qc itself, not with the
    // computed expiry. Sorting by cod_cli after the name keeps a customer's credits together, as
    // the layout's group needs; within a customer the highest Id comes first.
    return LerLinhas(QStringLiteral("SELECT QuorvaCash.*, Cliente.nome AS Nome_cli, Cliente.telefone, Cliente.celular, "
                                    "date(QuorvaCash.data_qc, ?) AS DataVencimento "
                                    // The credits first, each finding its customer by key: walking the
                                    // customers and their credits reads every credit by index (0.26 s).
                                    "FROM QuorvaCash CROSS JOIN Cliente ON Cliente.cod_cli = QuorvaCash.cod_cli "
                                    "WHERE QuorvaCash.data_qc >= ? "
                                    "AND COALESCE(QuorvaCash.valor_qc, 0) - COALESCE(QuorvaCash.valorUsado_qc, 0) > 0 "
                                    "ORDER BY Cliente.nome COLLATE PTBR, QuorvaCash.cod_cli, QuorvaCash.Id DESC"),
                     {validade(), InicioValidadeQuorvaCash()});
}

ReportData LerExtratoQuorvaCash(int codCli)
{
    // A statement of one customer, so neither balance nor expiry filters the rows: used and
    // expired credits are listed too. The empty Nome_cli keeps that column in the result without
    // joining Cliente.
    return LerLinhas(QStringLiteral("SELECT QuorvaCash.*, '' AS Nome_cli, date(data_qc, ?) AS DataVencimento "
                                    "FROM QuorvaCash WHERE cod_cli = ? ORDER BY Id DESC"),
                     {validade(), codCli});
}

// Pass the same porDia as to LerDespesas: the data column exists in the rows just when it is true.
Report LayoutDespesas(bool porDia)
{
    const double largura = kLarguraRetrato;
    Report r;
    r.documentName = QStringLiteral("Relatório de Despesas");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Despesas"), true, false);

    ReportGroup &grupo = r.addGroup(QStringLiteral("Grupo"));
    grupo.keepTogether = true;
    grupo.header.height = 8;
    grupo.header.add(Negrito(fieldText(QStringLiteral("Grupo"), 0, 1, largura, 5.5), 10));
    grupo.header.add(rule(0, 7, largura, 0.2));
    grupo.footer.height = 8;
    // The label ends at 160 mm and the amount runs from 162 to the right margin, 35.3 mm wide. The
    // detail and the grand total use the same left edge and width, so the amounts line up.
    grupo.footer.add(Negrito(label(QStringLiteral("Total"), 120, 1.5, 40, 5, Align::Right)));
    grupo.footer.add(
        Negrito(sumOf(QStringLiteral("Valor"), 0, 162, 1.5, largura - 162, 5, kDinheiro, ValueKind::Currency)));

    r.detail.height = 5;
    // The date takes 4 to 24 mm, so the description starts at 26 with it and at 4 without it. The
    // width 110 - x makes it end at 110 either way, clear of the origin at 112.
    const double x = porDia ? 26 : 4;
    if (porDia)
        r.detail.add(
            fieldText(QStringLiteral("data"), 4, 0, 20, 5, Align::Left, QStringLiteral("dd/mm/yyyy"), ValueKind::Date));
    r.detail.add(fieldText(QStringLiteral("desc_his"), x, 0, 110 - x, 5));
    ReportElement origem = fieldText(QStringLiteral("desc_ori"), 112, 0, 48, 5);
    // Naming the element allows it to be addressed once the layout is built, as the title label
    // is.
    origem.name = QString::fromLatin1(kOrigem);
    r.detail.add(origem);
    r.detail.add(
        fieldText(QStringLiteral("Valor"), 162, 0, largura - 162, 5, Align::Right, kDinheiro, ValueKind::Currency));

    r.summary.height = 9;
    r.summary.add(doubleRule(0, 0.5, largura));
    r.summary.add(Negrito(label(QStringLiteral("Total Geral:"), 120, 2.5, 40, 5, Align::Right)));
    r.summary.add(
        Negrito(sumOf(QStringLiteral("Valor"), -1, 162, 2.5, largura - 162, 5, kDinheiro, ValueKind::Currency)));
    addStandardPageFooter(r);
    return r;
}

Report LayoutCheques()
{
    const double largura = kLarguraPaisagem;
    // Positions are set by hand, so widening a column means moving those after it. The last one
    // takes what remains: 284.3 - 223 = 61.3 mm. The array is static and built on the first call,
    // which works because largura is the same in every call.
    static const Coluna cs[] = {{"Banco", "Banco", 0, 14, Align::Left, "", ValueKind::Text},
                                {"Agência", "Agencia", 15, 22, Align::Left, "", ValueKind::Text},
                                {"Conta", "Conta", 38, 26, Align::Left, "", ValueKind::Text},
                                {"Cheque", "Cheque", 65, 18, Align::Left, "", ValueKind::Text},
                                {"Emissão", "Emissao", 84, 22, Align::Left, "", ValueKind::Date},
                                {"Vencimento", "Vencimento", 107, 24, Align::Left, "", ValueKind::Date},
                                {"Valor", "Valor", 132, 26, Align::Right, "#,0.00;(#,0.00)", ValueKind::Currency},
                                {"Correntista", "NomeCorrentista", 161, 60, Align::Left, "", ValueKind::Text},
                                {"Cliente", "NomeCli", 223, largura - 223, Align::Left, "", ValueKind::Text}};
    // The 132 repeats the x of the Valor column, so the totals start under the amounts; move both
    // together.
    Report r = layoutVencimentos(QStringLiteral("Relatório de Cheques"), QStringLiteral("Relatório de Cheques"),
                                 QStringLiteral("Total em Cheques do Mês:"), QStringLiteral("Total em Cheques:"), 132,
                                 largura);
    // The shared builder gets a width but does not set the page. The landscape page has to go with
    // kLarguraPaisagem, or the columns would run past the paper.
    r.page = PageSetup::a4Landscape();
    colunas(r, cs, largura);
    addStandardPageFooter(r);
    return r;
}

Report LayoutBoletos()
{
    const double largura = kLarguraRetrato;
    // The zeros in the slip number's format pad short numbers with leading zeros. In portrait the
    // customer column gets 197.3 - 130 = 67.3 mm.
    static const Coluna cs[] = {{"Conta", "Conta", 0, 24, Align::Left, "", ValueKind::Text},
                                {"Boleto", "NN", 25, 26, Align::Left, "#00000000000", ValueKind::Integer},
                                {"Emissão", "Emissao", 53, 22, Align::Left, "", ValueKind::Date},
                                {"Vencimento", "Vencimento", 76, 24, Align::Left, "", ValueKind::Date},
                                {"Valor", "Valor", 101, 26, Align::Right, "#,0.00;(#,0.00)", ValueKind::Currency},
                                {"Cliente", "NomeCli", 130, largura - 130, Align::Left, "", ValueKind::Text}};
    // Here 101 is the x of the Valor column, which the month and grand totals must share.
    Report r = layoutVencimentos(QStringLiteral("Relatório de Boletos"), QStringLiteral("Relatório de Boletos"),
                                 QStringLiteral("Total em Boletos do Mês:"), QStringLiteral("Total em Boletos:"), 101,
                                 largura);
    colunas(r, cs, largura);
    addStandardPageFooter(r);
    return r;
}

Report LayoutQuorvaCashValidos()
{
    const double largura = kLarguraRetrato;
    static const Coluna cs[] = {{"Vencimento", "DataVencimento", 4, 21, Align::Left, "", ValueKind::Date},
                                {"Valor", "valor_qc", 26, 27, Align::Right, "$#,0.00;-$#,0.00", ValueKind::Currency},
                                {"Valor Usado", "valorUsado_qc", 54, 27, Align::Right, "$#,0.00;-$#,0.00",
                                 ValueKind::Currency},
                                {"Origem", "ObsOrigem", 83, 56, Align::Left, "", ValueKind::Text},
                                {"Tel Residêncial", "Telefone", 140, 28, Align::Left, "", ValueKind::Text},
                                {"Tel. Celular", "celular", 169, largura - 169, Align::Left, "", ValueKind::Text}};
    Report r;
    r.documentName = QStringLiteral("Report");
    r.title.height = 10;
    r.title.add(Negrito(label(QStringLiteral("Quorvacash"), 0, 0, largura, 7, Align::Center), 13));
    r.title.add(rule(0, 8, largura));
    colunas(r, cs, largura);
    // Must follow colunas, which sets this height to 7. The rule added at the top and the one
    // colunas drew at 6 mm frame the headings.
    r.pageHeader.height = 8;
    r.pageHeader.add(rule(0, 0, largura));

    // One group per customer, by code: namesakes are two groups.
    ReportGroup &cliente = r.addGroup(QStringLiteral("cod_cli"));
    // The group has a header but no footer, and the report has no summary, so no totals are
    // printed. The name is printed once above the customer's credits, which is why the columns
    // leave it out.
    cliente.header.height = 7;
    cliente.header.add(Negrito(fieldText(QStringLiteral("Nome_cli"), 0, 1, largura, 5), 10));
    addStandardPageFooter(r);
    return r;
}
