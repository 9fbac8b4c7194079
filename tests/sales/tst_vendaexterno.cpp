// The sale entry and the ordinary sale driven through their widgets: the date's leave loads the
// sale, the product's prices the line, the quantity's offers the credit, "Ok" saves, closing
// creates the purchase credit once.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnAuxVenda.h"
#include "sales/UnHistoricoVendas.h"
#include "sales/UnVendaExterno.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using platform::Currency;
using platform::exec;
using platform::scalar;

namespace {

int contar(const char *sql) { return scalar(QString::fromLatin1(sql)).toInt(); }

void escolherProduto(TFrVendaExterno *f, const QString &descricao)
{
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    f->CbProduto->setCurrentIndex(f->CbProduto->findText(descricao));
    QTest::keyClick(f->CbProduto, Qt::Key_Tab);
}

} // namespace

class TestVendaExterno : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dataCarregaAVendaDoDia();
    void dataInvalidaNaoCarrega();
    void linhaNovaComCreditoDoComecoAoFim();
    void falhaAoSalvarGuardaOCredito();
    void fechamentoCriaOCreditoUmaVez();
    void excluirVendaDesligaDepoisDeConfirmar();
    void historicoPoeADataEscolhida();
    void entradaDaVenda();
    void camposNaoMudamDeLugarSemCredito();
    void camposSoDeMostrarForaDoTab();
    void qtdECobradoAbremComOProduto_data();
    void qtdECobradoAbremComOProduto();
    void produtoEscolhidoComAsSetasAbreAQtd();

private:
    TFrVendaExterno *abrir(const QString &cliente, const QString &data);
};

void TestVendaExterno::init()
{
    openData();
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, dataapre, indicadapor) VALUES"
                        " (1, ' Maria ', '2026-05-10', ' Ana '), (2, 'João', NULL, NULL)"));
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Pontos, Venda, v25, estoque, cod_tpr) VALUES"
                        " (10, 'Shake', 1, 500000, 300000, 100, 2), (11, 'Chá', 2, 123460, 80000, 100, 1)"));
    DMQ->QrConfig.save({{QStringLiteral("Usar_QC"), 1},
                        {QStringLiteral("DiasValidade_QC"), 75},
                        {QStringLiteral("desconto"), QStringLiteral("v25")}});
}

void TestVendaExterno::cleanup()
{
    delete FrVendaExterno;
    delete FrAuxVenda;
    QVERIFY(!platform::Transaction::active());
    platform::Clock::reset();
    closeData();
}

TFrVendaExterno *TestVendaExterno::abrir(const QString &cliente, const QString &data)
{
    TFrVendaExterno *f = TFrVendaExterno::instance();
    f->Cliente = cliente;
    f->MkData->setText(data);
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("sale form not active");
    return f;
}

void TestVendaExterno::dataCarregaAVendaDoDia()
{
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (7, 1, 1, '2026-06-01')"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao, DtEntrega) VALUES"
                        " (7, 10, 2, 600000, 1000000, '2026-06-01', '2026-06-01', '2026-06-01')"));
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QCOMPARE(QApplication::focusWidget(), f->MkData);
    QVERIFY(!f->BuConfVenda->isEnabled() && !f->CbProduto->isEnabled() && !f->BuExcluirVenda->isEnabled());
    // One date that is the one in the field: the history button is left as it was.
    QCOMPARE(f->historico().size(), 1);

    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QCOMPARE(f->CodVenda, QStringLiteral("7"));
    QVERIFY(f->BuConfVenda->isEnabled() && f->BuExcluirVenda->isEnabled());
    QCOMPARE(f->DBGrid1->model()->rowCount(), 1);
    QCOMPARE(f->DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("Shake"));
    QCOMPARE(f->DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("100,00"));
    QCOMPARE(f->EdTotalVenda->text(), QStringLiteral("100,00"));
    QCOMPARE(f->EdTotal->text(), QStringLiteral("40,00"));
    QCOMPARE(f->EdTPontos->text(), QStringLiteral("2,00"));

    // Another date: no sale, a new header proposed in memory only.
    digitar(f->MkData, QStringLiteral("02062026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QCOMPARE(f->CodVenda, QStringLiteral("8"));
    QVERIFY(!f->BuExcluirVenda->isEnabled());
    QCOMPARE(f->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(contar("SELECT count(*) FROM Venda"), 1);
}

void TestVendaExterno::dataInvalidaNaoCarrega()
{
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("31/02/2026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Data inválida!")});
    QVERIFY(!f->BuConfVenda->isEnabled());
    QVERIFY(f->CodVenda.isEmpty());
}

