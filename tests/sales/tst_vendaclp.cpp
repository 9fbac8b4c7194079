// The long-term sale, the plan sale and the deliveries window driven through their widgets: a
// refused delivery date saves nothing, the deliveries window opens the long-term sale on its sale
// and planned date, the plan prices and writes its months, the sale entry opens both forms, and
// the plan form's history picker fills the plan form.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnAuxVenda.h"
#include "sales/UnEntrega.h"
#include "sales/UnHistoricoVendas.h"
#include "sales/UnVendaCLP.h"
#include "sales/UnVendaGOLD.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using platform::exec;
using platform::scalar;

namespace {

int contar(const char *sql) { return scalar(QString::fromLatin1(sql)).toInt(); }
int estoque(int codPro)
{
    return scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = ?"), {codPro}).toInt();
}

// Picks a product the way a user does. The focus must already be on the box, and the Tab matters
// as much as the choice: leaving the box is what brings up the price or loads an existing line.
// Setting the index alone would not run that step.
void escolherProduto(TFrVendaCLP *f, const QString &descricao)
{
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    f->CbProduto->setCurrentIndex(f->CbProduto->findText(descricao));
    QTest::keyClick(f->CbProduto, Qt::Key_Tab);
}

// Fills in what the caller of a sale form normally supplies, the client, the origin and the sale
// date, before showing it. Origem 1 is also what the sale entry passes, while the deliveries
// window passes 2. The form stays reachable through its global pointer, and cleanup() deletes it
// there.
template <typename Form> Form *abrir(Form *f, const QString &cliente, const QString &data)
{
    f->Cliente = cliente;
    f->Origem = 1;
    f->MkData->setText(data);
    f->show();
    // A window that does not become active gives a warning and not a failure, so the test goes on;
    // its checks on QApplication::focusWidget() depend on an active window.
    if (!QTest::qWaitForWindowActive(f))
        qWarning("sale form not active");
    return f;
}

// The Delete key on the first row of the line grid, answered Yes; the boxes it showed.
QStringList apagarPrimeiraComDelete(TFrVendaCLP *f, platform::ScriptedDialogs &dialogs)
{
    dialogs.clear();
    dialogs.answerYes();
    f->DBGrid2->setFocus();
    f->DBGrid2->setCurrentIndex(f->DBGrid2->model()->index(0, 0));
    QTest::keyClick(f->DBGrid2, Qt::Key_Delete);
    return dialogs.texts();
}

// The deliveries window listed for `dia` over sale 7 of Maria, sold on 01/05/2026, with these
// lines of DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao).
TFrEntregarProduto *entregas(const char *linhas, const QDate &dia)
{
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (7, 1, 1, '2026-05-01')"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao) VALUES ")
         + QString::fromUtf8(linhas));
    auto *e = new TFrEntregarProduto;
    FrEntregarProduto = e;
    e->ListaCliente(dia);
    return e;
}

} // namespace

class TestVendaCLP : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entregaRecusadaNoOkNaoGrava();
    void modo2PelaJanelaDeEntregas();
    void linhaPrevistaComHoraPelaJanelaDeEntregas();
    void entregasMarcaELeDeNovo();
    void planoPrecificaPelosMesesDoOk();
    void planoComLinhaExistenteAvisa();
    void historicoDoPlanoPreencheOPlano();
    void entradaAbreOsFormularios();
};

void TestVendaCLP::init()
{
    openData();
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    exec(QStringLiteral(
        "INSERT INTO Cliente (cod_cli, nome, dataapre) VALUES (1, ' Maria ', '2026-05-10'), (2, 'João', NULL)"));
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Pontos, Venda, v25, estoque, cod_tpr) VALUES"
                        " (10, 'Shake', 1, 500000, 300000, 100, 2), (12, 'Plano', 1, 1300000, 900000, 100, 2)"));
    DMQ->QrConfig.save({{QStringLiteral("Usar_QC"), 1},
                        {QStringLiteral("DiasValidade_QC"), 75},
                        {QStringLiteral("desconto"), QStringLiteral("v25")}});
}

void TestVendaCLP::cleanup()
{
    delete FrVendaCLP;
    delete FrVendaGOLD;
    delete FrEntregarProduto;
    delete FrHistoricoVenda;
    delete FrAuxVenda;
    QVERIFY(!platform::Transaction::active());
    platform::Clock::reset();
    closeData();
}

