/*
 * Supplies the rows, the counts and the page layouts for the printed lists of customers and team
 * members: the general list, anniversaries, the team, and the calls and postcards of a day. A Ler
 * function runs the SQL and the layout of the same list finds its values by column alias, so an
 * alias and the field that prints it change together. The sort order is part of that agreement,
 * because a layout starts a group where its key changes. The Contar functions wrap the SQL of
 * their list, or the rule beneath it, to count without reading the rows.
 */
#include "reports/ListasPessoas.h"

#include "customers/DiasLigacao.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "reports/RelatorioComum.h"

using namespace platform;

namespace {

const double kLargura = kLarguraRetrato;

// Month and day as ISO dates hold them: what the anniversary indexes are built on.
QString mesDia(const QDate &d) { return d.toString(QStringLiteral("MM-dd")); }

// One part of the anniversary union: `data` is the date column; its values are the current year
// and, when `porDia`, the day and month sought ("MM-DD"). QtSql counts every "?" as a value of
// its own, so a value used twice is bound twice.
QString parteAniversario(const QString &codigo, const QString &tabela, const QString &data, const QString &tipo,
                         bool porDia)
{
    // The names are put in as plain text, so they must come from this code and not from input.
    // DAY(...) > 0 leaves out rows without a usable date. Anos is the difference of the years
    // alone: someone born in 1990 counts 30 through all of 2020, before the birthday as well.
    QString sql = QStringLiteral("SELECT %1 AS Codigo, nome AS Nome, telefone AS Fone, fonepro AS Comercial, "
                                 "celular, conjuge, email AS EMail, ? - YEAR(%3) AS Anos, MONTH(%3) AS Mes, "
                                 "DAY(%3) AS Dia, %3 AS aniver, '%4' AS Tipo FROM %2 WHERE DAY(%3) > 0")
                      .arg(codigo, tabela, data, tipo);
    // Characters 6 to 10 of "1990-03-07" are "03-07", the form mesDia gives. SQLite uses an index
    // on an expression only when the query writes the same expression, so a rewording here could
    // turn the search into a full scan.
    if (porDia)
        sql += QStringLiteral(" AND substr(%1, 6, 5) = ?").arg(data);
    return sql;
}

QString sqlAniversarios(bool porDia)
{
    // UNION pairs the columns by position, which holds because one function writes all three
    // parts. Tipo differs between them, so a customer whose birthday and wedding day fall together
    // appears once under each heading.
    return parteAniversario(QStringLiteral("cod_cli"), QStringLiteral("Cliente"), QStringLiteral("aniver"),
                            QStringLiteral("Aniversários de Nascimento"), porDia)
           + QStringLiteral(" UNION ")
           + parteAniversario(QStringLiteral("id"), QStringLiteral("Equipe"), QStringLiteral("aniver"),
                              QStringLiteral("Aniversários de Nascimento - Cadastrados"), porDia)
           + QStringLiteral(" UNION ")
           + parteAniversario(QStringLiteral("cod_cli"), QStringLiteral("Cliente"), QStringLiteral("anivercasamento"),
                              QStringLiteral("Aniversários de Casamento"), porDia);
}

QVariantList parametros(const std::optional<QDate> &dia)
{
    // The year comes from the clock, even when the day sought lies in another year.
    QVariantList parte{Clock::today().year()};
    if (dia)
        parte << mesDia(*dia);
    // One set of values per part of the union: for 7 March, asked in 2020, this is 2020, "03-07"
    // three times over. A fourth part in sqlAniversarios would need a fourth set here.
    return parte + parte + parte;
}

// Values: the current year; with `porDia` the day and month and the year left out.
QString sqlContrato(bool porDia)
{
    QString sql = QStringLiteral("SELECT id AS Codigo, rtrim(nome) AS Nome, telefone AS Fone, email AS EMail, "
                                 "? - YEAR(dataapre) AS Anos, MONTH(dataapre) AS Mes, DAY(dataapre) AS Dia, "
                                 "dataapre AS aniver, 'Aniversários de Contrato' AS Tipo "
                                 "FROM Equipe WHERE DAY(dataapre) > 0");
    // The year test leaves out a contract signed on the very day asked for, which would be an
    // anniversary of 0 years.
    if (porDia)
        sql += QStringLiteral(" AND substr(dataapre, 6, 5) = ? AND YEAR(dataapre) <> ?");
    return sql;
}

QVariantList parametrosContrato(const std::optional<QDate> &dia)
{
    // Follows the marks in sqlContrato: the clock's year, then the day and month, then the year of
    // the day sought, which can differ from the first near a turn of the year.
    QVariantList p{Clock::today().year()};
    if (dia)
        p << mesDia(*dia) << dia->year();
    return p;
}

Report layoutAniversarios(const QString &documento, const QString &texto)
{
    Report r;
    r.documentName = documento;
    TituloRelatorio(r.title, texto, true);

    // The groups nest in the order they are added, month, day, type, and the rows must arrive
    // sorted the same way. Contract rows are not sorted by Tipo, but theirs is a constant.
    ReportGroup &mes = r.addGroup(QStringLiteral("Mes"));
    mes.newPage = true;
    // A month, day or type that runs onto the next page shows its headers there again, the
    // column titles with them.
    mes.repeatHeader = true;
    mes.header.height = 9;
    mes.header.add(
        Negrito(fieldText(QStringLiteral("aniver"), 0, 2, 80, 6, Align::Left, QStringLiteral("mmmm"), ValueKind::Date),
                12));

    ReportGroup &dia = r.addGroup(QStringLiteral("Dia"));
    dia.repeatHeader = true;
    dia.header.height = 7;
    dia.header.add(Negrito(label(QStringLiteral("Dia"), 0, 0.5, 10, 5)));
    dia.header.add(Negrito(fieldText(QStringLiteral("Dia"), 10, 0.5, 15, 5)));
    dia.header.add(rule(0, 6, kLargura));

    ReportGroup &tipo = r.addGroup(QStringLiteral("Tipo"));
    tipo.keepTogether = true;
    tipo.repeatHeader = true;
    tipo.header.height = 11;
    tipo.header.add(Negrito(fieldText(QStringLiteral("Tipo"), 3, 0.5, 120, 5)));
    // The titles stand at the same left edges and widths as the detail fields below, so a column
    // moved in one must be moved in the other.
    tipo.header.add(Negrito(label(QStringLiteral("Nome"), 6, 5.5, 74, 5), 8));
    tipo.header.add(Negrito(label(QStringLiteral("Anos"), 81, 5.5, 12, 5, Align::Right), 8));
    tipo.header.add(Negrito(label(QStringLiteral("Fone"), 96, 5.5, 36, 5), 8));
    tipo.header.add(Negrito(label(QStringLiteral("EMail"), 134, 5.5, kLargura - 134, 5), 8));

    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("Nome"), 6, 0, 74, 5));
    r.detail.add(fieldText(QStringLiteral("Fone"), 96, 0, 36, 5));
    r.detail.add(fieldText(QStringLiteral("EMail"), 134, 0, kLargura - 134, 5));
    r.detail.add(fieldText(QStringLiteral("Anos"), 81, 0, 12, 5, Align::Right));
    addStandardPageFooter(r);
    return r;
}

} // namespace

