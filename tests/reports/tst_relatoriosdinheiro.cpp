/*
 * Checks the money reports, from the rows their readers return to the printed pages, against one
 * small business whose totals can be worked out by hand. For each slot init fixes the clock at 15
 * June 2026, opens a new database and lets negocio fill it. The reader checks turn chosen columns
 * into text joined by bars and compare them in order, so sorting is checked too. The golden slots
 * lay the rows out, compare the dump with a stored file and then look for single texts. An added
 * or changed row in negocio therefore moves expected values in many slots and in the golden files.
 */
#include "DataModuleFixture.h"
#include "Pessoas.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ReportDocument.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosFinanceiros.h"
#include "reports/RelatoriosVendas.h"
#include "sales/VendaDados.h"

#include <QtTest>

#include <memory>

using namespace platform;
using relatorios::linhas;
using relatorios::plano;
using relatorios::textos;

namespace {

// Money as stored: ten-thousandths.
qint64 reais(double v) { return qRound64(v * 10000); }

// pontos is stored as the plain number, 2.5 for Shake, unlike money and unlike the points of
// movimento. The stock is 0, as no slot here reads it.
void produto(int cod, const QString &codquorv, const QString &descricao, int tipo, double pontos)
{
    exec(QStringLiteral(
             "INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, cod_tpr, Pontos, estoque) VALUES (?, ?, ?, ?, ?, 0)"),
         {cod, codquorv, descricao, tipo, pontos});
}

// The sale must be inserted first, because DtVenda is read back from it, time of day included;
// without the sale it would be null. That is why idVen is bound twice. custo and venda are totals
// of the line, not unit prices: 2 Shakes with 40 and 100 give a profit of 60. An empty entrega
// makes a line the reports treat as not delivered.
void linha(int idVen, int codPro, int qtd, double custo, double venda, const QString &previsao, const QString &entrega)
{
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao, DtEntrega) "
                        "VALUES (?, ?, ?, ?, ?, (SELECT data FROM Venda WHERE id_ven = ?), ?, ?)"),
         {idVen, codPro, qtd, reais(custo), reais(venda), idVen, pessoas::dataOuNulo(previsao),
          pessoas::dataOuNulo(entrega)});
}

// mes and ano say which month the entry counts in and may differ from the month of data. The
// points are scaled by 10000 like the value, so 5 is stored as 50000 and comes back from the
// reader as 5.
void movimento(int conta, const QString &data, int mes, int ano, double valor, double pontos)
{
    exec(QStringLiteral("INSERT INTO Movimento (cod_con, data, mes, Ano, Valor, Pontos) VALUES (?, ?, ?, ?, ?, ?)"),
         {conta, data, mes, ano, reais(valor), reais(pontos)});
}

// data may carry a time of day. Origin 1 is printed as Negócio and origin 2 as Particular.
void despesa(int origem, int historico, const QString &data, double valor)
{
    exec(QStringLiteral("INSERT INTO AdmFinanceira (COD_ORI, cod_his, data, Valor) VALUES (?, ?, ?, ?)"),
         {origem, historico, data, reais(valor)});
}

// cliente is a QVariant so that a null one can make a slip without a customer. Account, issue date
// and a surcharge of zero are the same for every slip, which leaves valor as the amount the
// reports add up.
void boleto(int id, const QVariant &cliente, const QString &situacao, const QString &vencimento, double valor,
            qint64 nn)
{
    exec(QStringLiteral("INSERT INTO DOC (ID_DOC, COD_CON, COD_CLI, COD_SDC, DTEMISS_DOC, DT_DOC, VALORCOB_DOC, "
                        "ACRESC_DOC, NOSSONRO_DOC) VALUES (?, 1, ?, ?, '2025-11-30', ?, ?, 0, ?)"),
         {id, cliente, situacao, vencimento, reais(valor), nn});
}

// usado is the part already spent, in reais like valor. A credit with usado equal to valor is
// spent and leaves the list of valid credits, but stays in the statement.
void credito(int cliente, double valor, const QString &data, double usado, const QString &origem)
{
    exec(QStringLiteral(
             "INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc, ObsOrigem) "
             "VALUES (?, 0, ?, ?, ?, ?)"),
         {cliente, reais(valor), data, reais(usado), origem});
}