void TestVendaExterno::linhaNovaComCreditoDoComecoAoFim()
{
    exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) VALUES"
                        " (1, 0, 200000, '2026-05-20', 0)"));
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QVERIFY(f->LbQuorvaCash->isVisible() && f->EdQuorvaCash->isVisible());
    QCOMPARE(f->EdQuorvaCash->text(), QStringLiteral("20"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    QCOMPARE(contar("SELECT count(*) FROM Venda WHERE cod_cli = 1 AND data = '2026-06-01' AND tipo = 1"), 1);
    QCOMPARE(f->novaVenda(), std::optional<int>(1));
    QVERIFY(!f->BuConfVenda->isEnabled());

    // The product prices the line: cost, rounded value, profit, charged, quantity 1.
    escolherProduto(f, QStringLiteral("Chá"));
    QCOMPARE(f->EDValorCompra->text(), QStringLiteral("8,00"));
    QCOMPARE(f->EDValorVenda->text(), QStringLiteral("12,35"));
    QCOMPARE(f->EdLucro->text(), QStringLiteral("4,35"));
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("12,35"));
    QCOMPARE(f->EdQtd->text(), QStringLiteral("1"));
    QVERIFY(f->BuIncluir->isEnabled() && !f->BuExcluir->isEnabled());

    // The quantity's leave charges q × value and offers the credit: 24,70 less the 20,00.
    m_dialogs->answerYes();
    digitar(f->EdQtd, QStringLiteral("2"));
    QTest::keyClick(f->EdQtd, Qt::Key_Tab);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma usar QuorvaCash?")});
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("4,70"));
    QCOMPARE(f->creditoUsado(), Currency::fromUnits(20));

    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT Venda FROM DVENDA WHERE COD_PRO = 11")).toLongLong(), 47000);
    QCOMPARE(scalar(QStringLiteral("SELECT QC_VEN FROM DVENDA WHERE COD_PRO = 11")).toLongLong(), 200000);
    QCOMPARE(scalar(QStringLiteral("SELECT Custo FROM DVENDA WHERE COD_PRO = 11")).toLongLong(), 160000);
    QCOMPARE(scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = 11")).toInt(), 98);
    QCOMPARE(scalar(QStringLiteral("SELECT valorUsado_qc FROM QuorvaCash")).toLongLong(), 200000);
    QVERIFY(!f->EdQuorvaCash->isVisible() && !f->LbQuorvaCash->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    QCOMPARE(f->DBGrid1->model()->rowCount(), 1);
    QCOMPARE(f->EdTotalVenda->text(), QStringLiteral("4,70"));

    // Loading the saved line and changing its quantity: charged again less the credit it spent.
    m_dialogs->clear();
    escolherProduto(f, QStringLiteral("Chá"));
    QCOMPARE(f->EdQtd->text(), QStringLiteral("2"));
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("4,70"));
    QVERIFY(f->BuExcluir->isEnabled());
    digitar(f->EdQtd, QStringLiteral("3"));
    QTest::keyClick(f->EdQtd, Qt::Key_Tab);
    QVERIFY(m_dialogs->calls().isEmpty()); // no credit offered on a saved line
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("17,05"));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    QCOMPARE(scalar(QStringLiteral("SELECT QTD FROM DVENDA WHERE COD_PRO = 11")).toInt(), 3);
    QCOMPARE(scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = 11")).toInt(), 97);

    // "Excluir" gives the stored quantity back whatever is typed.
    m_dialogs->clear();
    escolherProduto(f, QStringLiteral("Chá"));
    digitar(f->EdQtd, QStringLiteral("9"));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT estoque FROM Produtos WHERE Cod_pro = 11")).toInt(), 100);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
}