void TestVendaCLP::entregaRecusadaNoOkNaoGrava()
{
    TFrVendaCLP *f = abrir(TFrVendaCLP::instance(), QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Venda Cliente Longo Prazo"));
    QVERIFY(!f->DtPrevisao->isEnabled() && !f->MeEntrega->isEnabled() && !f->CbProduto->isEnabled());
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    // Priced by type 2 and confirmed with it.
    f->DbCbTipoVenda->setCurrentIndex(f->DbCbTipoVenda->findData(2));
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(contar("SELECT count(*) FROM Venda WHERE cod_cli = 1 AND tipo = 2"), 1);
    QVERIFY(!f->DbCbTipoVenda->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f->DtPrevisao);
    QCOMPARE(f->DtPrevisao->date(), QDate(2026, 6, 1));

    // Planned on the sale date: the delivery box is filled.
    QTest::keyClick(f->DtPrevisao, Qt::Key_Return); // Tab steps through its day, month and year
    escolherProduto(f, QStringLiteral("Shake"));
    QCOMPARE(f->MeEntrega->text(), QStringLiteral("01/06/2026"));
    QCOMPARE(f->EDValorVenda->text(), QStringLiteral("30,00"));

    // A later planned date opens it blank; a refused date on "Ok" saves nothing and keeps the
    // focus on it, with the message once (the leave step said it).
    f->DtPrevisao->setFocus();
    f->DtPrevisao->setDate(QDate(2026, 7, 1));
    QTest::keyClick(f->DtPrevisao, Qt::Key_Return); // Tab steps through its day, month and year
    escolherProduto(f, QStringLiteral("Shake"));
    QVERIFY(f->MeEntrega->isBlank());
    digitar(f->MeEntrega, QStringLiteral("31022026"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("A data não é válida!")});
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    QCOMPARE(QApplication::focusWidget(), f->MeEntrega);

    // Cleared: saved undelivered, no stock move; the grid shows the planned date.
    m_dialogs->clear();
    f->MeEntrega->setDate(QDate());
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE DtPrevisao = '2026-07-01' AND DtEntrega IS NULL AND QTD = 1"),
             1);
    QCOMPARE(estoque(10), 100);
    QCOMPARE(f->DBGrid2->model()->rowCount(), 1);
    QCOMPARE(f->DBGrid2->model()->index(0, 2).data().toString(), QStringLiteral("01/07/2026"));
    QCOMPARE(f->DBGrid2->model()->index(0, 3).data().toString(), QString());
    QCOMPARE(QApplication::focusWidget(), f->DtPrevisao);

    // Loaded again and given a delivery date: "Confirma a alteração?", then the stock drops.
    QTest::keyClick(f->DtPrevisao, Qt::Key_Return); // Tab steps through its day, month and year
    escolherProduto(f, QStringLiteral("Shake"));
    digitar(f->MeEntrega, QStringLiteral("02072026"));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    QCOMPARE(estoque(10), 99);
    QCOMPARE(f->DBGrid2->model()->index(0, 3).data().toString(), QStringLiteral("02/07/2026"));

    // The Delete key on the delivered row gives it back.
    QCOMPARE(apagarPrimeiraComDelete(f, *m_dialogs), QStringList{QStringLiteral("Confirma a exclusão do registro?")});
    QCOMPARE(estoque(10), 100);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
}

