// The purchases' database work: the header by order number, lines with their stock moves, whole
// purchases deleted, the cost column, totals, history, and every action undone by a failure.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "sales/CompraDados.h"
#include "sales/VendaDados.h"

#include <QSqlRecord>
#include <QtTest>

#include <functional>
#include <memory>

using platform::Currency;
using platform::exec;
using platform::scalar;
using namespace compras;

namespace {

int estoque(int codPro)
{
    return scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = ?"), {codPro}).toInt();
}

// Writes purchases, lines and stock out as one text, so that before and after compare in a single
// check. The ORDER BY clauses keep the text independent of the order in which the database returns
// rows. NULL and an empty string look the same here.
QString retrato()
{
    QString s;
    for (const char *sql : {"SELECT * FROM Compra ORDER BY id_com", "SELECT * FROM DCOMPRA ORDER BY ID_COM, COD_PRO",
                            "SELECT Cod_pro, estoque FROM Produtos ORDER BY Cod_pro"}) {
        QSqlQuery q = exec(QString::fromLatin1(sql));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                s += q.value(i).toString() + QLatin1Char('|');
            s += QLatin1Char('\n');
        }
        s += QStringLiteral("--\n");
    }
    return s;
}

// v35Raw counts ten-thousandths: 200000 is 20,00. v50 is one unit dearer, so a test notices when
// one column is read in place of the other.
void produto(int cod, const char *desc, int estoqueInicial, qint64 v35Raw, double pontos)
{
    exec(QStringLiteral(
             "INSERT INTO Produtos (Cod_pro, DESC_PRO, estoque, V35, v50, Pontos) VALUES (?, ?, ?, ?, ?, ?)"),
         {cod, QString::fromUtf8(desc), estoqueInicial, v35Raw, v35Raw + 10000, pontos});
}

} // namespace

class TestCompraDados : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPurchaseAndOrderNumber();
    void stockMoves_data();
    void stockMoves();
    void costColumnAndTotals();
    void historySkipsPurchasesWithoutLines();
    void aFailureLeavesEverything_data();
    void aFailureLeavesEverything();

private:
    std::unique_ptr<DataModuleFixture> m_fx;
};

// QtTest calls this before each test function and each data row, and cleanup() after it. The
// fixture is built anew every time, so purchase codes start at 1 and the stock at 10 and 0.
void TestCompraDados::init()
{
    m_fx = std::make_unique<DataModuleFixture>();
    // The blanks and the lower case must not matter: CustoUnitario still has to find column V35.
    exec(QStringLiteral("UPDATE CONFIG SET desconto = ' v35 '"));
    // Opened after the UPDATE, so that the dataset holds the new column name.
    DMQ->QrConfig.open();
    produto(1, "Shake", 10, 200000, 1.5);
    produto(2, "Barra", 0, 55000, 0.25);
}

void TestCompraDados::cleanup() { m_fx.reset(); }

void TestCompraDados::firstPurchaseAndOrderNumber()
{
    QCOMPARE(NovoCodigoCompra(), 1);
    QVERIFY(!CompraDoPedido(123));
    const int id = ConfirmarCompraNova(123, QDate(2026, 3, 5), QStringLiteral("primeira"));
    QCOMPARE(id, 1);
    const std::optional<Compra> c = CompraDoPedido(123);
    QVERIFY(c);
    QCOMPARE(c->data, QDate(2026, 3, 5));
    QCOMPARE(c->obs, QStringLiteral("primeira"));
    // Confirmed again with a blank date: the stored date goes.
    AlterarCompra(id, QDate(), QStringLiteral("sem data"));
    QVERIFY(!CompraDoPedido(123)->data.isValid());
    QCOMPARE(ConfirmarCompraNova(124, {}, {}), 2);

    // Nine digits are accepted and the blanks around them ignored; ten digits, a letter, a sign, a
    // comma or an empty text raise ErroVenda.
    QCOMPARE(NumeroDoPedido(QStringLiteral(" 999999999 ")), 999999999LL);
    for (const char *bad : {"", "1234567890", "12a", "-5", "1,5"})
        QVERIFY_THROWS_EXCEPTION(vendas::ErroVenda, NumeroDoPedido(QString::fromLatin1(bad)));
}

void TestCompraDados::stockMoves_data()
{
    QTest::addColumn<QString>("steps"); // "+p:q" save, "-p" delete line, "x" delete the purchase
    QTest::addColumn<int>("stock1");
    QTest::addColumn<int>("stock2");
    QTest::newRow("new line of 5") << "+1:5" << 15 << 0;
    // 10 + 5 = 15, then the change from 5 to 3 moves the stock by the difference of -2, to 13.
    // Adding the new 3 on top would give 18.
    QTest::newRow("changed to 3") << "+1:5 +1:3" << 13 << 0;
    QTest::newRow("then deleted") << "+1:5 +1:3 -1" << 10 << 0;
    // 10 + 5 = 15, raised by 4 to 19, and the deletion takes off 9. Taking off the first 5 would
    // leave 14.
    QTest::newRow("raised to 9, deleted: the stored 9 goes") << "+1:5 +1:9 -1" << 10 << 0;
    QTest::newRow("purchase of 2 and 4 deleted") << "+1:2 +2:4 x" << 10 << 0;
}