// A line whose save fails spends no credit and leaves no discounted charge behind: the line is
// abandoned, so "Ok" cannot save the reduced amount without the credit that paid for it.
void TestVendaExterno::falhaAoSalvarGuardaOCredito()
{
    exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) VALUES"
                        " (1, 0, 200000, '2026-05-20', 0)"));
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    escolherProduto(f, QStringLiteral("Chá"));
    m_dialogs->answerYes();
    digitar(f->EdQtd, QStringLiteral("2"));
    QTest::keyClick(f->EdQtd, Qt::Key_Tab);
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("4,70"));
    QCOMPARE(f->creditoUsado(), Currency::fromUnits(20));

    exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON DVENDA BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    m_dialogs->clear();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls()[0].kind, QStringLiteral("error"));
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT valorUsado_qc FROM QuorvaCash")).toLongLong(), 0);
    QCOMPARE(contar("SELECT estoque FROM Produtos WHERE Cod_pro = 11"), 100);
    QCOMPARE(f->EdQuorvaCash->text(), QStringLiteral("20"));
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    QVERIFY(f->EdValorCobrado->text().isEmpty());
    QCOMPARE(f->creditoUsado(), Currency());
    QVERIFY(!f->BuIncluir->isEnabled());

    // Pressed again once the fault is gone: nothing is saved from the abandoned line.
    exec(QStringLiteral("DROP TRIGGER falha"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);

    // Started again, the line is charged in full until the credit is accepted once more.
    m_dialogs->clear();
    escolherProduto(f, QStringLiteral("Chá"));
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("12,35"));
    m_dialogs->answerYes();
    digitar(f->EdQtd, QStringLiteral("2"));
    QTest::keyClick(f->EdQtd, Qt::Key_Tab);
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("4,70"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT Venda FROM DVENDA WHERE COD_PRO = 11")).toLongLong(), 47000);
    QCOMPARE(scalar(QStringLiteral("SELECT QC_VEN FROM DVENDA WHERE COD_PRO = 11")).toLongLong(), 200000);
    QCOMPARE(scalar(QStringLiteral("SELECT valorUsado_qc FROM QuorvaCash")).toLongLong(), 200000);
}

void TestVendaExterno::fechamentoCriaOCreditoUmaVez()
{
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    escolherProduto(f, QStringLiteral("Shake"));
    digitar(f->EdQtd, QStringLiteral("3"));
    QTest::keyClick(f->EdQtd, Qt::Key_Tab);
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("150,00"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    m_dialogs->clear();
    m_dialogs->answer(QStringLiteral("10"));
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(m_dialogs->calls().size(), 1);
    QCOMPARE(m_dialogs->calls()[0].kind, QStringLiteral("input"));
    QCOMPARE(m_dialogs->calls()[0].text, QStringLiteral("Valor: Venda: 01/06/2026?"));
    QCOMPARE(m_dialogs->calls()[0].extra, QStringLiteral("10"));
    QCOMPARE(contar("SELECT count(*) FROM QuorvaCash WHERE cod_cli = 1 AND valor_qc = 100000"), 1);

    // Shown again, the same sale loaded and closed: nothing more.
    m_dialogs->clear();
    abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(contar("SELECT count(*) FROM QuorvaCash"), 1);
}

void TestVendaExterno::excluirVendaDesligaDepoisDeConfirmar()
{
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (7, 1, 1, '2026-06-01')"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtPrevisao, DtEntrega) VALUES"
                        " (7, 10, 2, '2026-06-01', '2026-06-01'), (7, 11, 4, '2026-06-01', '2026-06-01')"));
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    QVERIFY(!f->BuExcluirVenda->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);

    // Back on the date: the sale can be deleted, with the stock of both lines given back.
    f->MkData->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QVERIFY(f->BuExcluirVenda->isEnabled());
    m_dialogs->clear();
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluirVenda, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a exclusão do registro?")});
    QCOMPARE(contar("SELECT count(*) FROM Venda"), 0);
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    QCOMPARE(contar("SELECT estoque FROM Produtos WHERE Cod_pro = 10"), 102);
    QCOMPARE(contar("SELECT estoque FROM Produtos WHERE Cod_pro = 11"), 104);
    QCOMPARE(QApplication::focusWidget(), f->MkData);
}