ReportData LerClientesGeral()
{
    return LerLinhas(
        QStringLiteral("SELECT cod_cli AS Codigo, nome AS Nome, telefone AS Fone, email AS EMail FROM Cliente "
                       "ORDER BY nome COLLATE PTBR, cod_cli"));
}

ReportData LerAniversarios(const std::optional<QDate> &dia)
{
    return LerLinhas(sqlAniversarios(dia.has_value())
                         + QStringLiteral(" ORDER BY Mes, Dia, Tipo, Nome COLLATE PTBR, Codigo"),
                     parametros(dia));
}

int ContarAniversarios(const QDate &dia)
{
    // Counts the very query LerAniversarios runs for a day, so the number agrees with the rows
    // listed; the order plays no part and is left out.
    return scalar(QStringLiteral("SELECT count(*) FROM (") + sqlAniversarios(true) + QStringLiteral(")"),
                  parametros(dia))
        .toInt();
}

ReportData LerAniversariosContrato(const std::optional<QDate> &dia)
{
    return LerLinhas(sqlContrato(dia.has_value()) + QStringLiteral(" ORDER BY Mes, Dia, Nome COLLATE PTBR, Codigo"),
                     parametrosContrato(dia));
}

int ContarAniversariosContrato(const QDate &dia)
{
    return scalar(QStringLiteral("SELECT count(*) FROM (") + sqlContrato(true) + QStringLiteral(")"),
                  parametrosContrato(dia))
        .toInt();
}