void TestCompraDados::stockMoves()
{
    QFETCH(QString, steps);
    QFETCH(int, stock1);
    QFETCH(int, stock2);
    const int id = ConfirmarCompraNova(77, QDate(2026, 1, 2), {});
    for (const QString &s : steps.split(QLatin1Char(' '))) {
        if (s.startsWith(QLatin1Char('+'))) {
            const QStringList pq = s.mid(1).split(QLatin1Char(':'));
            GravarLinhaCompra(id, pq[0].toInt(), pq[1].toInt());
        } else if (s.startsWith(QLatin1Char('-'))) {
            ExcluirLinhaCompra(id, s.mid(1).toInt());
        } else {
            ExcluirCompra(id);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Compra")).toInt(), 0);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DCOMPRA")).toInt(), 0);
        }
    }
    QCOMPARE(estoque(1), stock1);
    QCOMPARE(estoque(2), stock2);
}

void TestCompraDados::costColumnAndTotals()
{
    QCOMPARE(CustoUnitario(1), Currency::fromUnits(20));
    const int id = ConfirmarCompraNova(5, {}, {});
    GravarLinhaCompra(id, 1, 3);
    GravarLinhaCompra(id, 2, 2);
    QCOMPARE(Currency::fromVariantOrZero(scalar(QStringLiteral("SELECT Custo FROM DCOMPRA WHERE COD_PRO = 1"))),
             Currency::fromUnits(60));
    const TotaisCompra t = TotaisDaCompra(id);
    // In raw units 3 x 200000 plus 2 x 55000, that is 71,00. Points use the same scale: 3 x 1.5 =
    // 4.5 is 45000 and 2 x 0.25 = 0.5 is 5000.
    QCOMPARE(t.custo, Currency::fromRaw(600000 + 110000));
    QCOMPARE(t.pontos, Currency::fromRaw(45000 + 5000));
    const QList<ItemCompra> linhas = LinhasDaCompra(id);
    QCOMPARE(linhas.size(), 2);
    // Product 1 was saved first, yet Barra comes before Shake, so the lines follow neither product
    // code nor entry order. Its valor is v50 for one piece, 55000 + 10000, and not the cost.
    QCOMPARE(linhas.at(0).descricao, QStringLiteral("Barra"));
    QCOMPARE(linhas.at(0).valor, std::optional<Currency>(Currency::fromRaw(65000)));
    // The totals follow the cost column as configured now.
    exec(QStringLiteral("UPDATE CONFIG SET desconto = 'Nada'"));
    DMQ->QrConfig.open();
    QVERIFY_THROWS_EXCEPTION(vendas::ErroVenda, TotaisDaCompra(id));
    QVERIFY_THROWS_EXCEPTION(vendas::ErroVenda, GravarLinhaCompra(id, 1, 4));
    // Still 10 + 3: the refused change to 4 moved no stock.
    QCOMPARE(estoque(1), 13);
}

void TestCompraDados::historySkipsPurchasesWithoutLines()
{
    const int a = ConfirmarCompraNova(10, QDate(2026, 1, 10), {});
    ConfirmarCompraNova(11, QDate(2026, 2, 10), {});
    const int c = ConfirmarCompraNova(12, QDate(2026, 3, 10), {});
    GravarLinhaCompra(a, 1, 2);
    GravarLinhaCompra(a, 2, 3);
    GravarLinhaCompra(c, 1, 1);
    const QList<CompraHistorico> h = HistoricoCompras();
    // Purchase 11 has no lines and is left out. Purchase 12 stands before 10, the later date
    // first, and the two lines of 10 become one row with 2 + 3 pieces.
    QCOMPARE(h.size(), 2);
    QCOMPARE(h.at(0).npedido, 12LL);
    QCOMPARE(h.at(1).npedido, 10LL);
    QCOMPARE(h.at(1).somaQtd, 5LL);
}

void TestCompraDados::aFailureLeavesEverything_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("save a line") << "save";
    QTest::newRow("change a line") << "change";
    QTest::newRow("delete a line") << "delete";
    QTest::newRow("delete the purchase") << "purchase";
}

void TestCompraDados::aFailureLeavesEverything()
{
    QFETCH(QString, action);
    // This line must be saved before the trigger exists, since from then on an UPDATE of estoque
    // fails.
    const int id = ConfirmarCompraNova(9, QDate(2026, 1, 2), {});
    GravarLinhaCompra(id, 2, 4);
    // The stock move is each action's last write: its refusal must undo the line too.
    exec(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF estoque ON Produtos BEGIN "
                        "SELECT RAISE(ABORT, 'disco cheio'); END"));
    const QString antes = retrato();
    const auto run = [&] {
        if (action == QLatin1String("save"))
            GravarLinhaCompra(id, 1, 1);
        else if (action == QLatin1String("change"))
            GravarLinhaCompra(id, 2, 7);
        else if (action == QLatin1String("delete"))
            ExcluirLinhaCompra(id, 2);
        else
            ExcluirCompra(id);
    };
    // ABORT in SQLite undoes the failing statement alone and leaves the transaction open, so what
    // the action wrote before it goes back only through a rollback of the whole transaction. The
    // last check catches one left open.
    QVERIFY_THROWS_EXCEPTION(platform::DbError, run());
    QCOMPARE(retrato(), antes);
    QVERIFY(!platform::Transaction::active());
}

QTEST_GUILESS_MAIN(TestCompraDados)
#include "tst_compradados.moc"