void TestVendaExterno::historicoPoeADataEscolhida()
{
    TFrVendaExterno *f = abrir(QStringLiteral("2"), QStringLiteral("01/06/2026"));
    QVERIFY(!f->BuHistorico->isVisible()); // no sales: hidden
    f->reject();
    exec(QStringLiteral(
        "INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (1, 1, 1, '2026-05-02'), (2, 1, 1, '2026-05-20')"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, DtPrevisao, DtEntrega) VALUES"
                        " (1, 10, 2, '2026-05-02', '2026-05-02'), (2, 10, 1, '2026-05-20', '2026-05-20'),"
                        " (2, 11, 4, '2026-05-20', '2026-05-20')"));
    abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QVERIFY(f->BuHistorico->isVisible());
    whenOpen([](QWidget *) {
        TFrHistoricoVenda *h = FrHistoricoVenda;
        QCOMPARE(h->DBGrid1->model()->rowCount(), 2);
        QCOMPARE(h->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("20/05/2026"));
        QCOMPARE(h->DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("5"));
        h->DBGrid1->setCurrentIndex(h->DBGrid1->model()->index(1, 0));
        QTest::mouseClick(h->BuOk, Qt::LeftButton);
    });
    QTest::mouseClick(f->BuHistorico, Qt::LeftButton);
    QCOMPARE(f->MkData->text(), QStringLiteral("02/05/2026"));
    QCOMPARE(f->focusWidget(), f->MkData); // the form's focus; the window system gives it back the activation
    f->MkDataExit();
    QCOMPARE(f->CodVenda, QStringLiteral("1"));
    delete FrHistoricoVenda;
}

void TestVendaExterno::entradaDaVenda()
{
    TFrAuxVenda *a = TFrAuxVenda::instance();
    a->show();
    if (!QTest::qWaitForWindowActive(a))
        qWarning("sale entry not active");
    QCOMPARE(QApplication::focusWidget(), a->EdCod);
    QVERIFY(a->BuVendaCLP->isEnabled() && a->BuVendaGOLD->isEnabled());

    QTest::mouseClick(a->BuVendaNormal, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Informe o Código do Cliente")});
    QCOMPARE(m_dialogs->calls()[0].kind, QStringLiteral("warning"));

    m_dialogs->clear();
    digitar(a->EdCod, QStringLiteral("99"));
    sair(a->EdCod);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não encontrou Cliente")});
    QCOMPARE(QApplication::focusWidget(), a->EdCod);
    QVERIFY(a->EdCod->text().isEmpty());

    // Presented 22 days ago: the sale form opens on the presentation date.
    digitar(a->EdCod, QStringLiteral("1"));
    sair(a->EdCod);
    QCOMPARE(a->EdNome->text(), QStringLiteral("Maria"));
    QCOMPARE(a->EdIndicacao->text(), QStringLiteral("Ana"));
    QCOMPARE(a->DtAp->text(), QStringLiteral("10/05/2026"));
    whenOpen([](QWidget *) {
        QCOMPARE(FrVendaExterno->windowTitle(), QStringLiteral("Venda para Maria"));
        QCOMPARE(FrVendaExterno->MkData->text(), QStringLiteral("10/05/2026"));
        QCOMPARE(FrVendaExterno->Cliente, QStringLiteral("1"));
        FrVendaExterno->reject();
    });
    QTest::mouseClick(a->BuVendaNormal, Qt::LeftButton);
    QVERIFY(a->isVisible());
}

// The credit box hides for a customer without credit; the line's fields stay where they were.
void TestVendaExterno::camposNaoMudamDeLugarSemCredito()
{
    exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) VALUES"
                        " (1, 0, 200000, '2026-05-20', 0)"));
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QVERIFY(f->EdQuorvaCash->isVisible());
    const auto lugares = [f] {
        QList<QRect> r;
        for (QWidget *w : {static_cast<QWidget *>(f->CbProduto), static_cast<QWidget *>(f->EdQtd),
                           static_cast<QWidget *>(f->EDValorCompra), static_cast<QWidget *>(f->EDValorVenda),
                           static_cast<QWidget *>(f->EdLucro), static_cast<QWidget *>(f->EdValorCobrado)})
            r << w->geometry();
        return r;
    };
    const QList<QRect> comCredito = lugares();
    f->reject();
    abrir(QStringLiteral("2"), QStringLiteral("01/06/2026"));
    QVERIFY(!f->EdQuorvaCash->isVisible());
    QCOMPARE(lugares(), comCredito);
}