void TestVendaCLP::modo2PelaJanelaDeEntregas()
{
    exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) VALUES"
                        " (1, 0, 200000, '2026-05-20', 0)"));
    TFrEntregarProduto *e = entregas("(7, 10, 2, 600000, 1000000, '2026-05-01', '2026-06-10')", QDate(2026, 6, 10));
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(e->DBGridClientes->model()->rowCount(), 1);
    QCOMPARE(e->DBGridClientes->model()->index(0, 1).data().toString(), QStringLiteral("Maria"));
    QVERIFY(e->BuAlterar->isEnabled() && e->BuAtualizar->isEnabled());

    m_dialogs->answerYes(); // the change of the line, not the opening
    whenOpen([this](QWidget *) {
        TFrVendaCLP *f = FrVendaCLP;
        QVERIFY(QTest::qWaitForWindowActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Venda Cliente Longo Prazo - Maria"));
        QCOMPARE(f->Origem, 2);
        QCOMPARE(f->CodVenda, QStringLiteral("7"));
        QCOMPARE(f->MkData->text(), QStringLiteral("01/05/2026"));
        QVERIFY(m_dialogs->calls().isEmpty());
        QCOMPARE(f->DtPrevisao->date(), QDate(2026, 6, 10));
        QVERIFY(!f->DtPrevisao->isEnabled() && !f->EdQtd->isEnabled() && !f->EdValorCobrado->isEnabled());
        QVERIFY(!f->BuConfVenda->isEnabled() && !f->BuExcluirVenda->isEnabled() && !f->DbCbTipoVenda->isEnabled());
        QVERIFY(f->CbProduto->isEnabled() && f->MeEntrega->isEnabled());
        QCOMPARE(f->DBGrid2->model()->rowCount(), 1);
        escolherProduto(f, QStringLiteral("Shake"));
        QCOMPARE(f->EdQtd->text(), QStringLiteral("2"));
        QVERIFY(f->MeEntrega->isBlank());
        digitar(f->MeEntrega, QStringLiteral("12062026"));
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    });
    e->BuAlterar->click();
    // No purchase credit on closing: the only box was the change's question.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    QCOMPARE(estoque(10), 98);
    QCOMPARE(scalar(QStringLiteral("SELECT DtEntrega FROM DVENDA")).toString(), QStringLiteral("2026-06-12"));
    // The lines are read again on return.
    QCOMPARE(e->DBGridProdutos->model()->index(0, 2).data().toString(), QStringLiteral("12/06/2026"));
}

void TestVendaCLP::linhaPrevistaComHoraPelaJanelaDeEntregas()
{
    // Converted data stores the planned date with a time of day; the deliveries list shows it on
    // its day, and the long-term sale finds, changes and deletes that very line.
    TFrEntregarProduto *e = entregas("(7, 10, 2, 600000, 1000000, '2026-05-01', '2026-06-01 00:00:00')",
                                     QDate(2026, 6, 1));
    QCOMPARE(e->DBGridClientes->model()->rowCount(), 1);

    whenOpen([this](QWidget *) {
        TFrVendaCLP *f = FrVendaCLP;
        QVERIFY(QTest::qWaitForWindowActive(f));
        QCOMPARE(f->DtPrevisao->date(), QDate(2026, 6, 1));
        // Loaded, not started as a new line of 1.
        escolherProduto(f, QStringLiteral("Shake"));
        QCOMPARE(f->EdQtd->text(), QStringLiteral("2"));
        QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("100,00"));
        QVERIFY(f->BuExcluir->isEnabled());
        // "Ok" changes it in place: one line, its stored planned date kept, the stock lowered once.
        digitar(f->MeEntrega, QStringLiteral("02062026"));
        m_dialogs->answerYes();
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
        QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT DtPrevisao || '|' || DtEntrega || '|' || QTD FROM DVENDA")).toString(),
                 QStringLiteral("2026-06-01 00:00:00|2026-06-02|2"));
        QCOMPARE(estoque(10), 98);
        // The Delete key removes it and gives its quantity back.
        QCOMPARE(apagarPrimeiraComDelete(f, *m_dialogs),
                 QStringList{QStringLiteral("Confirma a exclusão do registro?")});
        QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
        QCOMPARE(estoque(10), 100);

        // Two stored lines of the product on one day: the first by stored text is loaded and
        // deleted, and the user is told each time.
        exec(
            QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao) VALUES"
                           " (7, 10, 3, '2026-05-01', '2026-06-01 00:00:00'), (7, 10, 4, '2026-05-01', '2026-06-01')"));
        f->AtualizaGrid();
        m_dialogs->clear();
        f->CbProduto->setFocus();
        escolherProduto(f, QStringLiteral("Shake"));
        QCOMPARE(f->EdQtd->text(), QStringLiteral("4"));
        m_dialogs->answerYes();
        QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
        const QString aviso = QStringLiteral("Este produto tem 2 linhas nesta venda para entregar em 01/06/2026; ");
        QCOMPARE(m_dialogs->texts(), (QStringList{aviso + QStringLiteral("só a primeira é usada aqui."),
                                                  QStringLiteral("Confirma a exclusão do registro?"),
                                                  aviso + QStringLiteral("só a primeira foi excluída.")}));
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(DtPrevisao || '|' || QTD) FROM DVENDA")).toString(),
                 QStringLiteral("2026-06-01 00:00:00|3"));
        // The Delete key on either row of the day deletes the first and says so (leaving the
        // product list for the grid loaded the line and told it first).
        exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtVenda, DtPrevisao) VALUES"
                            " (7, 10, 5, '2026-05-01', '2026-06-01 09:00:00')"));
        f->AtualizaGrid();
        QCOMPARE(apagarPrimeiraComDelete(f, *m_dialogs),
                 (QStringList{aviso + QStringLiteral("só a primeira é usada aqui."),
                              QStringLiteral("Confirma a exclusão do registro?"),
                              aviso + QStringLiteral("só a primeira foi excluída.")}));
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(DtPrevisao || '|' || QTD) FROM DVENDA")).toString(),
                 QStringLiteral("2026-06-01 09:00:00|5"));
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    });
    e->BuAlterar->click();
    QCOMPARE(estoque(10), 100);
}