ReportData LerEquipe()
{
    // A column name that begins with a digit has to be quoted in SQL. Take care with the spelling:
    // SQLite may read an unknown name in double quotes as a text constant instead of raising an
    // error.
    return LerLinhas(QStringLiteral("SELECT id, nome, cidade, \"1PatrocinadorID\", \"1PatrocinadorNome\", "
                                    "\"2PatrocinadorID\", \"2PatrocinadorNome\", supervisorID, supervisorNome "
                                    "FROM Equipe ORDER BY nome COLLATE PTBR, id"));
}

ReportData LerLigacoes(const QDate &dia)
{
    // The order mirrors the groups of LayoutLigacoes: day and product type, then customer, then
    // desc_tpv. cod_cli follows the name so that the lines of two namesakes do not mix.
    return LerLinhas(
        QStringLiteral("SELECT * FROM (") + LigacoesDoDiaSql()
            + QStringLiteral(
                ") ORDER BY dias, cod_tpr, nome COLLATE PTBR, cod_cli, desc_tpv, desc_tpr, DESC_PRO, COD_PRO"),
        LigacoesDoDiaParametros(dia));
}

int ContarLigacoes(const QDate &dia)
{
    // Counts calls, not lines: a customer with three products on the same date is one pair of
    // cod_cli and data, and counts once.
    return scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT cod_cli, data FROM (") + LigacoesDoDiaSql()
                      + QStringLiteral("))"),
                  LigacoesDoDiaParametros(dia))
        .toInt();
}

namespace {

// The postcards due on a day: the call-day rule's lines that carry a postcard, each with the
// customer's address as the list prints it (not trimmed; a missing part is empty). Only the
// columns the list prints or breaks on: a busy day has about a thousand lines, and reading the
// rule's 23 columns of each cost as much as the query itself.
QString sqlPostais()
{
    // In SQLite || gives NULL as soon as one side is NULL, so without COALESCE a missing district
    // would wipe out the whole address.
    return QStringLiteral("SELECT dias, cod_tpr, NomePostal, cod_cli, nome, desc_tpv,"
                          " COALESCE(endereco, '') || ' ' || COALESCE(bairro, '') || ' ' || COALESCE(cep, '')"
                          " || ' - ' || COALESCE(cidade, '') || ' / ' || COALESCE(uf, '') AS Endereco FROM (")
           + LigacoesDoDiaSql() + QStringLiteral(") WHERE postal = 1");
}

} // namespace

ReportData LerPostais(const QDate &dia)
{
    return LerLinhas(sqlPostais()
                         + QStringLiteral(" ORDER BY dias, cod_tpr, nome COLLATE PTBR, cod_cli, desc_tpv, DESC_PRO"),
                     LigacoesDoDiaParametros(dia));
}

int ContarPostais(const QDate &dia)
{
    // The three columns are the keys of the two outer groups in LayoutPostais, so this counts the
    // customer entries that print, not the product lines under them.
    return scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT dias, cod_tpr, cod_cli FROM (")
                      + LigacoesDoDiaSql() + QStringLiteral(") WHERE postal = 1)"),
                  LigacoesDoDiaParametros(dia))
        .toInt();
}

