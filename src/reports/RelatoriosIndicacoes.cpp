/*
 * Each of the two reports here is a pair: a query that returns flat rows and a layout that names
 * the columns of those rows and groups them. The two sides meet in the column names and in the row
 * order. The layouts break on cod_cli, COD_CID and COD_SIT, so the ORDER BY has to keep the rows
 * of one code next to each other. Both queries start from the same column list and the same test
 * on the presentation date; the city report adds joins, columns and two optional filters.
 */
#include "reports/RelatoriosIndicacoes.h"

#include "platform/Database.h"
#include "reports/RelatorioComum.h"

using namespace platform;

namespace {

const double kLargura = kLarguraRetrato;
const QString kData = QStringLiteral("dd/mm/yyyy");

// Stops before the FROM, so the text appended to it has to begin with a space or a comma. The
// aliases are the field names the layouts print; NomeCliente and NomeIndicacao keep the two name
// columns apart.
const QString kColunas = QStringLiteral(
    "SELECT Cliente.nome AS NomeCliente, Cliente.cod_cli AS cod_cli, Cliente.dataapre AS dataini, INDICACAO.ORDEM, "
    "INDICACAO.NOME AS NomeIndicacao, INDICACAO.TELEFONE");

// Groups break on the customer's code: namesakes stay two customers.
QString chaveCliente(const ReportRow &row) { return row.text(QStringLiteral("cod_cli")); }

// Draws the customer's line with its top at `y`, 5 high, and leaves the band's height to the
// caller: at 1 it ends at 6 in a band of 7, at 2 it ends at 7 in a band of 9.
void cabecalhoCliente(ReportBand &band, double y)
{
    band.add(Negrito(label(QStringLiteral("Cliente:"), 0, y, 16, 5)));
    band.add(Negrito(fieldText(QStringLiteral("NomeCliente"), 17, y, 109, 5)));
    band.add(Negrito(label(QStringLiteral("Data da Apresentação:"), 127, y, 43, 5)));
    band.add(fieldText(QStringLiteral("dataini"), 171, y, kLargura - 171, 5, Align::Left, kData, ValueKind::Date));
}

} // namespace

ReportData LerIndicacoes(const QDate &ini, const QDate &fim)
{
    // `ate` is compared with <, so it has to be the day after `fim`: for a window ending on 31
    // March it is 1 April, and a time stored on 31 March still counts.
    const auto [de, ate] = JanelaDias(ini, fim);
    QSqlQuery q = exec(kColunas
                           + QStringLiteral(" FROM Cliente JOIN INDICACAO ON Cliente.cod_cli = INDICACAO.COD_CLI "
                                            "WHERE Cliente.dataapre >= ? AND Cliente.dataapre < ? "
                                            "ORDER BY Cliente.nome COLLATE PTBR, Cliente.cod_cli, INDICACAO.ORDEM"),
                       {de, ate});
    return ReportData::fromQuery(q);
}

ReportData LerIndicacoesCidades(const QDate &ini, const QDate &fim, std::optional<int> cidade,
                                std::optional<int> situacao)
{
    const auto [de, ate] = JanelaDias(ini, fim);
    QString sql = kColunas
                  + QStringLiteral(", INDICACAO.Celular, INDICACAO.Endereco, CIDADE.COD_CID, CIDADE.nome_cid, "
                                   "Situacao.COD_SIT, Situacao.desc_sit, INDICACAO.Obs "
                                   "FROM Cliente JOIN INDICACAO ON Cliente.cod_cli = INDICACAO.COD_CLI "
                                   "JOIN Situacao ON INDICACAO.COD_SIT = Situacao.COD_SIT "
                                   "JOIN CIDADE ON INDICACAO.COD_CID = CIDADE.COD_CID "
                                   "WHERE Cliente.dataapre >= ? AND Cliente.dataapre < ?");
    // Values are bound by position, so each filter adds its condition and its value in the same
    // step. With both filters the order is de, ate, cidade, situacao. An absent filter adds
    // neither, while a given 0 does filter on code 0.
    QVariantList params{de, ate};
    if (cidade) {
        sql += QStringLiteral(" AND INDICACAO.COD_CID = ?");
        params << *cidade;
    }
    if (situacao) {
        sql += QStringLiteral(" AND INDICACAO.COD_SIT = ?");
        params << *situacao;
    }
    // Each name is followed by its code: two cities of the same name would otherwise mix their
    // rows and split the COD_CID groups into pieces. The same holds for situations and customers.
    sql += QStringLiteral(" ORDER BY CIDADE.nome_cid COLLATE PTBR, CIDADE.COD_CID, Situacao.desc_sit COLLATE PTBR, "
                          "Situacao.COD_SIT, Cliente.nome COLLATE PTBR, Cliente.cod_cli, INDICACAO.ORDEM");
    QSqlQuery q = exec(sql, params);
    return ReportData::fromQuery(q);
}