void TestVendaCLP::entregasMarcaELeDeNovo()
{
    TFrEntregarProduto *e = entregas("(7, 10, 2, NULL, NULL, '2026-05-01', '2026-06-10'),"
                                     " (7, 12, 3, NULL, NULL, '2026-05-01', '2026-06-10')",
                                     QDate(2026, 6, 10));
    QCOMPARE(e->windowTitle(), QStringLiteral("Entrega de Produto"));
    QCOMPARE(e->MkData->text(), QStringLiteral("01/06/2026"));
    QCOMPARE(e->DBGridProdutos->model()->rowCount(), 2);

    // Blank, then impossible dates: a message each, nothing changed.
    e->MkData->setDate(QDate());
    e->BuAtualizar->click();
    for (const char *texto : {"31022026", "12132026"}) {
        e->MkData->setText(QString::fromLatin1(texto));
        e->BuAtualizar->click();
    }
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("Informe a Data"), QStringLiteral("A data não é válida!"),
                                              QStringLiteral("A data não é válida!")}));
    // No to the question changes nothing either.
    m_dialogs->clear();
    e->MkData->setText(QStringLiteral("05062026"));
    m_dialogs->answerNo();
    e->BuAtualizar->click();
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE DtEntrega IS NOT NULL"), 0);
    m_dialogs->answerYes();
    e->BuAtualizar->click();
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE DtEntrega = '2026-06-05'"), 2);
    QCOMPARE(estoque(10) + estoque(12), 195);
    QCOMPARE(e->DBGridProdutos->model()->index(0, 2).data().toString(), QStringLiteral("05/06/2026"));
    // The list keeps the sale until it is built again; marking again lowers nothing.
    QCOMPARE(e->DBGridClientes->model()->rowCount(), 1);
    m_dialogs->answerYes();
    e->BuAtualizar->click();
    QCOMPARE(estoque(10) + estoque(12), 195);

    // The lines deleted meanwhile: read again, "Não Encontrou!" and the buttons off; built again,
    // the list is empty.
    exec(QStringLiteral("DELETE FROM DVENDA"));
    m_dialogs->clear();
    e->ListaProdutos();
    QVERIFY(!e->BuAtualizar->isEnabled() && !e->BuAlterar->isEnabled());
    e->ListaCliente(QDate(2026, 6, 10));
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("Não Encontrou!"), QStringLiteral("Não Encontrou!")}));
    QCOMPARE(e->DBGridClientes->model()->rowCount(), 0);
}