// The small business every test starts from (today is 15 June 2026, credits valid 75 days):
// namesakes, sales across a year end, a line sold in March and delivered in April, a line never
// delivered, income, expenses, cheques, slips and credits.
void negocio()
{
    // Must be committed at the end, after the last row; the slots read the data only once negocio
    // has returned.
    Transaction t; // one write to the file instead of one per row
    pessoas::cliente(1, QStringLiteral("Ana Souza"));
    pessoas::cliente(2, QStringLiteral("Maria Silva"), {}, {}, QStringLiteral("1111-1111"));
    pessoas::cliente(3, QStringLiteral("Maria Silva"), {}, {}, QStringLiteral("3333-3333"));
    pessoas::cliente(4, QStringLiteral("Beto"));
    // Shake is of type 1, Nutrição Interna, and Chá of type 2, Nutrição Externa. This product type
    // is separate from the sale type, the last argument of venda, which tells Venda Direta (1)
    // from Venda Atacado (2).
    produto(10, QStringLiteral("0010"), QStringLiteral("Shake"), 1, 2.5);
    produto(11, QStringLiteral("0011"), QStringLiteral("Chá"), 2, 1);

    // The last days of 2025 and the first of 2026 have one sale each, so a month or year limit
    // that is off by a little shows up as a sale in the wrong report.
    pessoas::venda(1, 2, QStringLiteral("2025-12-30"), 1);
    linha(1, 10, 2, 40, 100, QStringLiteral("2025-12-30"), QStringLiteral("2025-12-30"));
    pessoas::venda(2, 3, QStringLiteral("2026-01-05"), 2);
    linha(2, 11, 1, 20, 30, QStringLiteral("2026-01-05"), QStringLiteral("2026-01-05"));
    pessoas::venda(3, 2, QStringLiteral("2026-03-10"), 1);
    linha(3, 10, 1, 40, 50, QStringLiteral("2026-04-02"), QStringLiteral("2026-04-02")); // delivered a month later
    pessoas::venda(4, 4, QStringLiteral("2026-03-10"), 1);
    linha(4, 11, 3, 60, 45, QStringLiteral("2026-06-20"), {}); // never delivered; cost above value
    pessoas::venda(5, 3, QStringLiteral("2026-03-10"), 1);
    linha(5, 10, 1, 40, 60, QStringLiteral("2026-03-10"), QStringLiteral("2026-03-10"));
    // One sale with two undelivered lines, planned exactly on today and on the day 30 days later:
    // the two ends of the default delivery window.
    pessoas::venda(6, 2, QStringLiteral("2026-06-01"), 1);
    linha(6, 10, 1, 40, 50, QStringLiteral("2026-06-15"), {});
    linha(6, 11, 2, 40, 60, QStringLiteral("2026-07-15"), {});

    exec(QStringLiteral("INSERT INTO Conta (cod_con, desc_con) VALUES (1, 'Consultoria'), (2, 'Palestra')"));
    movimento(1, QStringLiteral("2026-03-05"), 3, 2026, 100, 0);
    movimento(1, QStringLiteral("2026-03-06"), 3, 2026, 100, 0); // equal to the one before
    movimento(2, QStringLiteral("2026-01-10"), 12, 2025, 50, 5); // entered in January for December
    movimento(2, QStringLiteral("2026-05-03"), 5, 2026, 70, 0);  // a month of income only

    exec(QStringLiteral("INSERT INTO GrupoHis (COD_GRU, DESC_GRU) VALUES (100, 'Casa')"));
    exec(QStringLiteral(
        "INSERT INTO Historico (COD_HIS, COD_GRU, DESC_HIS) VALUES (100, 100, 'Aluguel'), (101, 100, 'Luz')"));
    despesa(1, 100, QStringLiteral("2026-03-05"), 500);
    despesa(1, 100, QStringLiteral("2026-03-05"), 250); // the same description and origin on one day
    despesa(1, 100, QStringLiteral("2026-03-07"), 100); // and on another
    despesa(2, 100, QStringLiteral("2026-03-05"), 40);  // another origin
    despesa(1, 101, QStringLiteral("2026-03-06 10:00:00"), 80);
    despesa(1, 101, QStringLiteral("2026-04-01"), 999); // after the window

    // With the next two: 300 in December, 120 and 80 in January, so the month totals are 300 and
    // 200 and the whole is 500. The last one falls due on the last day of the window the slots
    // use.
    pessoas::cheque(2, QStringLiteral("2025-12-20"), reais(300));
    pessoas::cheque(99, QStringLiteral("2026-01-10"), reais(120)); // a customer that no longer exists
    pessoas::cheque(4, QStringLiteral("2026-01-31"), reais(80));

    // With the next two: 100 in December, 200 and 50 in January, so the totals are 100, 250 and
    // 350. Each slip has a different situation, and all three must be listed.
    boleto(1, 2, QStringLiteral("A"), QStringLiteral("2025-12-28"), 100, 12345);
    boleto(2, QVariant(), QStringLiteral("P"), QStringLiteral("2026-01-10"), 200, 12346); // settled, no customer
    boleto(3, 3, QStringLiteral("X"), QStringLiteral("2026-01-20"), 50, 12347);

    credito(2, 10, QStringLiteral("2026-04-01"), 0, QStringLiteral("Indicação")); // exactly 75 days ago
    credito(2, 20, QStringLiteral("2026-03-31"), 0, QStringLiteral("Compra"));    // a day older
    credito(2, 15, QStringLiteral("2026-05-01"), 15, QStringLiteral("Compra"));   // spent
    credito(3, 5, QStringLiteral("2026-06-01"), 2, QStringLiteral("Compra"));
    t.commit();
}

// Columns compared in the month's sales, in this order. Lucro comes out in ten-thousandths, so
// -150000 is a loss of 15,00.
const QStringList kVenda = {QStringLiteral("Data"),    QStringLiteral("cod_cli"), QStringLiteral("tipo"),
                            QStringLiteral("Produto"), QStringLiteral("QTD"),     QStringLiteral("Lucro")};
const QStringList kReceita = {QStringLiteral("Ordem"), QStringLiteral("Mes"), QStringLiteral("Conta"),
                              QStringLiteral("Valor"), QStringLiteral("Pontos")};

} // namespace

// Holds the database for one run. Slots may add or delete rows freely, since the next run starts
// again from negocio.
class TestRelatoriosDinheiro : public QObject {
    Q_OBJECT

    std::unique_ptr<DataModuleFixture> m_fixture;

    // Fills in the title and the distributor's name, then lays the rows out. The Report is taken
    // by value, so the caller's own layout can be changed and laid out again afterwards.
    ReportDocument laidOut(Report r, const QString &titulo, const ReportData &rows)
    {
        r.setText(QString::fromLatin1(kLbTitulo), titulo);
        r.setText(QStringLiteral("Nome do Distribuidor"), NomeDistribuidor());
        return layoutReport(r, rows);
    }

private slots:
    void init()
    {
        // Before the fixture and the data, since today decides which credits are still valid: 15
        // June is day 75 after 1 April.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
        m_fixture = std::make_unique<DataModuleFixture>();
        relatorios::distribuidorDeTeste();
        negocio();
    }
    // The database goes first and the real clock comes back last, so the fixture lives its whole
    // life under the fixed date.
    void cleanup()
    {
        m_fixture.reset();
        Clock::reset();
    }