Report LayoutIndicacoes()
{
    Report r;
    r.documentName = QStringLiteral("Relatório da Indicações");
    TituloRelatorio(r.title, QStringLiteral("Relatório da Indicações"), false, false);
    r.pageHeader.height = 7;
    r.pageHeader.add(Negrito(label(QStringLiteral("Ordem"), 0, 0.5, 14, 5, Align::Right)));
    r.pageHeader.add(Negrito(label(QStringLiteral("Nome"), 18, 0.5, 110, 5)));
    r.pageHeader.add(Negrito(label(QStringLiteral("Telefone"), 130, 0.5, kLargura - 130, 5)));
    r.pageHeader.add(rule(0, 6, kLargura));

    ReportGroup &cliente = r.addGroup(QStringLiteral("cod_cli"));
    cliente.key = chaveCliente;
    cliente.keepTogether = true;
    cliente.header.height = 7;
    cabecalhoCliente(cliente.header, 1);
    cliente.footer.height = 3;
    cliente.footer.add(rule(0, 1.5, kLargura));

    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("ORDEM"), 0, 0, 14, 5, Align::Right));
    r.detail.add(fieldText(QStringLiteral("NomeIndicacao"), 18, 0, 110, 5));
    r.detail.add(fieldText(QStringLiteral("TELEFONE"), 130, 0, kLargura - 130, 5));
    addStandardPageFooter(r);
    return r;
}

Report LayoutIndicacoesCidades()
{
    Report r;
    r.documentName = QStringLiteral("Relatório da Indicações por Cidade");
    // The title sits in the page header here, not in the report title, because each city starts a
    // new page and that page needs the title too.
    TituloRelatorio(r.pageHeader, QStringLiteral("Relatório da Indicações por Cidade"), true);

    ReportGroup &cidade = r.addGroup(QStringLiteral("COD_CID"));
    cidade.newPage = true;
    cidade.header.height = 9;
    cidade.header.add(Negrito(fieldText(QStringLiteral("nome_cid"), 0, 2, kLargura, 6), 12));

    ReportGroup &situacao = r.addGroup(QStringLiteral("COD_SIT"));
    situacao.keepTogether = true;
    situacao.header.height = 7;
    situacao.header.add(Negrito(fieldText(QStringLiteral("desc_sit"), 3, 1, kLargura - 3, 5), 10));
    situacao.footer.height = 3;
    situacao.footer.add(rule(0, 1.5, kLargura));

    ReportGroup &cliente = r.addGroup(QStringLiteral("cod_cli"));
    cliente.key = chaveCliente;
    cliente.keepTogether = true;
    cliente.header.height = 9;
    cliente.header.add(doubleRule(0, 0.5, kLargura));
    cabecalhoCliente(cliente.header, 2);
    cliente.header.add(doubleRule(0, 7.5, kLargura));

    // Three text lines of 5 start at 0.5, 5.5 and 10.5 and end at 15.5; the thin rule at 16 then
    // closes the referral within the 17.
    r.detail.height = 17;
    r.detail.add(Negrito(fieldText(QStringLiteral("NomeIndicacao"), 6, 0.5, 100, 5)));
    r.detail.add(fieldText(QStringLiteral("TELEFONE"), 110, 0.5, 40, 5));
    r.detail.add(fieldText(QStringLiteral("Celular"), 152, 0.5, kLargura - 152, 5));
    r.detail.add(fieldText(QStringLiteral("Endereco"), 6, 5.5, kLargura - 6, 5));
    r.detail.add(fieldText(QStringLiteral("Obs"), 6, 10.5, kLargura - 6, 5));
    r.detail.add(rule(0, 16, kLargura, 0.1));
    addStandardPageFooter(r);
    return r;
}
