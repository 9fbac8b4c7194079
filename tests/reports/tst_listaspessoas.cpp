/*
 * Checks the reports about people: birthdays, weddings and contract anniversaries, the calls due
 * some days after a sale, the customer and team lists, and the report titles and month choice.
 * Each test begins with an open database and the clock held at 15 June 2026, then adds the people
 * and sales it needs. Some tests compare the rows read, and the counts for the same day, with rows
 * written out by hand. Others drive a form and examine the documents and messages gathered in
 * m_dialogs. Two tests also turn the PDF back into text, so they need the pdftotext program
 * installed.
 */
#include "DataModuleTest.h"
#include "Pessoas.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"
#include "reports/UnLigacoes.h"
#include "reports/UnRelClientes.h"
#include "reports/UnRelContrato.h"
#include "reports/UnRelEquipe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace platform;
using relatorios::linhas;
using relatorios::plano;
using relatorios::textos;

namespace {

// An empty text gives no date, which the reading functions take as "every date". A text that does
// not parse would give an invalid QDate inside a filled optional, not nullopt, so the data rows
// must hold real dates in dd/MM/yyyy.
std::optional<QDate> dia(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The two methods before "private slots" are plain helpers: Qt Test runs only the slots, so a test
// has to call them itself. init and cleanup run around every data row, not just around every test,
// so rows do not see each other's people.
class TestListasPessoas : public DataModuleTest {
    Q_OBJECT

    // Today is 15 June 2026: "Anos" counts from 2026.
    void pessoasDoAno()
    {
        // Born and married on the same day and month, so she gives two rows on 5 March: 2026 -
        // 1990 = 36 years and 2026 - 2015 = 11.
        pessoas::cliente(1, QStringLiteral("Ana Souza"), QStringLiteral("1990-03-05"), QStringLiteral("2015-03-05"),
                         QStringLiteral("1111-1111"), QStringLiteral("ana@x.br"));
        pessoas::cliente(2, QStringLiteral("Bruno Lima"), QStringLiteral("1988-02-29"));
        pessoas::cliente(3, QStringLiteral("Davi Sem Datas"));
        // Born after the fixed "today" but in the same year, so her Anos is 0 and she must still
        // be listed.
        pessoas::cliente(4, QStringLiteral("Eva Nova"), QStringLiteral("2026-07-10"));
        pessoas::cliente(5, QStringLiteral("Álvaro Reis"), QStringLiteral("1970-03-05"));
        // A team member, not a customer: her birthday comes from another table and prints under
        // the "Cadastrados" kind.
        pessoas::membro(QStringLiteral("11-1234567"), QStringLiteral("Carla Equipe"), QStringLiteral("1985-03-05"));
    }

    // Product type 3 has call days 3 and 30. Two customers named alike buy on the same day; one
    // sale has two lines; Beto has two sales of two sale types on one day and more sales later.
    void vendasComLigacoes()
    {
        // A product type of its own keeps the call days already set for other types out of the
        // rows expected in ligacoes.
        exec(QStringLiteral("INSERT INTO TipoProduto (cod_tpr, desc_tpr) VALUES (3, 'Teste')"));
        exec(QStringLiteral("INSERT INTO DiaLigacao (dia, cod_tpr, desc_dia) VALUES (3, 3, 'Terceiro dia'), "
                            "(30, 3, 'Trigésimo dia')"));
        pessoas::produto(30, QStringLiteral("Shake"), 3);
        pessoas::produto(31, QStringLiteral("Chá"), 3);
        pessoas::produto(32, QStringLiteral("Barra"), 3);
        pessoas::cliente(20, QStringLiteral("Maria Silva"), {}, {}, QStringLiteral("1111-1111"));
        pessoas::cliente(21, QStringLiteral("Maria Silva"), {}, {}, QStringLiteral("2222-2222"));
        pessoas::cliente(22, QStringLiteral("Beto"));
        pessoas::venda(1, 20, QStringLiteral("2026-03-01"));
        // Shake goes in before Chá, yet Chá is expected first in the list, so the products of one
        // customer are ordered by description and not by line.
        pessoas::linha(1, 30, 2);
        pessoas::linha(1, 31, 1);
        pessoas::venda(2, 21, QStringLiteral("2026-03-01"));
        pessoas::linha(2, 32, 5);
        // The last argument is the sale type: 1 reads "Cliente Final" and 2 "Distribuidor (25%)"
        // in the expected rows. The two sales stay apart in the list but count as one customer and
        // sale day.
        pessoas::venda(3, 22, QStringLiteral("2026-03-01"), 1);
        pessoas::linha(3, 30, 1);
        pessoas::venda(4, 22, QStringLiteral("2026-03-01"), 2);
        pessoas::linha(4, 31, 3);
        pessoas::venda(5, 22, QStringLiteral("2026-03-02"));
        pessoas::linha(5, 30, 1, {}, QStringLiteral("2026-03-02")); // delivered lines are called too
        // 30 days after 2 February is 4 March, the same day as 3 days after 1 March. One date
        // therefore brings up both call days, and Beto under each.
        pessoas::venda(6, 22, QStringLiteral("2026-02-02"));
        pessoas::linha(6, 32, 7);
    }

private slots:
    void init()
    {
        // The clock is set before the data opens and before any form is created, so everything
        // that asks for today's date in a test gets the same one.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
        openData();
        relatorios::distribuidorDeTeste();
    }
    void cleanup()
    {
        // Deleting a null pointer does nothing, so tests that created none of the forms need no
        // check here. The forms go first, while the data module they read from is still open.
        delete FrRelClientes;
        delete FrAniverContrato;
        delete FrRelEquipe;
        delete FrLigacao;
        closeData();
        Clock::reset();
    }

    void aniversarios_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QStringList>("esperado");
        const QString c = QStringLiteral("Aniversários de Casamento");
        const QString n = QStringLiteral("Aniversários de Nascimento");
        const QString e = QStringLiteral("Aniversários de Nascimento - Cadastrados");
        // Each text is Tipo, Nome, Anos, Mes, Dia and the stored date. Álvaro comes out at 2026 -
        // 1970 = 56 and Carla at 2026 - 1985 = 41.
        const QStringList marco5 = {c + QStringLiteral("|Ana Souza|11|3|5|2015-03-05"),
                                    n + QStringLiteral("|Álvaro Reis|56|3|5|1970-03-05"),
                                    n + QStringLiteral("|Ana Souza|36|3|5|1990-03-05"),
                                    e + QStringLiteral("|Carla Equipe|41|3|5|1985-03-05")};
        // Birthday and wedding on the same day are two rows; kinds sort as texts; names in
        // Portuguese order (Álvaro before Ana).
        QTest::newRow("5 de março") << QStringLiteral("05/03/2026") << marco5;
        // Anos counts from today's year, whatever the year asked.
        QTest::newRow("outro ano") << QStringLiteral("05/03/2030") << marco5;
        // The year must be a leap year, or the text would not parse to a date at all.
        QTest::newRow("29 de fevereiro") << QStringLiteral("29/02/2028")
                                         << QStringList{n + QStringLiteral("|Bruno Lima|38|2|29|1988-02-29")};
        // In a year without 29 February, Bruno's birthday is moved neither back to the 28th nor,
        // in the next row, on to 1 March.
        QTest::newRow("28 de fevereiro") << QStringLiteral("28/02/2027") << QStringList{};
        QTest::newRow("1º de março") << QStringLiteral("01/03/2027") << QStringList{};
        // The year of birth itself is listed with 0 years. The contract list differs: it leaves
        // out a contract signed in the year asked.
        QTest::newRow("deste ano") << QStringLiteral("10/07/2026")
                                   << QStringList{n + QStringLiteral("|Eva Nova|0|7|10|2026-07-10")};
        // No date: every anniversary, by month and day; the customer without dates never.
        QStringList todos{n + QStringLiteral("|Bruno Lima|38|2|29|1988-02-29")};
        todos << marco5 << n + QStringLiteral("|Eva Nova|0|7|10|2026-07-10");
        // The empty text becomes nullopt in dia(), and no count is compared for this row.
        QTest::newRow("todos") << QString() << todos;
    }

    // The anniversary union: rows, order and Anos; the reminder counts the same rows.
    void aniversarios()
    {
        // This local hides the helper of the same name, which is why the helper is called as ::dia
        // below.
        QFETCH(QString, dia);
        QFETCH(QStringList, esperado);
        pessoasDoAno();
        const ReportData rows = LerAniversarios(::dia(dia));
        QCOMPARE(linhas(rows, {QStringLiteral("Tipo"), QStringLiteral("Nome"), QStringLiteral("Anos"),
                               QStringLiteral("Mes"), QStringLiteral("Dia"), QStringLiteral("aniver")}),
                 esperado);
        // The count takes a plain QDate, so it can be compared only when the row has one. The
        // optional is dereferenced without a check, which the test for an empty text makes
        // possible.
        if (!dia.isEmpty())
            QCOMPARE(ContarAniversarios(*::dia(dia)), esperado.size());
    }

    // The day's anniversaries are found through the day-and-month indexes, not by reading the
    // tables whole (on ten years of data that is 0.3 ms against 11 ms).
    void aniversariosPeloIndice()
    {
        const QDate d(2026, 3, 5);
        const QString a = plano([&] { ContarAniversarios(d); });
        // The blank after "IxClienteAniver" matters: without it, the longer name
        // "IxClienteAniverCasamento" would satisfy the first search too, and a birthday index out
        // of use would go unnoticed.
        for (const char *ix : {"IxClienteAniver ", "IxClienteAniverCasamento", "IxEquipeAniver"})
            QVERIFY2(a.contains(QString::fromLatin1(ix)), qPrintable(a));
        // The index names could appear in the plan while another part of the query still read
        // Cliente from end to end, so that is ruled out as well. On failure the whole plan is
        // printed.
        QVERIFY2(!a.contains(QStringLiteral("SCAN Cliente")), qPrintable(a));
        const QString c = plano([&] { ContarAniversariosContrato(d); });
        QVERIFY2(c.contains(QStringLiteral("IxEquipeContrato")), qPrintable(c));
    }

    void contratos_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QStringList>("esperado");
        // A contagem of -1 means that there is no count to compare, as when every date is asked
        // for.
        QTest::addColumn<int>("contagem");
        // With a date, the contract of that date's own year is left out of the list, as the
        // reminder leaves it out of its count.
        QTest::newRow("5 de março de 2026")
            << QStringLiteral("05/03/2026")
            << QStringList{QStringLiteral("Antigo|6|3|5"), QStringLiteral("Futuro|-1|3|5")} << 2;
        // Anos still counts from today's 2026, not from 2027: Antigo stays at 2026 - 2020 = 6 and
        // Novo, signed in 2026, shows 0. Futuro is now the one left out, since its contract is of
        // 2027.
        QTest::newRow("5 de março de 2027")
            << QStringLiteral("05/03/2027") << QStringList{QStringLiteral("Antigo|6|3|5"), QStringLiteral("Novo|0|3|5")}
            << 2;
        QTest::newRow("6 de março") << QStringLiteral("06/03/2026") << QStringList{} << 0;
        // Without a date no year is left out, so all four contracts appear, by month, day and then
        // name. Futuro has 2026 - 2027 = -1 years; the member without a contract date is missing.
        QTest::newRow("todos") << QString()
                               << QStringList{QStringLiteral("Fevereiro|10|2|1"), QStringLiteral("Antigo|6|3|5"),
                                              QStringLiteral("Futuro|-1|3|5"), QStringLiteral("Novo|0|3|5")}
                               << -1;
    }