// The sale's totals only show values: Tab passes them by, and they look read-only.
void TestVendaExterno::camposSoDeMostrarForaDoTab()
{
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    for (QLineEdit *e : {f->EdTotal, f->EdTPontos, f->EdTotalVenda}) {
        QVERIFY(e->isReadOnly());
        QCOMPARE(e->focusPolicy(), Qt::NoFocus);
        QCOMPARE(e->palette().color(QPalette::Base), e->palette().color(QPalette::Window));
    }
    TFrAuxVenda *a = TFrAuxVenda::instance();
    a->show();
    QVERIFY(QTest::qWaitForWindowActive(a));
    for (QLineEdit *e : {static_cast<QLineEdit *>(a->DtAp), a->EdIndicacao, a->EdNome})
        QCOMPARE(e->focusPolicy(), Qt::NoFocus);
}

namespace {

// Whether "Qtd" and "Cobrado" are open: both fields and their labels alike, else nothing.
std::optional<bool> aberta(TFrVendaExterno *f)
{
    QList<QWidget *> ws{f->EdQtd, f->EdValorCobrado};
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->buddy() == f->EdQtd || l->buddy() == f->EdValorCobrado)
            ws << l;
    if (ws.size() != 4)
        return std::nullopt;
    for (QWidget *w : ws)
        if (w->isEnabled() != f->EdQtd->isEnabled())
            return std::nullopt;
    return f->EdQtd->isEnabled();
}

const std::optional<bool> kAberta(true);
const std::optional<bool> kFechada(false);

} // namespace

// "Qtd" and "Cobrado" look disabled until a product is chosen; Enter and Tab from the chosen
// product land on the quantity all the same, also when the list still shows the product of the
// line just written (no new choice, so only leaving the list opens the quantity). After a line is
// written, cleared or deleted they are shut again.
void TestVendaExterno::qtdECobradoAbremComOProduto_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("depois"); // how the line ends: "Ok", "Cancelar" or "Excluir"
    QTest::newRow("Enter, Ok") << int(Qt::Key_Return) << "Ok";
    QTest::newRow("Tab, Cancelar") << int(Qt::Key_Tab) << "Cancelar";
    QTest::newRow("Enter, Excluir") << int(Qt::Key_Return) << "Excluir";
    QTest::newRow("Tab, Ok") << int(Qt::Key_Tab) << "Ok";
}