Report LayoutClientesGeral()
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Clientes");
    TituloRelatorio(r.title, QStringLiteral("Relatório de Clientes"), false);
    r.pageHeader.height = 7;
    r.pageHeader.add(Negrito(label(QStringLiteral("Cod"), 0, 0.5, 13, 5, Align::Right)));
    r.pageHeader.add(Negrito(label(QStringLiteral("Nome"), 16, 0.5, 78, 5)));
    r.pageHeader.add(Negrito(label(QStringLiteral("Fone"), 96, 0.5, 36, 5)));
    r.pageHeader.add(Negrito(label(QStringLiteral("EMail"), 134, 0.5, kLargura - 134, 5)));
    r.pageHeader.add(rule(0, 6, kLargura));
    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("Codigo"), 0, 0, 13, 5, Align::Right));
    r.detail.add(fieldText(QStringLiteral("Nome"), 16, 0, 78, 5));
    r.detail.add(fieldText(QStringLiteral("Fone"), 96, 0, 36, 5));
    r.detail.add(fieldText(QStringLiteral("EMail"), 134, 0, kLargura - 134, 5));
    addStandardPageFooter(r);
    return r;
}

Report LayoutAniversarios()
{
    return layoutAniversarios(QStringLiteral("Relatório de Aniversários"),
                              QStringLiteral("Relatório de Clientes por Aniversário"));
}

Report LayoutAniversariosContrato()
{
    return layoutAniversarios(QStringLiteral("Relatório de Aniversários de Contratos"),
                              QStringLiteral("Relatório de Distribuidores por Aniversário de Contrato"));
}

Report LayoutEquipe()
{
    Report r;
    r.documentName = QStringLiteral("Relatório da Equipe");
    TituloRelatorio(r.title, QStringLiteral("Relatório da Equipe"), false);
    r.pageHeader.height = 7;
    r.pageHeader.add(Negrito(label(QStringLiteral("id"), 0, 0.5, 24, 5)));
    r.pageHeader.add(Negrito(label(QStringLiteral("Nome"), 26, 0.5, 100, 5)));
    r.pageHeader.add(Negrito(label(QStringLiteral("Cidade"), 128, 0.5, kLargura - 128, 5)));
    r.pageHeader.add(rule(0, 6, kLargura));

    // The name line ends at 5.5, the three lines of 5 mm at 20.5 and the rule stands at 21.5,
    // which leaves 1.5 mm of space. A further line needs 5 mm more here and on the rule.
    r.detail.height = 23;
    r.detail.add(Negrito(fieldText(QStringLiteral("id"), 0, 0.5, 24, 5)));
    r.detail.add(Negrito(fieldText(QStringLiteral("nome"), 26, 0.5, 100, 5)));
    r.detail.add(fieldText(QStringLiteral("cidade"), 128, 0.5, kLargura - 128, 5));
    const struct {
        const char *rotulo, *id, *nome;
    } linhas[] = {{"1º Patrocinador:", "1PatrocinadorID", "1PatrocinadorNome"},
                  {"2º Patrocinador:", "2PatrocinadorID", "2PatrocinadorNome"},
                  {"Supervisor:", "supervisorID", "supervisorNome"}};
    double y = 5.5;
    for (const auto &l : linhas) {
        r.detail.add(label(QString::fromUtf8(l.rotulo), 8, y, 30, 5));
        r.detail.add(fieldText(QString::fromLatin1(l.id), 40, y, 24, 5));
        r.detail.add(fieldText(QString::fromLatin1(l.nome), 66, y, 100, 5));
        y += 5;
    }
    r.detail.add(rule(0, 21.5, kLargura, 0.1));
    addStandardPageFooter(r);
    return r;
}

