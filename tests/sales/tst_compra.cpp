// The purchase form and the order planner, driven through their widgets.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/MemTable.h"
#include "platform/Report.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "sales/PedidoDados.h"
#include "sales/UnCompra.h"
#include "sales/UnPedido.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using platform::exec;
using platform::scalar;

namespace {

// A product that does not exist also reads as 0, because toInt() turns a missing value into 0.
int estoque(int codPro)
{
    return scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = ?"), {codPro}).toInt();
}

// Selecting from code is not enough: the Tab key leaves the box as a user would, and the tests
// read the product's quantity and price right after it. An unknown text gives index -1, no
// selection.
void escolher(QComboBox *c, const QString &texto)
{
    c->setFocus(Qt::TabFocusReason);
    c->setCurrentIndex(c->findText(texto));
    QTest::keyClick(c, Qt::Key_Tab);
}

} // namespace

class TestCompra : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void purchaseThroughTheForm();
    void aRefusedDateSavesNothing();
    void plannerMessagesAndFiles();
    void printedOrder_data();
    void printedOrder();

private:
    TFrCompra *abrirCompra();
};

void TestCompra::init()
{
    openData();
    // The planner puts today's date into the file name it proposes, so the clock is fixed to keep
    // that name predictable.
    platform::Clock::setFixed(QDateTime(QDate(2012, 3, 5), QTime(9, 0)));
    // Purchases take their price from the column named here: Shake costs 20,00 from V35, not 25,00
    // from v50. The query is opened after the update so that it reads this value.
    exec(QStringLiteral("UPDATE CONFIG SET desconto = 'V35'"));
    DMQ->QrConfig.open();
    exec(QStringLiteral(
        "INSERT INTO Produtos (Cod_pro, codquorv, DESC_PRO, cod_tpr, estoque, V35, v50, Pontos) VALUES "
        "(1, '0101', 'Shake', 1, 10, 200000, 250000, 1.5), (2, '0202', 'Chá', 2, 0, 50000, 60000, 0.5)"));
}

void TestCompra::cleanup()
{
    // The windows go before the data they work on is closed; deleting a null pointer does nothing,
    // so a test may open one window or none.
    delete FrCompra;
    delete FrPedidos;
    closeData();
    platform::Clock::reset();
}

TFrCompra *TestCompra::abrirCompra()
{
    // The global owns this window until cleanup() deletes it; callers just borrow the pointer
    // returned.
    FrCompra = new TFrCompra;
    FrCompra->show();
    if (!QTest::qWaitForWindowActive(FrCompra))
        qWarning("the purchase window did not become active");
    return FrCompra;
}

void TestCompra::purchaseThroughTheForm()
{
    TFrCompra *f = abrirCompra();
    QVERIFY(f->BuHistorico->isHidden());
    digitar(f->EdNpedido, QStringLiteral("4711"));
    sair(f->EdNpedido);
    QVERIFY(f->BuConfCompra->isEnabled());
    QVERIFY(!f->BuExcluirCompra->isEnabled());
    f->MkData->setText(QStringLiteral("02/03/2012"));
    f->BuConfCompra->click();
    // The date is typed day first and stored as year-month-day, so 02/03/2012 must come back as 2
    // March. A mix-up would give 3 February.
    QCOMPARE(scalar(QStringLiteral("SELECT id_com || ' ' || npedido || ' ' || data FROM Compra")).toString(),
             QStringLiteral("1 4711 2012-03-02"));
    // Products can be entered only once the purchase itself is saved, as the lines need its id.
    QVERIFY(f->CbProduto->isEnabled());

    escolher(f->CbProduto, QStringLiteral("Shake"));
    QCOMPARE(f->EdQtd->text(), QStringLiteral("1"));
    QCOMPARE(f->EDValorCompra->text(), QStringLiteral("20,00"));
    f->EdQtd->setText(QStringLiteral("5"));
    f->BuIncluir->click();
    // Adding a line moves the stock at once: 10 + 5 = 15. The totals are 5 × 20,00 = 100,00 and 5
    // × 1,5 points = 7,50.
    QCOMPARE(estoque(1), 15);
    QCOMPARE(f->EdTotalCompra->text(), QStringLiteral("100,00"));
    QCOMPARE(f->EdTPontos->text(), QStringLiteral("7,50"));
    QCOMPARE(f->DBGrid1->model()->rowCount(), 1);

    // Loaded again: the line is changed after the question, then deleted by its stored quantity.
    digitar(f->EdNpedido, QStringLiteral("4711"));
    sair(f->EdNpedido);
    QVERIFY(f->BuExcluirCompra->isEnabled());
    m_dialogs->answerYes();
    f->BuConfCompra->click();
    QVERIFY(!f->BuExcluirCompra->isEnabled()); // confirmed again: not deletable from here
    escolher(f->CbProduto, QStringLiteral("Shake"));
    // Choosing a product that is already in the purchase loads its line, so the quantity is 5 and
    // not the 1 offered for a new one.
    QCOMPARE(f->EdQtd->text(), QStringLiteral("5"));
    QVERIFY(f->BuExcluir->isEnabled());
    f->EdQtd->setText(QStringLiteral("9")); // typed, never saved
    m_dialogs->answerYes();
    f->BuExcluir->click();
    // The deletion takes back the 5 that were stored: 15 - 5 = 10. Using the 9 in the field would
    // leave 6.
    QCOMPARE(estoque(1), 10);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM DCOMPRA")).toInt(), 0);
}

