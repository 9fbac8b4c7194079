// The call-day rule on a small schedule, against the rule's plain form, and the schedule register.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "customers/DiasLigacao.h"
#include "platform/Database.h"
#include "reports/ListasPessoas.h"

#include <QtTest>

#include <stdexcept>

using platform::exec;
using platform::scalar;

namespace {

// The lines due on a day as "customer:product:postal", in a stable order.
QStringList devidas(const QDate &dia)
{
    QStringList out;
    // The rule's SQL becomes a subquery so that the order is set here; the wrapper adds no
    // placeholder, so the rule's parameters fit unchanged. The fourth field is the number of days
    // since the sale.
    QSqlQuery q = exec(QStringLiteral("SELECT cod_cli, COD_PRO, postal, dias FROM (") + LigacoesDoDiaSql()
                           + QStringLiteral(") ORDER BY dias, cod_cli, COD_PRO"),
                       LigacoesDoDiaParametros(dia));
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out;
}

// The same rule written as the difference of days for every line.
QStringList devidasPelaDiferenca(const QDate &dia)
{
    QStringList out;
    // The Julian day numbers of two plain dates differ by a whole number: 2026-03-17 less
    // 2026-03-10 is 7, which matches dl.dia = 7. The inner joins drop a line whose customer, sale
    // type or product type is missing. NULL and '' both give 0 for the postcard.
    QSqlQuery q = exec(QStringLiteral(
                           "SELECT c.cod_cli, d.COD_PRO, LENGTH(COALESCE(dl.NomePostal, '')) > 0, dl.dia"
                           " FROM DVENDA d JOIN Venda v ON v.id_ven = d.ID_VEN JOIN Cliente c ON c.cod_cli = v.cod_cli"
                           " JOIN TipoVenda tv ON tv.cod_tip = v.tipo JOIN Produtos p ON p.Cod_pro = d.COD_PRO"
                           " JOIN TipoProduto tp ON tp.cod_tpr = p.cod_tpr"
                           " JOIN DiaLigacao dl ON dl.COD_TPR = p.cod_tpr AND dl.dia = julianday(?) - julianday(v.data)"
                           " ORDER BY dl.dia, c.cod_cli, d.COD_PRO"),
                       {dia.toString(QStringLiteral("yyyy-MM-dd"))});
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out;
}

} // namespace

// One database serves the whole class. Qt Test runs the slots in the order they are declared, so
// cadastro(), which writes to the register, comes after the tests that read it.
class TestDiasLigacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void regra_data();
    void regra();
    void igualAFormaPelaDiferenca();
    void contagemDoLembreteUmaPorClienteEData();
    void usaOIndiceDaData();
    void cadastro();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
};

void TestDiasLigacao::initTestCase()
{
    m_fixture = std::make_unique<DataModuleFixture>();
    // Tables that refer to others are emptied first. TipoVenda and TipoProduto keep the fixture's
    // rows: the expected lines need sale types 1 and 3 and product types 1 and 2 from there.
    for (const char *sql : {"DELETE FROM DiaLigacao", "DELETE FROM DVENDA", "DELETE FROM Venda", "DELETE FROM Produtos",
                            "DELETE FROM Cliente"})
        exec(QString::fromLatin1(sql));
    // Day 1 exists only for type 2, day 7 for types 1 and 2. The type 9 row would match product 40
    // of sale 2 on 2026-04-09, but there is no product type 9, so it must not show up.
    exec(QStringLiteral("INSERT INTO DiaLigacao (dia, cod_tpr, desc_dia, NomePostal) VALUES"
                        " (1, 2, 'Como foi o primeiro dia?', NULL), (7, 2, 'Uma semana', 'Parabéns pela semana'),"
                        " (7, 1, 'Chá: uma semana', ''), (30, 9, 'Tipo que não existe', 'x')"));
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (1, 'Ana'), (2, 'Bia')"));
    // 20 and 21: type 2; 30: type 1; 40: a product type that does not exist.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, cod_tpr) VALUES (20, 'Shake', 2), (21, 'Creme', 2),"
                        " (30, 'Chá', 1), (40, 'Sem tipo', 9)"));
    // Sale 5 is six days later than the others, so 17 March is day 7 for sales 1 and 2 and day 1
    // for sale 5.
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES"
                        " (1, 1, 1, '2026-03-10'),"  // Ana, direct sale
                        " (2, 2, 3, '2026-03-10'),"  // Bia, another sale type
                        " (3, 99, 1, '2026-03-10')," // a customer that does not exist
                        " (4, 1, 77, '2026-03-10')," // a sale type that does not exist
                        " (5, 2, 1, '2026-03-16')"));
    // Sale 1: a delivered line and an undelivered long-term line of type 2, and a type-1 line.
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtPrevisao, DtEntrega) VALUES"
                        " (1, 20, 1, '2026-03-10', '2026-03-10'), (1, 21, 2, '2026-04-10', NULL),"
                        " (1, 30, 1, '2026-03-10', '2026-03-10'),"
                        " (2, 20, 1, '2026-03-10', '2026-03-10'), (2, 40, 1, '2026-03-10', '2026-03-10'),"
                        " (3, 20, 1, '2026-03-10', '2026-03-10'), (4, 20, 1, '2026-03-10', '2026-03-10'),"
                        " (5, 21, 1, '2026-03-16', '2026-03-16')"));
}