// Follows the price of a plan as the number of months changes, then the lines that "Ok" writes.
// The start on 31 January is chosen for the short months that follow.
void TestVendaCLP::planoPrecificaPelosMesesDoOk()
{
    TFrVendaGOLD *f = abrir(TFrVendaGOLD::instance(), QStringLiteral("1"), QStringLiteral("31/01/2026"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Venda Cliente GOLD"));
    // These pointers stay null on the plan form, so code that handles both forms has to test them
    // before use. The search by name confirms that no such widget was built under another pointer.
    QVERIFY(!f->MeEntrega && !f->BuExcluir && !f->LbQuorvaCash);
    QVERIFY(!f->findChild<QWidget *>(QStringLiteral("MeEntrega")));
    QCOMPARE(f->RzPageControl1->count(), 3);
    QCOMPARE(f->NeMeses->value(), 1);
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->DtPrevisao);
    QTest::keyClick(f->DtPrevisao, Qt::Key_Return); // Tab steps through its day, month and year
    escolherProduto(f, QStringLiteral("Plano"));
    QCOMPARE(f->EDValorVenda->text(), QStringLiteral("130,00"));

    // Then the months box: 13 prices the line again, in view, on leaving it.
    QCOMPARE(QApplication::focusWidget(), f->NeMeses);
    f->NeMeses->setValue(13);
    QTest::keyClick(f->NeMeses, Qt::Key_Tab);
    // Past twelve months the checked prices fit twelve payments of 130,00 spread over the whole
    // plan: 1.560,00 / 13 = 120,00 here, and 1.560,00 / 15 = 104,00 below.
    QCOMPARE(f->EDValorVenda->text(), QStringLiteral("120,00"));
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("120,00"));

    // "Ok" with another count than the one priced (no leave step ran): priced, nothing written,
    // the focus on "Cobrado"; the next "Ok" writes the 15 months.
    f->NeMeses->setValue(15);
    f->CbEntregue->setChecked(true);
    // click() leaves the focus where it is, unlike a mouse click, and so reaches "Ok" with a count
    // that has not been priced yet. The user must see the new price before anything is saved,
    // hence two presses.
    f->BuIncluir->click();
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    QCOMPARE(f->EDValorVenda->text(), QStringLiteral("104,00"));
    QCOMPARE(QApplication::focusWidget(), f->EdValorCobrado);
    f->BuIncluir->click();
    QVERIFY(m_dialogs->calls().isEmpty());
    // The price is spread over the months but the cost is not: every line keeps the full 900000.
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE Venda = 1040000 AND Custo = 900000"), 15);
    // The delivered box applies to one of the fifteen lines, so the stock drops by 1 and not by
    // 15.
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE DtEntrega IS NOT NULL"), 1);
    QCOMPARE(estoque(12), 99);
    // Each month is counted from the one before, so the day cut to 28 in February stays: 31/01,
    // 28/02, 28/03 and so on up to 28/03/2027, fourteen steps later. Counting from 31 January each
    // time would end on 31/03/2027. The dates are ISO text, so min and max follow the calendar.
    QCOMPARE(scalar(QStringLiteral("SELECT min(DtPrevisao) || ' ' || max(DtPrevisao) FROM DVENDA")).toString(),
             QStringLiteral("2026-01-31 2027-03-28"));
    // Oldest first; one monthly row per month; the total of every month.
    QCOMPARE(f->DBGrid2->model()->index(0, 2).data().toString(), QStringLiteral("31/01/2026"));
    QCOMPARE(f->DBGrid2->model()->index(1, 2).data().toString(), QStringLiteral("28/02/2026"));
    QCOMPARE(f->RzDBGrid1->model()->rowCount(), 15);
    QCOMPARE(f->RzDBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("104,00"));
    // 15 x 104,00 = 1.560,00, the same as twelve months at 130,00.
    QCOMPARE(f->EdTotalVenda->text(), QStringLiteral("1.560,00"));
    QCOMPARE(QApplication::focusWidget(), f->NeMeses);
}

// Covers the two ways a plan can meet a line already in the sale: on its first date, where the
// form refuses as soon as the product is chosen, and on a later month, where only saving finds it.
void TestVendaCLP::planoComLinhaExistenteAvisa()
{
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (7, 1, 1, '2026-06-01')"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao) VALUES"
                        " (7, 12, 1, 900000, 1300000, '2026-06-01', '2026-07-01')"));
    TFrVendaGOLD *f = abrir(TFrVendaGOLD::instance(), QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    // The client already has a sale on 1 June, so confirming asks about changing it; the Yes has
    // to be waiting.
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    m_dialogs->clear();
    // The planned date and product now match the stored line. The plan form shows it but turns
    // "Ok" off, where the long-term form would let it be changed.
    f->DtPrevisao->setDate(QDate(2026, 7, 1));
    QTest::keyClick(f->DtPrevisao, Qt::Key_Return); // Tab steps through its day, month and year
    escolherProduto(f, QStringLiteral("Plano"));
    QCOMPARE(m_dialogs->texts(),
             QStringList{QStringLiteral("Você não pode alterar, \nexclua toda a venda e cadastre de novo.")});
    QCOMPARE(m_dialogs->calls()[0].kind, QStringLiteral("warning"));
    QVERIFY(!f->BuIncluir->isEnabled());
    QCOMPARE(f->EdQtd->text(), QStringLiteral("1"));
    // A plan whose later month meets the line: the data function's message, nothing written.
    m_dialogs->clear();
    f->DtPrevisao->setFocus();
    f->DtPrevisao->setDate(QDate(2026, 6, 1));
    QTest::keyClick(f->DtPrevisao, Qt::Key_Return); // Tab steps through its day, month and year
    escolherProduto(f, QStringLiteral("Plano"));
    // Three months from 1 June fall on 1 June, 1 July and 1 August, and the second meets the
    // stored line. The count of 1 below shows that the free month of June was not written either.
    f->NeMeses->setValue(3);
    // Leaving the box prices the three months, so the next "Ok" goes on to save and does not stop
    // to show a new price.
    QTest::keyClick(f->NeMeses, Qt::Key_Tab);
    f->BuIncluir->click();
    QCOMPARE(m_dialogs->texts(),
             QStringList{QStringLiteral("Já existe uma linha deste produto para 01/07/2026. Nenhum mês foi gravado.")});
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 1);
}