void TestCompra::aRefusedDateSavesNothing()
{
    TFrCompra *f = abrirCompra();
    digitar(f->EdNpedido, QStringLiteral("12"));
    sair(f->EdNpedido);
    // It has the right shape, but February has no day 31, so only a real date check refuses it.
    f->MkData->setText(QStringLiteral("31/02/2026"));
    f->BuConfCompra->click();
    QVERIFY(m_dialogs->saw(QStringLiteral("A data não é válida!")));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Compra")).toInt(), 0);
    QVERIFY(!f->CbProduto->isEnabled());
}

void TestCompra::plannerMessagesAndFiles()
{
    FrPedidos = new TFrPedidos;
    TFrPedidos *f = FrPedidos;
    f->show();
    f->RzBitBtn1->click();
    QCOMPARE(m_dialogs->calls().at(0).kind, QStringLiteral("warning"));
    QCOMPARE(m_dialogs->calls().at(0).title, QStringLiteral("Controle"));
    QCOMPARE(m_dialogs->calls().at(0).text, QStringLiteral("Nenhum pedido listado"));

    f->EdDias->clear();
    f->BuNovoClick();
    QCOMPARE(f->windowTitle(), QStringLiteral("Novo Pedido"));
    // With the number of days left blank, both products are still listed.
    QCOMPARE(f->CdPedido->rowCount(), 2);
    m_dialogs->clear();
    f->RzBitBtn1->click();
    QCOMPARE(m_dialogs->calls().at(0).title, QStringLiteral("Contole"));
    QCOMPARE(m_dialogs->calls().at(0).text, QStringLiteral("Não encontrou Produtos"));

    // A quantity typed in the grid, the "Pedidos" view, then the preview and the view again.
    const QModelIndex cell = f->DBGrid1->model()->index(1, f->CdPedido->fieldIndex(QStringLiteral("Pedindo")));
    QVERIFY(f->DBGrid1->model()->setData(cell, QStringLiteral("3")));
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("3"));
    f->CbListar->setCurrentIndex(1);
    // The second view hides products without a quantity: one of two remains, and the preview must
    // not undo that.
    QCOMPARE(f->DBGrid1->model()->rowCount(), 1);
    m_dialogs->clear();
    f->RzBitBtn1->click();
    QCOMPARE(m_dialogs->previews.size(), 1);
    QCOMPARE(f->DBGrid1->model()->rowCount(), 1);

    // Saved into a "Pedidos" folder made on the way, under today's name, and opened again.
    const QString pasta = m_fixture->folder.file(QStringLiteral("Pedidos/"));
    m_dialogs->clear();
    m_dialogs->answer(pasta + QStringLiteral("semana"));
    f->BuSalvar->click();
    // The dialog proposes a dated name; the user's "semana" replaces it and gets the .xml ending.
    QCOMPARE(m_dialogs->calls().at(0).text, pasta + QStringLiteral("Pedido_05_03_2012.xml"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Pedido: semana.xml"));
    // Well-formed XML without an order in it: the refusal has to come from the content, and the
    // order on screen must survive it.
    QVERIFY(writeFileBytes(pasta + QStringLiteral("ruim.xml"), "<PEDIDO/>"));
    m_dialogs->clear();
    m_dialogs->answer(pasta + QStringLiteral("ruim.xml"));
    f->RzBitBtn3->click();
    QVERIFY(m_dialogs->texts().last().startsWith(QStringLiteral("Não foi possível abrir o pedido \"")));
    QVERIFY(m_dialogs->texts().last().endsWith(QStringLiteral(". O pedido da tela não foi alterado.")));
    QCOMPARE(f->windowTitle(), QStringLiteral("Pedido: semana.xml"));
    // Starts an empty order, so the 3 found at the end can have come only from the file.
    f->BuNovoClick();
    m_dialogs->clear();
    m_dialogs->answer(pasta + QStringLiteral("semana.xml"));
    f->RzBitBtn3->click();
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("3"));
}

void TestCompra::printedOrder_data()
{
    QTest::addColumn<bool>("twoTypes");
    QTest::newRow("one type: no grand total") << false;
    QTest::newRow("two types: grand total") << true;
}

void TestCompra::printedOrder()
{
    QFETCH(bool, twoTypes);
    platform::MemTable t;
    // No window is needed: the table is prepared, filled for 30 days and given quantities
    // directly.
    pedidos::PrepararTabela(t);
    pedidos::NovoPedido(t, 30, QDate(2012, 3, 5));
    // Row 0 is Chá, of type "Nutrição Externa", so the rows follow the type's name rather than the
    // product code.
    t.setValue(0, QStringLiteral("Pedindo"), qlonglong(2));
    if (twoTypes)
        t.setValue(1, QStringLiteral("Pedindo"), qlonglong(4));
    const platform::ReportData dados = pedidos::DadosImpressao(t);
    const QString dump = platform::layoutReport(pedidos::LayoutPedido(dados), dados).dump();
    QVERIFY(dump.contains(QStringLiteral("Pedido")));
    QVERIFY(dump.contains(QStringLiteral("Nutrição Externa")));
    // Products with no quantity are not printed, so the second type appears only when row 1 is
    // ordered too. The grand total follows the same condition, since with one type it would repeat
    // that type's total.
    QCOMPARE(dump.contains(QStringLiteral("Nutrição Interna")), twoTypes);
    QCOMPARE(dump.contains(QStringLiteral("Total Geral")), twoTypes);
    QVERIFY(dump.contains(QStringLiteral("$1,00"))); // 2 × 0,5 points in the type's total
}

QTEST_MAIN(TestCompra)
#include "tst_compra.moc"