Report LayoutLigacoes(const QDate &dia)
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Ligações");
    // Title and distributor on every page.
    TituloRelatorio(r.pageHeader, QStringLiteral("Relatório de Ligações"), true);
    // Set by the element's name, after TituloRelatorio has built the heading, so the dated text
    // takes the place of the plain one.
    r.setText(QString::fromLatin1(kLbTitulo),
              Traduzir(QStringLiteral("Relatório de Ligações - ") + dia.toString(QStringLiteral("dd/MM/yyyy"))));

    // A call day is a day and a product type: the two types share days (7, 60, 90...) with texts
    // of their own, so each customer goes under the text of their own type.
    ReportGroup &dias = r.addGroup(QStringLiteral("dias"));
    // Gives "7|1" and "7|2" for the two types. The bar keeps pairs apart that would read alike
    // when joined: 1 and 12, 11 and 2.
    dias.key = [](const ReportRow &row) {
        return row.text(QStringLiteral("dias")) + QLatin1Char('|') + row.text(QStringLiteral("cod_tpr"));
    };
    dias.newPage = true;
    dias.header.height = 9;
    dias.header.add(Negrito(fieldText(QStringLiteral("desc_dia"), 0, 2, kLargura, 6), 12));

    // By code: two customers of the same name are two groups, each under its own telephones.
    ReportGroup &cliente = r.addGroup(QStringLiteral("cod_cli"));
    cliente.header.height = 11;
    cliente.header.add(Negrito(fieldText(QStringLiteral("nome"), 0, 0.5, kLargura, 5), 10));
    const struct {
        const char *rotulo, *campo;
        double x;
    } fones[] = {{"Residencial:", "telefone", 3}, {"Comercial:", "fonepro", 68}, {"Celular:", "celular", 133}};
    // Each pair takes 22 mm for the label and 40 for the number; with starts 65 mm apart that
    // leaves 3 mm between one number and the next label.
    for (const auto &f : fones) {
        cliente.header.add(Negrito(label(QString::fromUtf8(f.rotulo), f.x, 5.5, 22, 5), 8));
        cliente.header.add(fieldText(QString::fromLatin1(f.campo), f.x + 22, 5.5, 40, 5));
    }
    cliente.footer.height = 3;
    cliente.footer.add(rule(0, 1.5, kLargura));

    ReportGroup &tipo = r.addGroup(QStringLiteral("desc_tpv"));
    tipo.keepTogether = true;
    tipo.header.height = 10.5;
    tipo.header.add(Negrito(fieldText(QStringLiteral("desc_tpv"), 6, 0.5, 120, 5)));
    tipo.header.add(Negrito(label(QStringLiteral("Produto"), 10, 5.5, 130, 5), 8));
    tipo.header.add(Negrito(label(QStringLiteral("Quantidade"), 145, 5.5, 25, 5, Align::Right), 8));

    r.detail.height = 5;
    r.detail.add(fieldText(QStringLiteral("DESC_PRO"), 10, 0, 130, 5));
    r.detail.add(fieldText(QStringLiteral("QTD"), 145, 0, 25, 5, Align::Right));
    addStandardPageFooter(r);
    return r;
}

Report LayoutPostais(const QDate &dia)
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Postais");
    TituloRelatorio(r.pageHeader, QStringLiteral("Relatório de Postais"), true);
    r.setText(QString::fromLatin1(kLbTitulo),
              Traduzir(QStringLiteral("Relatório de Postais - ") + dia.toString(QStringLiteral("dd/MM/yyyy"))));

    // A postcard day is a day and a product type: on a shared day each type has its own text.
    ReportGroup &dias = r.addGroup(QStringLiteral("dias"));
    dias.key = [](const ReportRow &row) {
        return row.text(QStringLiteral("dias")) + QLatin1Char('|') + row.text(QStringLiteral("cod_tpr"));
    };
    // Days follow one another on the page here, unlike the calls, where each day starts a new
    // page; a group is kept whole where it can be.
    dias.keepTogether = true;
    dias.header.height = 9;
    dias.header.add(Negrito(fieldText(QStringLiteral("NomePostal"), 0, 2, kLargura, 6), 12));
    dias.footer.height = 3;
    dias.footer.add(rule(0, 1.5, kLargura));

    // By code: namesakes are two postcards.
    ReportGroup &cliente = r.addGroup(QStringLiteral("cod_cli"));
    cliente.header.height = 11;
    cliente.header.add(Negrito(fieldText(QStringLiteral("nome"), 0, 0.5, kLargura, 5), 10));
    cliente.header.add(fieldText(QStringLiteral("Endereco"), 3, 5.5, kLargura - 3, 5));

    // A band without height or elements: the group breaks but prints nothing.
    ReportGroup &tipo = r.addGroup(QStringLiteral("desc_tpv"));
    tipo.keepTogether = true;
    tipo.header.height = 0;

    // The lines only decide who gets a postcard: none prints.
    r.detail.height = 0;
    addStandardPageFooter(r);
    return r;
}