    void contratos()
    {
        QFETCH(QString, dia);
        QFETCH(QStringList, esperado);
        QFETCH(int, contagem);
        // The blanks after the name are deliberate: the expected rows hold "Antigo" without them.
        pessoas::membro(QStringLiteral("11-0000001"), QStringLiteral("Antigo   "), {}, QStringLiteral("2020-03-05"));
        pessoas::membro(QStringLiteral("11-0000002"), QStringLiteral("Novo"), {}, QStringLiteral("2026-03-05"));
        pessoas::membro(QStringLiteral("11-0000003"), QStringLiteral("Futuro"), {}, QStringLiteral("2027-03-05"));
        pessoas::membro(QStringLiteral("11-0000004"), QStringLiteral("Fevereiro"), {}, QStringLiteral("2016-02-01"));
        pessoas::membro(QStringLiteral("11-0000005"), QStringLiteral("Sem Contrato"));
        const ReportData rows = LerAniversariosContrato(::dia(dia));
        QCOMPARE(linhas(rows,
                        {QStringLiteral("Nome"), QStringLiteral("Anos"), QStringLiteral("Mes"), QStringLiteral("Dia")}),
                 esperado);
        if (contagem >= 0)
            QCOMPARE(ContarAniversariosContrato(*::dia(dia)), contagem);
        // The kind is read from the first row, which the row for 6 March does not have.
        if (!rows.rowCount())
            return;
        QCOMPARE(rows.value(0, rows.column(QStringLiteral("Tipo"))).toString(),
                 QStringLiteral("Aniversários de Contrato"));
    }