void TestDiasLigacao::regra_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("no dia da venda nada") << QDate(2026, 3, 10) << QStringList{};
    // Product 21 counts although its DtEntrega is NULL; product 30 is of type 1, which has no day
    // 1.
    QTest::newRow("venda + 1: tipo 2, entregue ou não")
        << QDate(2026, 3, 11) << QStringList{"1:20:0:1", "1:21:0:1", "2:20:0:1"};
    QTest::newRow("venda + 2: nada") << QDate(2026, 3, 12) << QStringList{};
    // Days sort first, so Bia's sale 5 (day 1) leads the four lines of day 7. Product 30 has 0 for
    // the postcard because its text is empty.
    QTest::newRow("venda + 7 e outra venda + 1")
        << QDate(2026, 3, 17) << QStringList{"2:21:0:1", "1:20:1:7", "1:21:1:7", "1:30:0:7", "2:20:1:7"};
    QTest::newRow("venda + 8: nada") << QDate(2026, 3, 18) << QStringList{};
}

void TestDiasLigacao::regra()
{
    QFETCH(QDate, dia);
    QFETCH(QStringList, esperado);
    QCOMPARE(devidas(dia), esperado);
}

void TestDiasLigacao::igualAFormaPelaDiferenca()
{
    // Covers 61 days, from before the first sale to past day 30, where the type 9 row would come
    // in.
    for (QDate d(2026, 3, 1); d <= QDate(2026, 4, 30); d = d.addDays(1))
        QCOMPARE(devidas(d), devidasPelaDiferenca(d));
}

void TestDiasLigacao::contagemDoLembreteUmaPorClienteEData()
{
    // The reminder's own counter on this rule: Ana twice in the report, once in the count.
    QCOMPARE(ContarLigacoes(QDate(2026, 3, 11)), 2);
}

void TestDiasLigacao::usaOIndiceDaData()
{
    QSqlQuery q = exec(QStringLiteral("EXPLAIN QUERY PLAN ") + LigacoesDoDiaSql(),
                       LigacoesDoDiaParametros(QDate(2026, 3, 11)));
    QString plano;
    // The fourth column of EXPLAIN QUERY PLAN is SQLite's text for the step. The match below hangs
    // on the alias v, the index name and that wording, so a rename in the SQL breaks it.
    while (q.next())
        plano += q.value(3).toString() + QLatin1Char('\n');
    // The sale's day as a half-open range on the stored text: still one index search per row.
    QVERIFY2(plano.contains(QStringLiteral("SEARCH v USING INDEX IxVendaData (data>? AND data<?)")), qPrintable(plano));
}

void TestDiasLigacao::cadastro()
{
    // The highest day in the register is 30, from the type 9 row, so the next is 31.
    QCOMPARE(ProximoDiaLigacao(), 31);
    // Day and product type form the key together: (30, 9) is there, (30, 1) is not.
    QVERIFY(!LerDiaLigacao(30, 1));
    SalvarDiaLigacao({30, 1, QStringLiteral("  Um mês  "), QString()});
    QCOMPARE(LerDiaLigacao(30, 1)->descricao, QStringLiteral("Um mês"));
    QVERIFY(scalar(QStringLiteral("SELECT NomePostal FROM DiaLigacao WHERE dia = 30 AND cod_tpr = 1")).isNull());
    SalvarDiaLigacao({30, 1, QStringLiteral("Um mês"), QStringLiteral("Cartão")});
    QCOMPARE(LerDiaLigacao(30, 1)->postal, QStringLiteral("Cartão"));
    QCOMPARE(LerDiaLigacao(30, 9)->descricao, QStringLiteral("Tipo que não existe"));
    // A description of blanks only is refused and leaves no row behind.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, SalvarDiaLigacao({31, 1, QStringLiteral("  "), QString()}));
    QVERIFY(!LerDiaLigacao(31, 1));
    ExcluirDiaLigacao(30, 1);
    QVERIFY(!LerDiaLigacao(30, 1));
    QVERIFY(LerDiaLigacao(30, 9));
}

QTEST_MAIN(TestDiasLigacao)
#include "tst_diasligacao.moc"