    void vendasMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("entregue");
        QTest::addColumn<QStringList>("esperado");
        // Sold in March: Beto, then the namesakes by code; the line delivered in April and the
        // one never delivered count in March by the sale's date.
        QTest::newRow("março pela venda") << 3 << 2026 << false
                                          << QStringList{QStringLiteral("2026-03-10|4|1|Chá|3|-150000"),
                                                         QStringLiteral("2026-03-10|2|1|Shake|1|100000"),
                                                         QStringLiteral("2026-03-10|3|1|Shake|1|200000")};
        // Of the three lines sold in March only one was also delivered in March; the delivery of 2
        // April and the undelivered line drop out.
        QTest::newRow("março entregue") << 3 << 2026 << true
                                        << QStringList{QStringLiteral("2026-03-10|3|1|Shake|1|200000")};
        // By delivery the row carries the delivery date: the line sold on 10 March shows
        // 2026-04-02.
        QTest::newRow("abril entregue") << 4 << 2026 << true
                                        << QStringList{QStringLiteral("2026-04-02|2|1|Shake|1|100000")};
        // Nothing was sold in April, although a line was delivered then, so the sale's date alone
        // must decide.
        QTest::newRow("abril pela venda") << 4 << 2026 << false << QStringList{};
        QTest::newRow("dezembro") << 12 << 2025 << false
                                  << QStringList{QStringLiteral("2025-12-30|2|1|Shake|2|600000")};
        QTest::newRow("janeiro") << 1 << 2026 << true << QStringList{QStringLiteral("2026-01-05|3|2|Chá|1|100000")};
    }

    void vendasMes()
    {
        QFETCH(int, mes);
        QFETCH(int, ano);
        QFETCH(bool, entregue);
        QFETCH(QStringList, esperado);
        QCOMPARE(linhas(LerVendasMes(mes, ano, entregue), kVenda), esperado);
    }

    // A stored time of day still counts its whole day, at both ends of a month.
    void horaGuardadaContaNoDia()
    {
        // Sold in the last second of February and delivered on the evening of 31 March. Stored
        // dates are compared as text, and "2026-03-31 18:00:00" sorts after "2026-03-31", so a
        // limit of "up to the last day" would lose the line.
        pessoas::venda(7, 1, QStringLiteral("2026-02-28 23:59:59"), 1);
        linha(7, 10, 1, 0, 10, QStringLiteral("2026-02-28"), QStringLiteral("2026-03-31 18:00:00"));
        QCOMPARE(LerVendasMes(2, 2026, false).rowCount(), 1);
        // The line of 10 March and the new one. The check of April after it must still find only
        // its own line, which shows the new one was not moved on to the next month.
        QCOMPARE(LerVendasMes(3, 2026, true).rowCount(), 2);
        QCOMPARE(LerVendasMes(4, 2026, true).rowCount(), 1);
    }

    // One line per product with the month's total quantity, grouped by product type.
    void vendasPorProduto()
    {
        const QStringList c = {QStringLiteral("desc_tpr"), QStringLiteral("Produto"), QStringLiteral("Qtd"),
                               QStringLiteral("Venda"),    QStringLiteral("Lucro"),   QStringLiteral("TotalPontos")};
        // Shake adds up two sales to different customers: 50 + 60 = 110 of value, 10 + 20 = 30 of
        // profit and 2 × 2,5 = 5 points. Chá has 3 units at one point each and a loss of 15. The
        // types come in order of name, Externa before Interna.
        QCOMPARE(linhas(LerVendasMesProduto(3, 2026, false), c),
                 QStringList({QStringLiteral("Nutrição Externa|Chá|3|450000|-150000|3"),
                              QStringLiteral("Nutrição Interna|Shake|2|1100000|300000|5")}));
        QCOMPARE(linhas(LerVendasMesProduto(3, 2026, true), c),
                 QStringList{QStringLiteral("Nutrição Interna|Shake|1|600000|200000|2.5")});
    }

    // One customer's lines of every date; a code that is no customer's, or no code, finds none.
    void vendasCliente()
    {
        const QStringList c = {QStringLiteral("data"), QStringLiteral("Tipo da Venda"), QStringLiteral("Produto"),
                               QStringLiteral("Venda")};
        // The code is typed text, and blanks around it do not matter. The rows run by date and,
        // within 1 June, by product name, so Chá comes before Shake although it was entered after
        // it. The other Maria Silva, code 3, must not appear.
        QCOMPARE(linhas(LerVendasCliente(QStringLiteral(" 2 ")), c),
                 QStringList({QStringLiteral("2025-12-30|Cliente Final|Shake|1000000"),
                              QStringLiteral("2026-03-10|Cliente Final|Shake|500000"),
                              QStringLiteral("2026-06-01|Cliente Final|Chá|600000"),
                              QStringLiteral("2026-06-01|Cliente Final|Shake|500000")}));
        QCOMPARE(LerVendasCliente(QStringLiteral("98")).rowCount(), 0);
        // As part of the SQL this text would select every line; it has to count as no code at all.
        QCOMPARE(LerVendasCliente(QStringLiteral("2 OR 1=1")).rowCount(), 0);
    }

    // The columns checked are the planned date, the customer, the product and the quantity. The
    // window includes both its first and its last day.
    void produtosEntregar_data()
    {
        QTest::addColumn<QDate>("ini");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QStringList>("esperado");
        const QString hoje = QStringLiteral("2026-06-15|2|Shake|1");
        const QString dia20 = QStringLiteral("2026-06-20|4|Chá|3");
        const QString dia15j = QStringLiteral("2026-07-15|2|Chá|2");
        // The default window, today and the next 30 days: lines on both ends; delivered never.
        QTest::newRow("padrão") << QDate(2026, 6, 15) << QDate(2026, 7, 15) << QStringList{hoje, dia20, dia15j};
        QTest::newRow("um dia") << QDate(2026, 6, 20) << QDate(2026, 6, 20) << QStringList{dia20};
        // Two lines were planned inside this window, on 10 March and 2 April, but both are
        // delivered, so none is left to list.
        QTest::newRow("entregues") << QDate(2026, 3, 1) << QDate(2026, 4, 30) << QStringList{};
        // A window that ends before it starts gives no rows and no error.
        QTest::newRow("invertida") << QDate(2026, 7, 15) << QDate(2026, 6, 15) << QStringList{};
    }

    void produtosEntregar()
    {
        QFETCH(QDate, ini);
        QFETCH(QDate, fim);
        QFETCH(QStringList, esperado);
        QCOMPARE(linhas(LerProdutosEntregar(ini, fim), {QStringLiteral("DtPrevisao"), QStringLiteral("cod_cli"),
                                                        QStringLiteral("DESC_PRO"), QStringLiteral("QTD")}),
                 esperado);
    }

    // An empty-text delivery is no delivery, as the deliveries window counts it; a planned date
    // with a time of day falls in the window.
    void produtosEntregarComoAsEntregas()
    {
        exec(QStringLiteral(
            "INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao, DtEntrega) VALUES"
            " (4, 10, 5, '2026-03-10', '2026-06-16', ''), (5, 11, 1, '2026-03-10', '2026-07-15 18:00:00', NULL)"));
        // The line with an empty-text delivery is listed like one with null. The planned time of
        // 18:00 on the last day of the window is still inside it and sorts after the plain date of
        // the same day. The line planned for 15 June is a day too early.
        QCOMPARE(linhas(LerProdutosEntregar(QDate(2026, 6, 16), QDate(2026, 7, 15)),
                        {QStringLiteral("DtPrevisao"), QStringLiteral("cod_cli"), QStringLiteral("DESC_PRO"),
                         QStringLiteral("QTD")}),
                 (QStringList{QStringLiteral("2026-06-16|4|Shake|5"), QStringLiteral("2026-06-20|4|Chá|3"),
                              QStringLiteral("2026-07-15|2|Chá|2"), QStringLiteral("2026-07-15 18:00:00|3|Chá|1")}));
        QStringList entregas;
        // The same rows seen by the deliveries window, asked for 16 June: it gives late sales as
        // well, so sale 6 of the day before is there. Sale 4 appears through the new line with the
        // empty-text delivery, as its older line is planned only for 20 June.
        for (const vendas::EntregaCliente &e : vendas::ClientesParaEntrega(QDate(2026, 6, 16)))
            entregas.append(QStringLiteral("%1|%2").arg(e.idVen).arg(platform::isoDate(e.dtPrevisao)));
        QCOMPARE(entregas, (QStringList{QStringLiteral("6|2026-06-15"), QStringLiteral("4|2026-06-16")}));
    }

    // Ordem puts direct sales first, then wholesale, then the other income. Sales give one row per
    // type with their profit, not their value, while entries stay one row each.
    void receitaMes_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<int>("ano");
        QTest::addColumn<bool>("entregue");
        QTest::addColumn<QStringList>("esperado");
        const QString consultoria = QStringLiteral("3|Março|Consultoria|1000000|0");
        // Sales of type 1 only: no "Venda Atacado" row; two equal entries are two rows; the
        // profit sums a negative line.
        QTest::newRow("março") << 3 << 2026 << false
                               << QStringList{QStringLiteral("1|Março|Venda Direta|150000|8"), consultoria,
                                              consultoria};
        // Delivery changes only the sales row; the two entries have no delivery and stay as they
        // are.
        QTest::newRow("março entregue") << 3 << 2026 << true
                                        << QStringList{QStringLiteral("1|Março|Venda Direta|200000|2.5"), consultoria,
                                                       consultoria};
        QTest::newRow("abril entregue") << 4 << 2026 << true
                                        << QStringList{QStringLiteral("1|Abril|Venda Direta|100000|2.5")};
        // January's entry for December counts in December.
        QTest::newRow("dezembro") << 12 << 2025 << false
                                  << QStringList{QStringLiteral("1|Dezembro|Venda Direta|600000|5"),
                                                 QStringLiteral("3|Dezembro|Palestra|500000|5")};
        // The entry dated 10 January is missing here because it counts in December; only the
        // wholesale sale remains.
        QTest::newRow("janeiro") << 1 << 2026 << false
                                 << QStringList{QStringLiteral("2|Janeiro|Venda Atacado|100000|1")};
        QTest::newRow("só receitas") << 5 << 2026 << false << QStringList{QStringLiteral("3|Maio|Palestra|700000|0")};
        QTest::newRow("nada") << 2 << 2026 << false << QStringList{};
    }

    void receitaMes()
    {
        QFETCH(int, mes);
        QFETCH(int, ano);
        QFETCH(bool, entregue);
        QFETCH(QStringList, esperado);
        QCOMPARE(linhas(LerReceitaMes(mes, ano, entregue), kReceita), esperado);
    }

    // The year by the sales' dates, delivered or not, and the entries of the year whatever
    // their month.
    void receitaAno()
    {
        const QStringList c = {QStringLiteral("Ordem"), QStringLiteral("Conta"), QStringLiteral("Valor"),
                               QStringLiteral("Pontos")};
        // The direct sales of 2026 add up to 10 - 15 + 20 + 10 + 20 = 45 of profit and 2,5 + 3 +
        // 2,5 + 2,5 + 2 = 12,5 points, undelivered lines included. Equal entries are not merged in
        // the year either.
        QCOMPARE(linhas(LerReceitaAno(2026), c),
                 QStringList({QStringLiteral("1|Venda Direta|450000|12.5"), QStringLiteral("2|Venda Atacado|100000|1"),
                              QStringLiteral("3|Consultoria|1000000|0"), QStringLiteral("3|Consultoria|1000000|0"),
                              QStringLiteral("3|Palestra|700000|0")}));
        // Palestra is dated January 2026 but has 2025 as its year, and that is what counts.
        QCOMPARE(linhas(LerReceitaAno(2025), c),
                 QStringList({QStringLiteral("1|Venda Direta|600000|5"), QStringLiteral("3|Palestra|500000|5")}));
        QCOMPARE(LerReceitaAno(2024).rowCount(), 0);
    }

    // The valid cases have one to four digits and a value above zero. A short year is taken as
    // typed, 26 and not 2026.
    void anoDigitado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("ano"); // 0: none
        QTest::newRow("ano") << QStringLiteral("2026") << 2026;
        QTest::newRow("curto") << QStringLiteral("26") << 26;
        QTest::newRow("vazio") << QString() << 0;
        QTest::newRow("letra") << QStringLiteral("20a4") << 0;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("negativo") << QStringLiteral("-1") << 0;
        QTest::newRow("cinco dígitos") << QStringLiteral("20261") << 0;
    }

    void anoDigitado()
    {
        QFETCH(QString, texto);
        QFETCH(int, ano);
        // No year comes back as an empty optional, shown here as 0. The two cannot be confused,
        // because a typed 0 is refused as well.
        QCOMPARE(AnoDigitado(texto).value_or(0), ano);
    }

    void despesas_data()
    {
        QTest::addColumn<bool>("porDia");
        QTest::addColumn<QStringList>("esperado");
        // One day's two entries sum; the other day's is a line of its own only day by day; each
        // origin stays a line; a time stored counts in its day; April is outside.
        QTest::newRow("sem dias") << false
                                  << QStringList{QStringLiteral("Casa|Aluguel||Negócio|8500000"),
                                                 QStringLiteral("Casa|Aluguel||Particular|400000"),
                                                 QStringLiteral("Casa|Luz||Negócio|800000")};
        // Day by day the rent of the business splits into 500 + 250 = 750 on the 5th and 100 on
        // the 7th; without days it is one line of 850. The date of the electricity bill loses its
        // 10:00, so it groups by day and not by moment.
        QTest::newRow("por dia") << true
                                 << QStringList{QStringLiteral("Casa|Aluguel|2026-03-05|Negócio|7500000"),
                                                QStringLiteral("Casa|Aluguel|2026-03-05|Particular|400000"),
                                                QStringLiteral("Casa|Aluguel|2026-03-07|Negócio|1000000"),
                                                QStringLiteral("Casa|Luz|2026-03-06|Negócio|800000")};
    }

    void despesas()
    {
        QFETCH(bool, porDia);
        QFETCH(QStringList, esperado);
        // Without days the date column comes out empty, which is the gap between the two bars in
        // the expected rows.
        QCOMPARE(linhas(LerDespesas(QDate(2026, 3, 1), QDate(2026, 3, 31), porDia),
                        {QStringLiteral("Grupo"), QStringLiteral("desc_his"), QStringLiteral("data"),
                         QStringLiteral("desc_ori"), QStringLiteral("Valor")}),
                 esperado);
        QCOMPARE(LerDespesas(QDate(2026, 3, 31), QDate(2026, 3, 1), porDia).rowCount(), 0);
    }

    // Cheques and slips of a window from December to January; without customer still listed,
    // settled and cancelled slips too.
    void vencimentos()
    {
        const QDate ini(2025, 12, 1), fim(2026, 1, 31);
        // The cheque of customer 99 has nobody to name, so its name is empty, but it must stay in
        // the list or the total would be 120 short. The cheque of 31 January checks that the last
        // day of the window is included.
        QCOMPARE(linhas(LerCheques(ini, fim),
                        {QStringLiteral("Vencimento"), QStringLiteral("Mes"), QStringLiteral("NomeCli"),
                         QStringLiteral("Valor"), QStringLiteral("NomeCorrentista")}),
                 QStringList({QStringLiteral("2025-12-20|12|Maria Silva|3000000|Emitente"),
                              QStringLiteral("2026-01-10|1||1200000|Emitente"),
                              QStringLiteral("2026-01-31|1|Beto|800000|Emitente")}));
        QCOMPARE(linhas(LerBoletos(ini, fim),
                        {QStringLiteral("Vencimento"), QStringLiteral("Mes"), QStringLiteral("NomeCli"),
                         QStringLiteral("Valor"), QStringLiteral("NN"), QStringLiteral("Conta")}),
                 QStringList({QStringLiteral("2025-12-28|12|Maria Silva|1000000|12345|00000-0"),
                              QStringLiteral("2026-01-10|1||2000000|12346|00000-0"),
                              QStringLiteral("2026-01-20|1|Maria Silva|500000|12347|00000-0")}));
        // A window of a single day finds the cheque of that day, so both ends belong to it.
        QCOMPARE(LerCheques(QDate(2026, 1, 10), QDate(2026, 1, 10)).rowCount(), 1);
        QCOMPARE(LerCheques(fim, ini).rowCount(), 0);
        QCOMPARE(LerBoletos(fim, ini).rowCount(), 0);
    }

    // January of two years that follow each other in the window are two month groups, each
    // with its own total.
    void mesmoMesDeDoisAnos()
    {
        // The cheques and slips of negocio fall in the same window and would change the totals
        // counted below.
        exec(QStringLiteral("DELETE FROM Cheque"));
        exec(QStringLiteral("DELETE FROM DOC"));
        pessoas::cheque(1, QStringLiteral("2025-01-15"), reais(10));
        pessoas::cheque(1, QStringLiteral("2026-01-15"), reais(20));
        boleto(1, 1, QStringLiteral("A"), QStringLiteral("2025-01-15"), 10, 1);
        boleto(2, 1, QStringLiteral("A"), QStringLiteral("2026-01-15"), 20, 2);
        const QDate ini(2025, 1, 1), fim(2026, 1, 31);
        for (const ReportDocument &doc : {layoutReport(LayoutCheques(), LerCheques(ini, fim)),
                                          layoutReport(LayoutBoletos(), LerBoletos(ini, fim))}) {
            const QStringList t = textos(doc, 0);
            QVERIFY2(t.contains(QStringLiteral("janeiro - 2025")) && t.contains(QStringLiteral("janeiro - 2026")),
                     qPrintable(t.join(QLatin1Char('|'))));
            // The amounts with "$" are the month totals. Grouped by month number alone, the two
            // Januaries would run together into one total of 30, and neither 10 nor 20 would be
            // printed with the sign.
            QCOMPARE(t.count(QStringLiteral("$10,00")), 1);
            QCOMPARE(t.count(QStringLiteral("$20,00")), 1);
            QVERIFY(t.contains(QStringLiteral("$30,00")));
        }
    }

    // The expiry date is the credit's date plus the days of validity: 1 April plus 75 is 15 June,
    // today, and still counts. The credit of 31 March expired yesterday and returns only with 80
    // days, when it lasts until 19 June.
    void creditosValidos_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QStringList>("esperado");
        // Namesakes by code, the last credit written first; the spent one is never in the report.
        QTest::newRow("75 dias") << 75
                                 << QStringList{QStringLiteral("2|2026-04-01|2026-06-15|Maria Silva"),
                                                QStringLiteral("3|2026-06-01|2026-08-15|Maria Silva")};
        // Five days more: the older credit comes back and every expiry date moves.
        QTest::newRow("80 dias") << 80
                                 << QStringList{QStringLiteral("2|2026-03-31|2026-06-19|Maria Silva"),
                                                QStringLiteral("2|2026-04-01|2026-06-20|Maria Silva"),
                                                QStringLiteral("3|2026-06-01|2026-08-20|Maria Silva")};
    }

    void creditosValidos()
    {
        QFETCH(int, dias);
        QFETCH(QStringList, esperado);
        exec(QStringLiteral("UPDATE CONFIG SET DiasValidade_QC = ?"), {dias});
        // The update goes straight to the table, so the open settings are read again before the
        // report uses the number of days.
        DMQ->QrConfig.open();
        QCOMPARE(linhas(LerQuorvaCashValidos(), {QStringLiteral("cod_cli"), QStringLiteral("data_qc"),
                                                 QStringLiteral("DataVencimento"), QStringLiteral("Nome_cli")}),
                 esperado);
    }

    // The statement lists every credit of the customer, spent and expired too, newest first.
    void extrato()
    {
        // The order is that of writing, last first, and not that of the dates: the credit of 31
        // March was written after the one of 1 April and comes before it. The name column is empty
        // in these rows.
        QCOMPARE(linhas(LerExtratoQuorvaCash(2),
                        {QStringLiteral("data_qc"), QStringLiteral("DataVencimento"), QStringLiteral("valor_qc"),
                         QStringLiteral("valorUsado_qc"), QStringLiteral("Nome_cli")}),
                 QStringList({QStringLiteral("2026-05-01|2026-07-15|150000|150000|"),
                              QStringLiteral("2026-03-31|2026-06-14|200000|0|"),
                              QStringLiteral("2026-04-01|2026-06-15|100000|0|")}));
        QCOMPARE(LerExtratoQuorvaCash(1).rowCount(), 0);
    }

    // The month selections, the delivery window and the due-date windows go through their
    // date indexes instead of reading every line.
    void selecoesPelosIndices()
    {
        // plano runs the reader and returns the plan of its query as text, in SQLite's wording.
        // The checks look for index names, so renaming an index in the schema means changing it
        // here too.
        const QString direta = plano([] { LerVendasMes(3, 2026, false); });
        QVERIFY2(direta.contains(QStringLiteral("IxVendaData")), qPrintable(direta));
        const QString entregue = plano([] { LerVendasMes(3, 2026, true); });
        QVERIFY2(entregue.contains(QStringLiteral("IxDVendaEntrega")), qPrintable(entregue));
        const QString receita = plano([] { LerReceitaMes(3, 2026, false); });
        QVERIFY2(receita.contains(QStringLiteral("IxVendaData")), qPrintable(receita));
        const QString entregar = plano([] { LerProdutosEntregar(QDate(2026, 6, 15), QDate(2026, 7, 15)); });
        // The name of the index alone would not be enough: both columns must narrow the search,
        // first the missing delivery, then the planned date between its two ends.
        QVERIFY2(entregar.contains(QStringLiteral("IxDVendaEntrega (DtEntrega=? AND DtPrevisao>? AND DtPrevisao<?)")),
                 qPrintable(entregar));
        const QString cheques = plano([] { LerCheques(QDate(2026, 1, 1), QDate(2026, 1, 31)); });
        QVERIFY2(cheques.contains(QStringLiteral("IxChequeVencimento")), qPrintable(cheques));
        const QString boletos = plano([] { LerBoletos(QDate(2026, 1, 1), QDate(2026, 1, 31)); });
        QVERIFY2(boletos.contains(QStringLiteral("IxDOCVencimento")), qPrintable(boletos));
        const QString despesas = plano([] { LerDespesas(QDate(2026, 3, 1), QDate(2026, 3, 31), true); });
        QVERIFY2(despesas.contains(QStringLiteral("IxAdmFinanceiraData")), qPrintable(despesas));
        // The valid credits walk the credits once, each finding its customer by key.
        const QString creditos = plano([] { LerQuorvaCashValidos(); });
        // The order matters. Starting from the customers would read all of them to find the few
        // that have credits.
        QVERIFY2(creditos.startsWith(QStringLiteral("SCAN QuorvaCash\nSEARCH Cliente USING INTEGER PRIMARY KEY")),
                 qPrintable(creditos));
    }

    // One golden dump per layout on the small business; what each shows is said below it.
    void goldenVendasMes()
    {
        Report r = LayoutVendasMes();
        const ReportDocument doc = laidOut(r,
                                           TituloMesAno(QStringLiteral("Relatório de Vendas"), QStringLiteral("Março"),
                                                        QStringLiteral("2026")),
                                           LerVendasMes(3, 2026, false));
        // The dump holds the whole laid-out document, so a change of position or font fails here
        // as well. The texts checked after it say what the stored file must contain, and keep a
        // wrong one from being accepted unnoticed.
        QVERIFY(relatorios::dumpIgualAoGolden(doc, QStringLiteral("reports/golden/vendas_mes.txt")));
        const QStringList t = textos(doc, 0);
        QVERIFY(t.contains(QStringLiteral("Relatório de Vendas - Março / 2026")));
        QVERIFY(t.contains(QStringLiteral("123456789 - Distribuidora Teste")));
        QVERIFY(t.contains(QStringLiteral("terça-feira, 10 de março de 2026")));
        QCOMPARE(t.count(QStringLiteral("Maria Silva")), 2); // namesakes apart
        QCOMPARE(t.count(QStringLiteral("Total do Cliente")), 3);
        QCOMPARE(t.count(QStringLiteral("Total do Dia")), 1);
        QVERIFY(t.contains(QStringLiteral("-$15,00"))); // a negative profit
        QVERIFY(t.contains(QStringLiteral("$15,00")));  // the day's and the month's profit
        QVERIFY(t.contains(QStringLiteral("Total Geral")));

        // Without the day and customer totals: only the lines and the grand total.
        r.setVisible(QString::fromLatin1(kRodapeDia), false);
        r.setVisible(QString::fromLatin1(kRodapeCliente), false);
        // The rows are the same as before; only the two footers are hidden, and the grand total
        // must survive without them.
        const QStringList s = textos(layoutReport(r, LerVendasMes(3, 2026, false)), 0);
        QCOMPARE(s.count(QStringLiteral("Total do Cliente")), 0);
        QCOMPARE(s.count(QStringLiteral("Total do Dia")), 0);
        QVERIFY(s.contains(QStringLiteral("Total Geral")));
    }

    // Converted files store sales with a time of day: a customer's two sales of one day make one
    // customer group of that day, whatever sale of another customer falls between them; in the
    // customer's report, one group per day and sale type.
    void vendasMesComHoraNoDia()
    {
        pessoas::venda(20, 1, QStringLiteral("2025-03-31 08:00:00"), 1);
        pessoas::venda(21, 4, QStringLiteral("2025-03-31 12:00:00"), 1);
        pessoas::venda(22, 1, QStringLiteral("2025-03-31 23:30:00"), 1);
        linha(20, 10, 1, 40, 50, QStringLiteral("2025-03-31"), QStringLiteral("2025-03-31 08:00:00"));
        linha(21, 11, 1, 20, 30, QStringLiteral("2025-03-31"), QStringLiteral("2025-03-31 12:00:00"));
        linha(22, 11, 2, 40, 60, QStringLiteral("2025-03-31"), QStringLiteral("2025-03-31 23:30:00"));
        // Sale and delivery share the same day and times, so both readings must give the same
        // rows. Sorted by the full moment, customer 4 at 12:00 would split Ana's sales of 08:00
        // and 23:30 into two groups, and her name and total would be printed twice.
        for (const bool entregue : {false, true}) {
            const ReportData rows = LerVendasMes(3, 2025, entregue);
            QCOMPARE(linhas(rows, {QStringLiteral("cod_cli"), QStringLiteral("Produto")}),
                     (QStringList{QStringLiteral("1|Chá"), QStringLiteral("1|Shake"), QStringLiteral("4|Chá")}));
            const QStringList t = textos(laidOut(LayoutVendasMes(), QStringLiteral("Relatório de Vendas"), rows), 0);
            QCOMPARE(t.count(QStringLiteral("Ana Souza")), 1);
            QCOMPARE(t.count(QStringLiteral("Total do Cliente")), 2);
            QCOMPARE(t.count(QStringLiteral("Total do Dia")), 1);
            QVERIFY(t.contains(QStringLiteral("segunda-feira, 31 de março de 2025")));
        }
        // The customer's report: a sale of another type between two of one type on that day.
        pessoas::venda(23, 1, QStringLiteral("2025-03-31 12:30:00"), 2);
        linha(23, 10, 1, 40, 50, QStringLiteral("2025-03-31"), {});
        const ReportData cliente = LerVendasCliente(QStringLiteral("1"));
        QCOMPARE(linhas(cliente, {QStringLiteral("tipo"), QStringLiteral("Produto")}),
                 (QStringList{QStringLiteral("1|Chá"), QStringLiteral("1|Shake"), QStringLiteral("2|Shake")}));
        const QStringList c = textos(laidOut(LayoutVendasCliente(true), QStringLiteral("Relatório de Vendas"), cliente),
                                     0);
        // One total for the direct sales of the day and one for the wholesale sale. Sorted by
        // time, the sale of 12:30 would cut the direct ones in two and give three.
        QCOMPARE(c.count(QStringLiteral("Total do Dia")), 2);
    }

    // Two product types give two type totals, and the order on the page must be the one the reader
    // gives, Externa first.
    void goldenVendasMesProduto()
    {
        const ReportDocument doc = laidOut(LayoutVendasMesProduto(),
                                           QStringLiteral("Relatório de Vendas - Março / 2026"),
                                           LerVendasMesProduto(3, 2026, false));
        QVERIFY(relatorios::dumpIgualAoGolden(doc, QStringLiteral("reports/golden/vendas_mes_produto.txt")));
        const QStringList t = textos(doc, 0);
        QCOMPARE(t.count(QStringLiteral("Total do Tipo")), 2);
        QVERIFY(t.indexOf(QStringLiteral("Nutrição Externa")) < t.indexOf(QStringLiteral("Nutrição Interna")));
        QVERIFY(t.contains(QStringLiteral("$110,00"))); // Shake's value, two lines of two customers
    }

    // Covers both variants of the layout over the same customer. Sales on three dates give three
    // day totals, and the value adds up to 100 + 50 + 60 + 50 = 260.
    void goldenVendasCliente()
    {
        const ReportDocument lucro = laidOut(LayoutVendasCliente(true), QStringLiteral("Relatório de Vendas"),
                                             LerVendasCliente(QStringLiteral("2")));
        QVERIFY(relatorios::dumpIgualAoGolden(lucro, QStringLiteral("reports/golden/vendas_cliente.txt")));
        const QStringList t = textos(lucro, 0);
        QCOMPARE(t.count(QStringLiteral("Maria Silva")), 1);
        QCOMPARE(t.count(QStringLiteral("Total do Dia")), 3);
        QVERIFY(t.contains(QStringLiteral("Total Geral do Cliente")));
        QVERIFY(t.contains(QStringLiteral("Lucro")));
        QVERIFY(t.contains(QStringLiteral("$260,00"))); // everything the customer bought

        const ReportDocument valor = laidOut(LayoutVendasCliente(false), QStringLiteral("Relatório de Vendas"),
                                             LerVendasCliente(QStringLiteral("2")));
        QVERIFY(relatorios::dumpIgualAoGolden(valor, QStringLiteral("reports/golden/vendas_cliente_valor.txt")));
        const QStringList v = textos(valor, 0);
        // The variant without profit must drop the cost too, as the profit could be worked out
        // from it.
        QVERIFY(v.contains(QStringLiteral("Valor")) && !v.contains(QStringLiteral("Lucro"))
                && !v.contains(QStringLiteral("Custo")));
        QVERIFY(v.contains(QStringLiteral("123456789 - Distribuidora Teste")));
    }

    // Laid out without laidOut, because this report brings its own title and prints no
    // distributor. Its month total counts points, not money, and starts again on the next page.
    void goldenProdutosEntregar()
    {
        const ReportDocument doc = layoutReport(LayoutProdutosEntregar(),
                                                LerProdutosEntregar(QDate(2026, 6, 15), QDate(2026, 7, 15)));
        QVERIFY(relatorios::dumpIgualAoGolden(doc, QStringLiteral("reports/golden/produtos_entregar.txt")));
        QCOMPARE(doc.pageCount(), 2); // a page per month
        const QStringList junho = textos(doc, 0);
        QVERIFY(junho.contains(QStringLiteral("Relatório de Produtos para Entregar")));
        QVERIFY(junho.contains(QStringLiteral("junho - 2026")));
        QVERIFY(junho.contains(QStringLiteral("Venda Realizada em 01/06/2026")));
        QVERIFY(junho.contains(QStringLiteral("Venda Realizada em 10/03/2026")));
        QVERIFY(junho.contains(QStringLiteral("Total de Pontos para Entregar no Mês:")));
        QVERIFY(junho.contains(QStringLiteral("5,50"))); // 2.5 + 3 points
        QVERIFY(junho.contains(QStringLiteral("Página 1")));
        QVERIFY(!junho.contains(QStringLiteral("123456789 - Distribuidora Teste")));
        QVERIFY(textos(doc, 1).contains(QStringLiteral("julho - 2026")));
    }

    // The month's total mixes profit and income: 15 + 100 + 100 = 215. The year's is 45 + 10 + 100
    // + 100 + 70 = 325.
    void goldenReceitas()
    {
        const ReportDocument mes = laidOut(LayoutReceitaMes(), QStringLiteral("Resumo do Mês - Março / 2026"),
                                           LerReceitaMes(3, 2026, false));
        QVERIFY(relatorios::dumpIgualAoGolden(mes, QStringLiteral("reports/golden/receita_mes.txt")));
        const QStringList t = textos(mes, 0);
        QVERIFY(t.contains(QStringLiteral("Março")));
        QCOMPARE(t.count(QStringLiteral("Consultoria")), 2);
        QVERIFY(t.contains(QStringLiteral("$215,00"))); // 15 of profit and both entries
        QVERIFY(t.contains(QStringLiteral("Total do Mês:")));
        QVERIFY(!t.contains(QStringLiteral("Página 1 de 1"))); // no page footer

        const ReportDocument ano = laidOut(LayoutReceitaAno(), QStringLiteral("Resumo do Ano - 2026"),
                                           LerReceitaAno(2026));
        QVERIFY(relatorios::dumpIgualAoGolden(ano, QStringLiteral("reports/golden/receita_ano.txt")));
        const QStringList a = textos(ano, 0);
        QCOMPARE(a.count(QStringLiteral("Conta")), 1);
        QVERIFY(a.contains(QStringLiteral("Total do Ano:")));
        QVERIFY(a.contains(QStringLiteral("$325,00")));

        // A month whose profit is negative prints it with a leading minus.
        pessoas::venda(8, 1, QStringLiteral("2026-02-10"), 1);
        // Sold for 30 at a cost of 50. It is added last because a sale in February 2026 would also
        // lower the year's total checked above.
        linha(8, 10, 1, 50, 30, QStringLiteral("2026-02-10"), QStringLiteral("2026-02-10"));
        const QStringList n = textos(layoutReport(LayoutReceitaMes(), LerReceitaMes(2, 2026, false)), 0);
        QVERIFY2(n.contains(QStringLiteral("-$20,00")), qPrintable(n.join(QLatin1Char('|'))));
    }

    // The rent of the business is 850 for the whole month, and with 40 of the other origin and 80
    // of electricity the grand total is 970.
    void goldenDespesas()
    {
        const QString titulo = TituloDespesas(QStringLiteral("Relatório de Despesas"), QDate(2026, 3, 1),
                                              QDate(2026, 3, 31));
        Report r = LayoutDespesas(false);
        const ReportDocument doc = laidOut(r, titulo, LerDespesas(QDate(2026, 3, 1), QDate(2026, 3, 31), false));
        QVERIFY(relatorios::dumpIgualAoGolden(doc, QStringLiteral("reports/golden/despesas.txt")));
        const QStringList t = textos(doc, 0);
        QVERIFY(t.contains(QStringLiteral("Relatório de Despesas entre 01/03/2026 e 31/03/2026")));
        QVERIFY(t.contains(QStringLiteral("$850,00")) && t.contains(QStringLiteral("Particular")));
        QVERIFY(t.contains(QStringLiteral("$970,00")) && t.contains(QStringLiteral("Total Geral:")));
        QVERIFY(!t.contains(QStringLiteral("123456789 - Distribuidora Teste")));

        const ReportDocument dias = laidOut(LayoutDespesas(true), titulo,
                                            LerDespesas(QDate(2026, 3, 1), QDate(2026, 3, 31), true));
        QVERIFY(relatorios::dumpIgualAoGolden(dias, QStringLiteral("reports/golden/despesas_dias.txt")));
        QVERIFY(textos(dias, 0).contains(QStringLiteral("07/03/2026")));

        // Without the origin: the lines stay apart by origin, the origin is not printed.
        r.setVisible(QString::fromLatin1(kOrigem), false);
        const QStringList s = textos(layoutReport(r, LerDespesas(QDate(2026, 3, 1), QDate(2026, 3, 31), false)), 0);
        QVERIFY(!s.contains(QStringLiteral("Particular")) && !s.contains(QStringLiteral("Negócio")));
        // The two lines look alike once the origin is hidden, but the reader still keeps them
        // apart, so they must not be merged into one.
        QCOMPARE(s.count(QStringLiteral("Aluguel")), 2);
    }

    // Both reports cover December 2025 and January 2026, so the month groups must follow the
    // calendar over the year end: December comes before January although its number is higher.
    // Cheques print in landscape, slips in portrait.
    void goldenChequesEBoletos()
    {
        const QDate ini(2025, 12, 1), fim(2026, 1, 31);
        const ReportDocument cheques =
            laidOut(LayoutCheques(), TituloVencimentos(QStringLiteral("Relatório de Cheques que vencem"), ini, fim),
                    LerCheques(ini, fim));
        QVERIFY(relatorios::dumpIgualAoGolden(cheques, QStringLiteral("reports/golden/cheques.txt")));
        QVERIFY(cheques.pageSizeMm().width() > cheques.pageSizeMm().height()); // landscape
        const QStringList c = textos(cheques, 0);
        QVERIFY(c.contains(QStringLiteral("dezembro - 2025")) && c.contains(QStringLiteral("janeiro - 2026")));
        QVERIFY(c.indexOf(QStringLiteral("dezembro - 2025")) < c.indexOf(QStringLiteral("janeiro - 2026")));
        // The line shows the amount without a sign and the month total shows it with one; December
        // has a single cheque, so both texts come from the same 300.
        QVERIFY(c.contains(QStringLiteral("300,00")) && c.contains(QStringLiteral("$300,00")));
        QVERIFY(c.contains(QStringLiteral("$200,00"))); // January's total
        QVERIFY(c.contains(QStringLiteral("$500,00")) && c.contains(QStringLiteral("Total em Cheques:")));
        QVERIFY(c.contains(QStringLiteral("Relatório de Cheques que vencem entre 01/12/2025 e 31/01/2026")));

        const ReportDocument boletos =
            laidOut(LayoutBoletos(), TituloVencimentos(QStringLiteral("Relatório de Boletos que vencem"), ini, fim),
                    LerBoletos(ini, fim));
        QVERIFY(relatorios::dumpIgualAoGolden(boletos, QStringLiteral("reports/golden/boletos.txt")));
        QVERIFY(boletos.pageSizeMm().width() < boletos.pageSizeMm().height());
        const QStringList b = textos(boletos, 0);
        // The slip number 12346 is printed padded with zeros to 11 digits.
        QVERIFY(b.contains(QStringLiteral("00000012346")));
        QVERIFY(b.contains(QStringLiteral("$250,00")) && b.contains(QStringLiteral("$350,00")));
        QVERIFY(b.contains(QStringLiteral("Total em Boletos do Mês:")));
        QVERIFY(b.contains(QStringLiteral("123456789 - Distribuidora Teste")));
    }

    // Uses the 75 days of validity that the data starts with. Two customers have a valid credit
    // and share a name, so grouping by name instead of code would print it once.
    void goldenQuorvaCash()
    {
        const ReportDocument doc = layoutReport(LayoutQuorvaCashValidos(), LerQuorvaCashValidos());
        QVERIFY(relatorios::dumpIgualAoGolden(doc, QStringLiteral("reports/golden/quorvacash.txt")));
        QCOMPARE(doc.documentName(), QStringLiteral("Report"));
        const QStringList t = textos(doc, 0);
        QCOMPARE(t.count(QStringLiteral("Maria Silva")), 2); // a group for each namesake
        QVERIFY(t.contains(QStringLiteral("15/06/2026")) && t.contains(QStringLiteral("$10,00")));
        QVERIFY(t.contains(QStringLiteral("Indicação")) && t.contains(QStringLiteral("1111-1111")));
        QVERIFY(!t.contains(QStringLiteral("$15,00"))); // the spent credit
        QVERIFY(!t.contains(QStringLiteral("$20,00"))); // the expired one
    }
};

QTEST_MAIN(TestRelatoriosDinheiro)
#include "tst_relatoriosdinheiro.moc"