void TestVendaExterno::qtdECobradoAbremComOProduto()
{
    QFETCH(int, tecla);
    QFETCH(QString, depois);
    const auto tecle = [tecla] { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla)); };
    exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (7, 1, 1, '2026-06-01')"));
    exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtVenda, DtPrevisao, DtEntrega) VALUES"
                        " (7, 10, 2, 600000, 1000000, '2026-06-01', '2026-06-01', '2026-06-01')"));
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QCOMPARE(aberta(f), kFechada);
    tecle();
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    QCOMPARE(aberta(f), kFechada); // line entry open, no product yet

    // Without a product the move passes the shut fields by.
    tecle();
    QCOMPARE(QApplication::focusWidget(), f->BuCancelar);
    QTest::mouseClick(f->BuCancelar, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);

    // The product chosen without a choice signal (as the list shows it): leaving opens the line.
    f->CbProduto->setCurrentIndex(f->CbProduto->findText(QStringLiteral("Shake")));
    QCOMPARE(aberta(f), kFechada);
    tecle();
    QCOMPARE(QApplication::focusWidget(), f->EdQtd);
    QCOMPARE(aberta(f), kAberta);
    QCOMPARE(f->EdQtd->text(), QStringLiteral("2"));
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("100,00"));
    tecle();
    QCOMPARE(QApplication::focusWidget(), f->EdValorCobrado);

    if (depois == QLatin1String("Ok")) {
        digitar(f->EdQtd, QStringLiteral("3"));
        tecle();
        m_dialogs->answerYes();
        QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
        QCOMPARE(scalar(QStringLiteral("SELECT QTD FROM DVENDA WHERE COD_PRO = 10")).toInt(), 3);
    } else if (depois == QLatin1String("Excluir")) {
        m_dialogs->answerYes();
        QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
        QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    } else {
        QTest::mouseClick(f->BuCancelar, Qt::LeftButton);
    }
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    QCOMPARE(aberta(f), kFechada);
    QVERIFY(f->EdQtd->text().isEmpty() && f->EdValorCobrado->text().isEmpty());

    // The list still shows that product: no choice is made, and leaving it opens the line again.
    QCOMPARE(f->CbProduto->currentText(), QStringLiteral("Shake"));
    tecle();
    QCOMPARE(QApplication::focusWidget(), f->EdQtd);
    QCOMPARE(aberta(f), kAberta);
    QCOMPARE(f->EdQtd->text(), depois == QLatin1String("Excluir") ? QStringLiteral("1")
                               : depois == QLatin1String("Ok")    ? QStringLiteral("3")
                                                                  : QStringLiteral("2"));

    // Back to the product list (Esc or Shift+Tab): the line is dropped and the fields shut.
    QTest::keyClick(f->EdQtd, tecla == Qt::Key_Tab ? Qt::Key_Tab : Qt::Key_Escape,
                    tecla == Qt::Key_Tab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    QCOMPARE(aberta(f), kFechada);

    // Opened again, then back to the date: shut too.
    tecle();
    QCOMPARE(aberta(f), kAberta);
    QTest::mouseClick(f->MkData, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->MkData);
    QCOMPARE(aberta(f), kFechada);
}

// A product picked in the closed list with the arrow keys (or with the mouse in the pop-up) opens
// the quantity at once, so that a click reaches it; the click prices the line.
void TestVendaExterno::produtoEscolhidoComAsSetasAbreAQtd()
{
    TFrVendaExterno *f = abrir(QStringLiteral("1"), QStringLiteral("01/06/2026"));
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->CbProduto);
    QCOMPARE(aberta(f), kFechada);
    QTest::keyClick(f->CbProduto, Qt::Key_Down);
    QCOMPARE(f->CbProduto->currentText(), QStringLiteral("Chá"));
    QCOMPARE(aberta(f), kAberta);
    QTest::mouseClick(f->EdQtd, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->EdQtd);
    QCOMPARE(f->EdQtd->text(), QStringLiteral("1"));
    QCOMPARE(f->EdValorCobrado->text(), QStringLiteral("12,35"));
    QVERIFY(f->BuIncluir->isEnabled());
}

QTEST_MAIN(TestVendaExterno)
#include "tst_vendaexterno.moc"