    void ligacoes_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<int>("contagem");
        // Beto, code 22, comes before the two Maria Silva, so the name decides before the code.
        // Within a customer the sale type comes next and then the product.
        const QStringList aos3 = {QStringLiteral("3|22|Cliente Final|Shake|1"),
                                  QStringLiteral("3|22|Distribuidor (25%)|Chá|3"),
                                  QStringLiteral("3|20|Cliente Final|Chá|1"),
                                  QStringLiteral("3|20|Cliente Final|Shake|2"),
                                  QStringLiteral("3|21|Cliente Final|Barra|5")};
        // 3 days after the sales of 1 March and 30 after that of 2 February.
        QTest::newRow("4 de março") << QDate(2026, 3, 4)
                                    << (aos3 + QStringList{QStringLiteral("30|22|Cliente Final|Barra|7")}) << 4;
        // Three days after sale 5 of 2 March, whose line was already delivered. None of the sales
        // of 1 March has a call on this day.
        QTest::newRow("5 de março") << QDate(2026, 3, 5) << QStringList{QStringLiteral("3|22|Cliente Final|Shake|1")}
                                    << 1;
        // 31 March is 30 days after 1 March, so the same sales return under the other call day.
        // The pattern is tied to the start of the text, so only the first field changes and a
        // quantity of 3 stays.
        QStringList aos30 = aos3;
        aos30.replaceInStrings(QRegularExpression(QStringLiteral("^3\\|")), QStringLiteral("30|"));
        QTest::newRow("31 de março") << QDate(2026, 3, 31) << aos30 << 3;
        QTest::newRow("1º de abril") << QDate(2026, 4, 1) << QStringList{QStringLiteral("30|22|Cliente Final|Shake|1")}
                                     << 1;
        // One day after the sales of 1 March and 28 after that of 2 February: neither is a call
        // day.
        QTest::newRow("2 de março") << QDate(2026, 3, 2) << QStringList{} << 0;
    }

    // The calls list on the one call-day rule: call days 3 and 30; namesakes apart, by name then
    // code; sale types of one customer's day apart; the count of customers and sale days.
    void ligacoes()
    {
        QFETCH(QDate, dia);
        QFETCH(QStringList, esperado);
        QFETCH(int, contagem);
        vendasComLigacoes();
        QCOMPARE(linhas(LerLigacoes(dia),
                        {QStringLiteral("dias"), QStringLiteral("cod_cli"), QStringLiteral("desc_tpv"),
                         QStringLiteral("DESC_PRO"), QStringLiteral("QTD")}),
                 esperado);
        // Fewer than the rows on 4 March: six rows make 4, namely customers 20, 21 and 22 for 1
        // March and customer 22 again for 2 February.
        QCOMPARE(ContarLigacoes(dia), contagem);
    }

    // Day 7 of the shipped call days is a row of each product type, with texts of its own: each
    // customer prints under the text of the type they bought, on a page of its own.
    void ligacoesDoMesmoDiaDeTiposDiferentes()
    {
        // Products 40 and 41 differ in type, 1 and 2, while both sales are of the same day, so
        // only the type can part the two customers.
        pessoas::produto(40, QStringLiteral("Shake"), 1);
        pessoas::produto(41, QStringLiteral("Creme"), 2);
        pessoas::cliente(50, QStringLiteral("Ana Interna"));
        pessoas::cliente(51, QStringLiteral("Bia Externa"));
        pessoas::venda(60, 50, QStringLiteral("2026-03-01"));
        pessoas::linha(60, 40, 1);
        pessoas::venda(61, 51, QStringLiteral("2026-03-01"));
        pessoas::linha(61, 41, 2);
        // Seven days after the sales of 1 March.
        const QDate dia(2026, 3, 8);
        const ReportDocument doc = layoutReport(LayoutLigacoes(dia), LerLigacoes(dia));
        QCOMPARE(doc.pageCount(), 2);
        // The page of type 1 comes first. Each page is then checked both for its own customer and
        // text and for the absence of the other's, as a shared page or a swapped text would pass
        // half of that.
        const QString interna = doc.dumpPage(0), externa = doc.dumpPage(1);
        QVERIFY2(interna.contains(QStringLiteral("7º Dia")) && interna.contains(QStringLiteral("Ana Interna")),
                 qPrintable(interna));
        QVERIFY2(!interna.contains(QStringLiteral("Bia Externa")) && !interna.contains(QStringLiteral("Creme")),
                 qPrintable(interna));
        QVERIFY2(externa.contains(QStringLiteral("Você está gostando dos produtos?"))
                     && externa.contains(QStringLiteral("Bia Externa")),
                 qPrintable(externa));
        QVERIFY2(!externa.contains(QStringLiteral("Ana Interna")) && !externa.contains(QStringLiteral("7º Dia")),
                 qPrintable(externa));
        // The first page was already shown to be without Creme, so finding it in the whole
        // document places it on the second.
        QVERIFY(doc.dump().contains(QStringLiteral("Creme")));
    }

    // The calls report: a page per call day, the day's title and the distributor on every page,
    // each namesake under their own telephones; read back from the PDF.
    void ligacoesEmPdf()
    {
        vendasComLigacoes();
        QTemporaryDir dir;
        // Set before the report runs, as the preview is written to this file when it is asked for.
        // The temporary folder goes away with dir at the end of the test.
        m_dialogs->previewPdfPath = dir.filePath(QStringLiteral("ligacoes.pdf"));
        FrLigacao = new TFrLigacao;
        // The half past three must not matter: the calls are those of the whole day, and the title
        // shows only the date.
        FrLigacao->ListarLigacoes(QDateTime(QDate(2026, 3, 4), QTime(15, 30)));
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previews.first().documentName(), QStringLiteral("Relatório de Ligações"));
        // Listing goes straight to the preview; the form itself is never shown.
        QVERIFY(FrLigacao->isHidden());

        QProcess pdftotext;
        // "-layout" keeps the columns of a line together and "-" sends the text to standard
        // output. The program ends each page with a form feed, so splitting there gives the pages,
        // and the empty piece after the last one is skipped.
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), m_dialogs->previewPdfPath, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QStringList pages =
            QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        for (const QString &page : pages) {
            QVERIFY2(page.contains(QStringLiteral("Relatório de Ligações - 04/03/2026")), qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("123456789 - Distribuidora Teste")));
        }
        const QString &p1 = pages.at(0);
        QVERIFY(p1.contains(QStringLiteral("Terceiro dia")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Trigésimo dia")));
        QCOMPARE(p1.count(QStringLiteral("Maria Silva")), 2);
        // The two customers print the same name, so their telephones mark where each block begins.
        const int maria1 = p1.indexOf(QStringLiteral("1111-1111"));
        const int maria2 = p1.indexOf(QStringLiteral("2222-2222"));
        QVERIFY(maria1 > 0 && maria2 > maria1);
        // Beto also bought Shake and stands higher on the page, so the search starts at the first
        // Maria's telephone.
        QVERIFY(p1.indexOf(QStringLiteral("Shake"), maria1) < maria2);
        QVERIFY(p1.indexOf(QStringLiteral("Barra"), maria2) > maria2);
        QVERIFY(p1.indexOf(QStringLiteral("Barra")) > maria2); // the other's product is not under the first
        for (const char *s : {"Residencial:", "Comercial:", "Celular:", "Produto", "Quantidade", "Distribuidor (25%)"})
            QVERIFY2(p1.contains(QString::fromUtf8(s)), s);

        // Drops the preview of the first run, so the comparison below sees only the message of the
        // second.
        m_dialogs->clear();
        FrLigacao->ListarLigacoes(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
    }

    // The form's entry point: the list previews month by month, each month on a page of its
    // own, with the day and kind groups and the distributor; read back from the PDF.
    void aniversariosEmPdf()
    {
        pessoasDoAno();
        QTemporaryDir dir;
        m_dialogs->previewPdfPath = dir.filePath(QStringLiteral("aniversarios.pdf"));
        FrRelClientes = new TFrRelClientes;
        // The button asks for no date, so all months with an anniversary print: February, March
        // and July, hence three pages.
        FrRelClientes->buAniversarios->click();
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previewWindows.first(), PreviewWindow::Maximised);
        // A reference into the list of previews: it holds only while no further preview is added,
        // so a second report in this test would need a copy.
        const ReportDocument &doc = m_dialogs->previews.first();
        QCOMPARE(doc.documentName(), QStringLiteral("Relatório de Aniversários"));
        QCOMPARE(doc.pageCount(), 3);

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), m_dialogs->previewPdfPath, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        QCOMPARE(pdftotext.exitCode(), 0);
        const QStringList pages =
            QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        const QString &marco = pages.at(1);
        QVERIFY2(pages.at(0).contains(QStringLiteral("Relatório de Clientes por Aniversário")),
                 qPrintable(pages.at(0)));
        QVERIFY(pages.at(0).contains(QStringLiteral("123456789 - Distribuidora Teste")));
        QVERIFY(pages.at(0).contains(QStringLiteral("fevereiro")));
        QVERIFY(pages.at(0).contains(QStringLiteral("Bruno Lima")));
        QVERIFY(pages.at(0).contains(QStringLiteral("Página 1 de 3")));
        QVERIFY2(marco.contains(QStringLiteral("março")), qPrintable(marco));
        // The line has to end right after the 5, so the day stands alone in its heading, whatever
        // number of blanks the text layout puts before it.
        QVERIFY2(marco.contains(QRegularExpression(QStringLiteral("Dia +5\\n"))), qPrintable(marco));
        QVERIFY(marco.contains(QStringLiteral("ana@x.br")));
        // The kinds in their order, each with the column titles.
        const int casamento = marco.indexOf(QStringLiteral("Aniversários de Casamento"));
        // The line break keeps this search from stopping at the "Cadastrados" heading, which
        // starts with the same words.
        const int nascimento = marco.indexOf(QStringLiteral("Aniversários de Nascimento\n"));
        const int cadastrados = marco.indexOf(QStringLiteral("Aniversários de Nascimento - Cadastrados"));
        QVERIFY(casamento >= 0 && nascimento > casamento && cadastrados > nascimento);
        // One column title for each of the three kinds on the March page.
        QCOMPARE(marco.count(QStringLiteral("Anos")), 3);
        QVERIFY(pages.at(2).contains(QStringLiteral("julho")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Página 3 de 3")));
    }

    // A day with more birthdays than a page holds: the continued page shows the month, the day,
    // the kind and its column titles again.
    void aniversariosContinuamComCabecalho()
    {
        // All 80 share one month, day and kind, so a page can only break inside a group. The
        // number is padded to two digits, which keeps the names in numeric order: "Cliente 02"
        // before "Cliente 10".
        for (int i = 1; i <= 80; ++i)
            pessoas::cliente(i, QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("1990-03-05"));
        const ReportDocument doc = layoutReport(LayoutAniversarios(), LerAniversarios(std::nullopt));
        QVERIFY(doc.pageCount() >= 2);
        // The texts of a page are compared whole, so "Dia" has to be an item of its own and cannot
        // be found inside a longer text. The failure message counts pages from 1.
        for (int i = 0; i < doc.pageCount(); ++i) {
            QStringList texts;
            for (const PageItem &it : doc.page(i).items)
                if (it.kind == PageItem::Text)
                    texts << it.text;
            for (const QString &t : {QStringLiteral("março"), QStringLiteral("Dia"), QStringLiteral("Nome"),
                                     QStringLiteral("Anos"), QStringLiteral("Fone"), QStringLiteral("EMail")})
                QVERIFY2(texts.contains(t), qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(doc.dumpPage(i))));
        }
    }

    void entradasDeData_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem"); // empty: a preview
        QTest::newRow("dia com aniversários") << QStringLiteral("05/03/2026") << QString();
        QTest::newRow("vazio") << QString() << QString();
        // What an input mask leaves when nothing was typed: it counts as no date, like the empty
        // text, and not as a wrong one.
        QTest::newRow("máscara em branco") << QStringLiteral("  /  /    ") << QString();
        QTest::newRow("dia sem ninguém") << QStringLiteral("06/03/2026") << QStringLiteral("Não Encontrou!");
        // The right shape but no such day, so the input must be checked as a date of the calendar
        // and not only by its digits.
        QTest::newRow("dia que não existe") << QStringLiteral("31/02/2026") << QStringLiteral("A data não é válida!");
        QTest::newRow("texto") << QStringLiteral("amanhã") << QStringLiteral("A data não é válida!");
    }

    // Both entry points: a date, every date, nothing found, a date that is none.
    void entradasDeData()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        pessoasDoAno();
        // Gives the contract form something to print on 5 March as well, so both forms are
        // expected to answer alike in every row.
        pessoas::membro(QStringLiteral("11-0000001"), QStringLiteral("Antigo"), {}, QStringLiteral("2020-03-05"));
        FrRelClientes = new TFrRelClientes;
        FrAniverContrato = new TFrAniverContrato;
        FrRelClientes->ImprimeAniversario(texto);
        FrAniverContrato->ImprimeAniversarioContrato(texto);
        if (mensagem.isEmpty()) {
            QCOMPARE(m_dialogs->previews.size(), 2);
            // Two calls in all means that the two previews came without a message beside them.
            QVERIFY(m_dialogs->calls().size() == 2);
            QCOMPARE(m_dialogs->previews.at(1).documentName(),
                     QStringLiteral("Relatório de Aniversários de Contratos"));
            QVERIFY(textos(m_dialogs->previews.at(1), 0)
                        .contains(QStringLiteral("Relatório de Distribuidores por Aniversário de Contrato")));
        } else {
            QVERIFY(m_dialogs->previews.isEmpty());
            // The message comes twice, once from each form.
            QCOMPARE(m_dialogs->texts(), QStringList({mensagem, mensagem}));
        }
    }

    // The customer list: by name, code right-aligned; nothing registered: "Não Encontrou!".
    void clientesGeral()
    {
        FrRelClientes = new TFrRelClientes;
        FrRelClientes->BuGeral->click();
        // No customer has been added yet at this point, so the list is empty.
        QVERIFY(m_dialogs->previews.isEmpty());
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});

        m_dialogs->clear();
        pessoasDoAno();
        // The name has 217 characters, far more than its column holds. The apostrophe in the
        // address checks that a quote in the data passes through the report.
        pessoas::cliente(6, QStringLiteral("Nome muito longo ") + QString(200, QLatin1Char('x')), {}, {}, {},
                         QStringLiteral("o'brien@x.br"));
        FrRelClientes->BuGeral->click();
        QCOMPARE(m_dialogs->previews.size(), 1);
        const ReportDocument &doc = m_dialogs->previews.first();
        QCOMPARE(doc.documentName(), QStringLiteral("Relatório de Clientes"));
        const QStringList t = textos(doc, 0);
        QVERIFY(t.contains(QStringLiteral("123456789 - Distribuidora Teste")));
        for (const char *titulo : {"Cod", "Nome", "Fone", "EMail"})
            QVERIFY(t.contains(QString::fromUtf8(titulo)));
        // Only the first three rows are compared. They come by name, with Álvaro sorted as if
        // without the accent, and not by code: 5, 1, 2.
        QCOMPARE(linhas(LerClientesGeral(), {QStringLiteral("Codigo"), QStringLiteral("Nome")}).mid(0, 3),
                 QStringList(
                     {QStringLiteral("5|Álvaro Reis"), QStringLiteral("1|Ana Souza"), QStringLiteral("2|Bruno Lima")}));
        // The long name is cut at its column, not spilled over the next one.
        for (const PageItem &it : doc.page(0).items)
            if (it.kind == PageItem::Text && it.text.startsWith(QStringLiteral("Nome muito longo")))
                QVERIFY(it.text.size() < 60);
    }

    // The team report previews also with no member; with members it shows sponsors and supervisor.
    void equipe()
    {
        FrRelEquipe = new TFrRelEquipe;
        QCOMPARE(FrRelEquipe->BuGeral->text(), QStringLiteral("&Imprimir"));
        FrRelEquipe->BuGeral->click();
        QCOMPARE(m_dialogs->previews.size(), 1);
        // A preview leaves an entry in texts() too, so a size of 1 leaves no room for a message.
        QVERIFY(m_dialogs->texts().size() == 1); // the preview, no message
        QCOMPARE(m_dialogs->previews.first().documentName(), QStringLiteral("Relatório da Equipe"));

        // Zélia is added before Beto, so the order checked below comes from the names and not from
        // insertion.
        pessoas::membro(QStringLiteral("11-2222222"), QStringLiteral("Zélia"), {}, {}, QStringLiteral("Santos"));
        pessoas::membro(QStringLiteral("11-3333333"), QStringLiteral("Beto"), {}, {}, QStringLiteral("Campinas"));
        FrRelEquipe->BuGeral->click();
        QCOMPARE(m_dialogs->previews.size(), 2);
        const QStringList t = textos(m_dialogs->previews.at(1), 0);
        const int beto = t.indexOf(QStringLiteral("Beto"));
        QVERIFY(beto >= 0 && beto < t.indexOf(QStringLiteral("Zélia")));
        for (const char *s : {"1º Patrocinador:", "2º Patrocinador:", "Supervisor:", "Patrocinadora Um", "11-0000009",
                              "Campinas", "id", "Cidade"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    }

    // Every run reads again: new rows and the configuration as it stands now.
    void cadaExecucaoReleDados()
    {
        pessoasDoAno();
        FrRelClientes = new TFrRelClientes;
        FrRelClientes->ImprimeAniversario(QStringLiteral("29/02/2028"));
        // Only the name is saved. The code 123456789 stays, as the last check of this test shows.
        DMQ->QrConfig.save({{QStringLiteral("NOME"), QStringLiteral("Outro Nome")}});
        pessoas::cliente(7, QStringLiteral("Bia Nova"), QStringLiteral("2000-02-29"));
        FrRelClientes->ImprimeAniversario(QStringLiteral("29/02/2028"));
        QCOMPARE(m_dialogs->previews.size(), 2);
        // The first preview is a finished document: rows added later do not turn up in it.
        QVERIFY(!textos(m_dialogs->previews.at(0), 0).contains(QStringLiteral("Bia Nova")));
        QVERIFY(textos(m_dialogs->previews.at(1), 0).contains(QStringLiteral("Bia Nova")));
        QVERIFY(textos(m_dialogs->previews.at(1), 0).contains(QStringLiteral("123456789 - Outro Nome")));
    }

    // A database error shows the database's message; the form is left as it was.
    void erroDeBanco()
    {
        // With the table gone under another name, the report's query fails in the database itself,
        // and the message has to name the missing table.
        exec(QStringLiteral("ALTER TABLE Equipe RENAME TO EquipeAntiga"));
        FrRelEquipe = new TFrRelEquipe;
        FrRelEquipe->BuGeral->click();
        QVERIFY(m_dialogs->previews.isEmpty());
        // One call in all: the error is shown once, and no "not found" message follows it.
        QCOMPARE(m_dialogs->calls().size(), 1);
        QCOMPARE(m_dialogs->calls().first().kind, QStringLiteral("error"));
        QVERIFY2(m_dialogs->calls().first().text.contains(QStringLiteral("Equipe")),
                 qPrintable(m_dialogs->calls().first().text));
    }

    void titulos_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("esperado");
        const QDate a(2026, 3, 1), b(2026, 3, 31);
        // The titles are built here, while the rows are set up; titulos only compares them. The
        // blanks around " Cheques " are dropped.
        QTest::newRow("vencimentos") << TituloVencimentos(QStringLiteral(" Cheques "), a, b)
                                     << QStringLiteral("Cheques entre 01/03/2026 e 31/03/2026");
        // When both ends are the same day, the title names it once with "em".
        QTest::newRow("vencimentos num dia")
            << TituloVencimentos(QStringLiteral("Cheques"), a, a) << QStringLiteral("Cheques em 01/03/2026");
        // Unlike the due-date title above, this one keeps "entre ... e ..." even for a single day.
        QTest::newRow("despesas num dia") << TituloDespesas(QStringLiteral("Despesas"), a, a)
                                          << QStringLiteral("Despesas entre 01/03/2026 e 01/03/2026");
        QTest::newRow("mês e ano") << TituloMesAno(QStringLiteral("Vendas"), QStringLiteral(" Março "),
                                                   QStringLiteral("2026"))
                                   << QStringLiteral("Vendas - Março / 2026");
        // The year goes in as given: "26" is not filled up to 2026.
        QTest::newRow("ano") << TituloAno(QStringLiteral("Receita"), QStringLiteral("26"))
                             << QStringLiteral("Receita - 26");
    }

    void titulos()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, esperado);
        QCOMPARE(titulo, esperado);
    }

    // The month list in code order with the current month chosen; a month found only as stored.
    void mesAno()
    {
        QComboBox mes;
        mes.setEditable(true);
        QLineEdit ano;
        PreencherMesAno(&mes, &ano);
        QCOMPARE(mes.count(), 12);
        QCOMPARE(mes.itemText(0), QStringLiteral("Janeiro"));
        // June, because the clock stands at 15 June 2026; the year below comes from the same date.
        QCOMPARE(mes.currentText(), QStringLiteral("Junho"));
        QCOMPARE(ano.text(), QStringLiteral("2026"));
        QCOMPARE(ano.maxLength(), 4);
        // The stored name gives its code, 3. Another case or a shortened name gives an empty
        // optional, so callers must handle a typed month that is not found.
        QCOMPARE(CodigoMes(QStringLiteral("Março")), std::optional<int>(3));
        QCOMPARE(CodigoMes(QStringLiteral("março")), std::optional<int>());
        QCOMPARE(CodigoMes(QStringLiteral("Marc")), std::optional<int>());
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so the generated moc code
// is included after it.
QTEST_MAIN(TestListasPessoas)
#include "tst_listaspessoas.moc"