void TestVendaCLP::historicoDoPlanoPreencheOPlano()
{
    exec(QStringLiteral(
        "INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (1, 1, 1, '2026-05-02'), (2, 1, 1, '2026-05-20')"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtPrevisao) VALUES (1, 10, 2, '2026-05-02'),"
                        " (2, 10, 1, '2026-05-20')"));
    TFrVendaGOLD *f = abrir(TFrVendaGOLD::instance(), QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QVERIFY(f->BuHistorico->isVisible());
    whenOpen([](QWidget *) {
        TFrHistoricoVenda *h = FrHistoricoVenda;
        QCOMPARE(h->DBGrid1->model()->rowCount(), 2);
        h->DBGrid1->setCurrentIndex(h->DBGrid1->model()->index(1, 0));
        QTest::mouseClick(h->BuOk, Qt::LeftButton);
    });
    QTest::mouseClick(f->BuHistorico, Qt::LeftButton);
    QCOMPARE(f->MkData->text(), QStringLiteral("02/05/2026"));
    QVERIFY(!FrVendaCLP);
    QCOMPARE(f->focusWidget(), f->MkData);
}

void TestVendaCLP::entradaAbreOsFormularios()
{
    TFrAuxVenda *a = TFrAuxVenda::instance();
    a->show();
    if (!QTest::qWaitForWindowActive(a))
        qWarning("sale entry not active");
    // No client code has been entered yet, so each button gives its message and opens nothing.
    QTest::mouseClick(a->BuVendaCLP, Qt::LeftButton);
    QTest::mouseClick(a->BuVendaGOLD, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("Informe o Código do Cliente"),
                                              QStringLiteral("Informe o Código do Cliente")}));
    digitar(a->EdCod, QStringLiteral("1"));
    // Leaving the code box is what looks the client up; the titles and the date checked below
    // depend on it.
    sair(a->EdCod);
    whenOpen([](QWidget *w) {
        QCOMPARE(w, FrVendaCLP);
        QCOMPARE(FrVendaCLP->windowTitle(), QStringLiteral("Venda Cliente Longo Prazo - Maria"));
        QCOMPARE(FrVendaCLP->MkData->text(), QStringLiteral("10/05/2026"));
        QCOMPARE(FrVendaCLP->Cliente, QStringLiteral("1"));
        QCOMPARE(FrVendaCLP->Origem, 1);
        // Closing the form here lets the click that opened it return. The plan form is then given
        // a callback of its own before its button is pressed.
        FrVendaCLP->reject();
    });
    QTest::mouseClick(a->BuVendaCLP, Qt::LeftButton);
    whenOpen([](QWidget *w) {
        QCOMPARE(w, FrVendaGOLD);
        QCOMPARE(FrVendaGOLD->windowTitle(), QStringLiteral("Venda Cliente GOLD - Maria"));
        QCOMPARE(FrVendaGOLD->MkData->text(), QStringLiteral("10/05/2026"));
        QCOMPARE(FrVendaGOLD->Origem, 1);
        FrVendaGOLD->reject();
    });
    QTest::mouseClick(a->BuVendaGOLD, Qt::LeftButton);
    // The sale entry stays open behind the forms it launches.
    QVERIFY(a->isVisible());
}

// These tests need real widgets, focus and key events, hence the full application and not the
// version without a GUI.
QTEST_MAIN(TestVendaCLP)
#include "tst_vendaclp.moc"
