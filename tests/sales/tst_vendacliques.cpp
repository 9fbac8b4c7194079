// The sale forms and the purchase as a user drives them with mouse and keyboard: the first click
// on "Ok" saves, a refused date is left by "Cancelar" and "Fechar", and a product is found by
// typing its whole name.

#include "DataModuleFixture.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnCompra.h"
#include "sales/UnVendaCLP.h"
#include "sales/UnVendaExterno.h"
#include "sales/UnVendaGOLD.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using platform::exec;
using platform::scalar;

namespace {

// Drives the three sale forms and the purchase with Qt key and mouse events, then counts the
// stored rows by SQL. A test opens a form, confirms its date so that the product list is ready,
// picks a product, types into the fields and leaves by a button or by closing the window. The
// order matters, because the steps rely on where the focus lands after the previous one. The form
// pointers, the fixed clock and the scripted dialogs are shared state that init sets up and
// cleanup takes down for each data row.
int contar(const char *sql) { return scalar(QString::fromLatin1(sql)).toInt(); }

// Client and origin are set before the form is shown. The window must be active for focusWidget
// and the key events to work, so the helper waits for that; a timeout is just a warning, and the
// focus checks later would then fail.
template <typename Form> Form *abrirVenda(Form *f)
{
    f->Cliente = QStringLiteral("1");
    // Decided at compile time, so the assignment is not instantiated for TFrVendaExterno.
    if constexpr (!std::is_same_v<Form, TFrVendaExterno>)
        f->Origem = 1;
    // The same day as the clock fixed in init.
    f->MkData->setText(QStringLiteral("01/06/2026"));
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("sale form not active");
    return f;
}

// Stores the form in the global FrCompra, which cleanup deletes.
TFrCompra *abrirCompra()
{
    FrCompra = new TFrCompra;
    FrCompra->show();
    if (!QTest::qWaitForWindowActive(FrCompra))
        qWarning("the purchase window did not become active");
    return FrCompra;
}

// Purchase 4711 of the day confirmed: the product list is open.
TFrCompra *confirmarCompra()
{
    TFrCompra *f = abrirCompra();
    digitar(f->EdNpedido, QStringLiteral("4711"));
    sair(f->EdNpedido);
    f->MkData->setText(QStringLiteral("01/06/2026"));
    f->BuConfCompra->click();
    return f;
}

// The sale of the day confirmed, the focus in the product list (after the planned date, where
// there is one).
void confirmarVenda(vendas::tela::TelaVenda *f, QDateEdit *previsao)
{
    // Tab leaves the date first, so it has been taken in before the button is clicked.
    QTest::keyClick(f->MkData, Qt::Key_Tab);
    QTest::mouseClick(f->BuConfVenda, Qt::LeftButton);
    if (previsao)
        QTest::keyClick(previsao, Qt::Key_Return); // Tab steps through its day, month and year
}

// Expects the focus to be on the list already, which also checks that the step before left it
// there. Tab then leaves the list as a user would and moves on to the next field. A failed
// QCOMPARE returns from this helper alone; the calling test goes on.
void escolherProduto(QComboBox *lista, const QString &descricao)
{
    QCOMPARE(QApplication::focusWidget(), lista);
    lista->setCurrentIndex(lista->findText(descricao));
    QTest::keyClick(lista, Qt::Key_Tab);
}

} // namespace

// As init and cleanup run around each data row, each combination starts with a new database and no
// open form.
class TestVendaCliques : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void primeiroCliqueNoOkGrava_data();
    void primeiroCliqueNoOkGrava();
    void dataRecusadaTemSaida_data();
    void dataRecusadaTemSaida();
    void nomeDigitadoComEspacos_data();
    void nomeDigitadoComEspacos();

private:
    std::unique_ptr<DataModuleFixture> m_db;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

void TestVendaCliques::init()
{
    m_db = std::make_unique<DataModuleFixture>();
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    // Fixed to the date typed into the forms, so the tests give the same result on any day.
    platform::Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, dataapre) VALUES (1, 'Maria', '2026-05-10')"));
    // Prices are in ten-thousandths: 500000 is 50.00.
    exec(QStringLiteral(
        "INSERT INTO Produtos (Cod_pro, DESC_PRO, Pontos, Venda, v25, V35, estoque, cod_tpr) VALUES"
        " (10, 'Shake', 1, 500000, 300000, 200000, 100, 2), (12, 'Plano', 1, 1300000, 900000, 600000, 100, 2)"));
    DMQ->QrConfig.save({{QStringLiteral("Usar_QC"), 1},
                        {QStringLiteral("DiasValidade_QC"), 75},
                        {QStringLiteral("desconto"), QStringLiteral("v25")}});
}

// The forms go first, while the database and the dialogs they may still use exist. Deleting a null
// pointer does nothing, so the forms that a row never opened do no harm.
void TestVendaCliques::cleanup()
{
    delete FrVendaExterno;
    delete FrVendaCLP;
    delete FrVendaGOLD;
    delete FrCompra;
    // No path through a form, saved or abandoned, may leave a transaction open.
    QVERIFY(!platform::Transaction::active());
    m_dialogs.reset();
    platform::Clock::reset();
    m_db.reset();
}

// A mouse click on "Ok" straight from the field the user typed into.
void TestVendaCliques::primeiroCliqueNoOkGrava_data()
{
    // clang-format off
    QTest::addColumn<QString>("form");
    // The field that still has the focus when "Ok" is clicked.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("credito");
    // Three forms by two fields give six rows; the four below add the credit, the months and the
    // purchase.
    for (const char *form : {"venda", "longo prazo", "plano"})
        for (const char *campo : {"EdQtd", "EdValorCobrado"})
            QTest::addRow("%s, %s", form, campo) << form << campo << false;
    QTest::newRow("venda, EdQtd, offering the credit") << "venda" << "EdQtd" << true;
    QTest::newRow("longo prazo, EdQtd, offering the credit") << "longo prazo" << "EdQtd" << true;
    QTest::newRow("plano, NeMeses typed") << "plano" << "NeMeses" << false;
    QTest::newRow("compra, EdQtd") << "compra" << "EdQtd" << false;
    // clang-format on
}

void TestVendaCliques::primeiroCliqueNoOkGrava()
{
    QFETCH(QString, form);
    QFETCH(QString, campo);
    QFETCH(bool, credito);
    // Inserted before the form opens. The credit is 10.00 and is dated twelve days before the
    // fixed clock.
    if (credito)
        exec(QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc) VALUES"
                            " (1, 0, 100000, '2026-05-20', 0)"));
    QPushButton *ok = nullptr;
    QLineEdit *qtd = nullptr;
    QLineEdit *cobrado = nullptr;
    if (form == QLatin1String("compra")) {
        TFrCompra *f = confirmarCompra();
        // The focus is put on the list by hand here, since escolherProduto insists on it.
        f->CbProduto->setFocus(Qt::TabFocusReason);
        escolherProduto(f->CbProduto, QStringLiteral("Shake"));
        ok = f->BuIncluir;
        qtd = f->EdQtd;
    } else {
        // The base class pointer lets the three sale forms share the steps after opening; the
        // planned date exists on two of them and stays null for the other.
        vendas::tela::TelaVenda *f = nullptr;
        QDateEdit *previsao = nullptr;
        if (form == QLatin1String("venda")) {
            f = abrirVenda(TFrVendaExterno::instance());
        } else if (form == QLatin1String("longo prazo")) {
            auto *clp = abrirVenda(TFrVendaCLP::instance());
            previsao = clp->DtPrevisao;
            f = clp;
        } else {
            auto *gold = abrirVenda(TFrVendaGOLD::instance());
            previsao = gold->DtPrevisao;
            f = gold;
        }
        confirmarVenda(f, previsao);
        escolherProduto(f->CbProduto, QStringLiteral("Shake"));
        // This form has the number of months between the product and the quantity, so it needs one
        // more Tab before the quantity can be typed.
        if (auto *gold = qobject_cast<TFrVendaGOLD *>(f)) {
            QCOMPARE(QApplication::focusWidget(), gold->NeMeses);
            if (campo == QLatin1String("NeMeses")) {
                // Typed as a user types (the box takes the number in when it is left).
                gold->NeMeses->selectAll();
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else {
                QTest::keyClick(gold->NeMeses, Qt::Key_Tab);
            }
        }
        ok = f->BuIncluir;
        qtd = f->EdQtd;
        cobrado = f->EdValorCobrado;
    }
    // Given ahead of the typing and the click, so the answer is waiting when the question comes
    // up.
    m_dialogs->answerYes(); // the credit, when it is offered
    digitar(qtd, QStringLiteral("3"));
    if (campo == QLatin1String("EdValorCobrado")) {
        QTest::keyClick(qtd, Qt::Key_Tab);
        // Tab from the quantity must land on the charged value, or the next keys would go
        // elsewhere.
        QCOMPARE(QApplication::focusWidget(), cobrado);
        digitar(cobrado, QStringLiteral("140,00"));
    }
    // One click, with the focus still in the field just typed into. Leaving that field must not
    // use the click up.
    QTest::mouseClick(ok, Qt::LeftButton);
    // Retries while events are processed, until the button is up again.
    QTRY_VERIFY(!ok->isDown());
    // The question must appear when there is a credit, and must not appear otherwise.
    QCOMPARE(m_dialogs->saw(QStringLiteral("Confirma usar QuorvaCash?")), credito);
    if (form == QLatin1String("compra")) {
        QCOMPARE(contar("SELECT count(*) FROM DCOMPRA WHERE QTD = 3"), 1);
        return;
    }
    // Three months typed make three lines, each with quantity 3; the other cases store one.
    const int linhas = campo == QLatin1String("NeMeses") ? 3 : 1;
    QCOMPARE(contar("SELECT count(*) FROM DVENDA WHERE QTD = 3"), linhas);
    if (campo == QLatin1String("EdValorCobrado"))
        QCOMPARE(scalar(QStringLiteral("SELECT Venda FROM DVENDA")).toLongLong(), 1400000);
    if (credito)
        QCOMPARE(scalar(QStringLiteral("SELECT QC_VEN FROM DVENDA")).toLongLong(), 100000);
}

// An impossible date, then "Cancelar" or "Fechar": out, without the message again, nothing stored.
void TestVendaCliques::dataRecusadaTemSaida_data()
{
    // clang-format off
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("texto");
    // The first text has day 32 and month 13. The second, 31 February, has a possible day and
    // month that together make no date. Each is tried with three ways out.
    for (const char *texto : {"32132027", "31022026"})
        for (const char *saida : {"BuCancelar", "BitBtn2", "janela"})
            QTest::addRow("longo prazo, Entregue em %s, %s", texto, saida) << "longo prazo" << saida << texto;
    QTest::newRow("venda, Data, Fechar") << "venda" << "BitBtn2" << "32132027";
    QTest::newRow("venda, Data, janela") << "venda" << "janela" << "32132027";
    QTest::newRow("compra, Data, janela") << "compra" << "janela" << "32132027";
    QTest::newRow("compra, Data, Fechar") << "compra" << "BitBtn2" << "31022026";
    // clang-format on
}

void TestVendaCliques::dataRecusadaTemSaida()
{
    QFETCH(QString, form);
    QFETCH(QString, saida);
    QFETCH(QString, texto);
    QDialog *janela = nullptr;
    platform::DateMaskEdit *data = nullptr;
    QWidget *voltaPara = nullptr;
    // Here the refused date is the delivery date, typed after a product was chosen. In the other
    // two forms it is the date at the top, before anything is confirmed.
    if (form == QLatin1String("longo prazo")) {
        TFrVendaCLP *f = abrirVenda(TFrVendaCLP::instance());
        confirmarVenda(f, f->DtPrevisao);
        escolherProduto(f->CbProduto, QStringLiteral("Shake"));
        janela = f;
        data = f->MeEntrega;
        voltaPara = f->CbProduto;
    } else if (form == QLatin1String("venda")) {
        TFrVendaExterno *f = abrirVenda(TFrVendaExterno::instance());
        janela = f;
        data = f->MkData;
    } else {
        TFrCompra *f = abrirCompra();
        digitar(f->EdNpedido, QStringLiteral("4711"));
        sair(f->EdNpedido);
        janela = f;
        data = f->MkData;
        voltaPara = f->CbProduto;
    }
    digitar(data, texto);
    // Forgets the messages so far, so the check below sees just what the way out itself produces.
    m_dialogs->clear();
    // close() goes through the close event, as the window's own close button does; the other ways
    // out are buttons found by object name.
    if (saida == QLatin1String("janela"))
        janela->close();
    else
        QTest::mouseClick(janela->findChild<QPushButton *>(saida), Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList());
    // "Cancelar" keeps the window open and returns the focus to the product list; the other two
    // ways close it.
    if (saida == QLatin1String("BuCancelar") && form == QLatin1String("longo prazo")) {
        QVERIFY(janela->isVisible());
        QCOMPARE(QApplication::focusWidget(), voltaPara);
    } else if (saida == QLatin1String("BuCancelar")) {
        QVERIFY(janela->isVisible());
        QVERIFY(QApplication::focusWidget() != data);
    } else {
        QVERIFY(!janela->isVisible());
    }
    // Nothing may remain from the abandoned entry, neither lines nor a purchase.
    QCOMPARE(contar("SELECT count(*) FROM DVENDA"), 0);
    QCOMPARE(contar("SELECT count(*) FROM DCOMPRA"), 0);
    QCOMPARE(contar("SELECT count(*) FROM Compra"), 0);
}

// Among 2,000 products, "Produto 0005" typed whole: the space does not open the list, which
// stands on that product; a space with nothing typed before it still opens the list.
void TestVendaCliques::nomeDigitadoComEspacos_data()
{
    // clang-format off
    QTest::addColumn<QString>("form");
    for (const char *form : {"venda", "longo prazo", "plano", "compra"})
        QTest::newRow(form) << form;
    // clang-format on
}

void TestVendaCliques::nomeDigitadoComEspacos()
{
    QFETCH(QString, form);
    // Names run against codes: code 101 is "Produto 2000" and code 2100 is "Produto 0001", so a
    // list ordered by code would not pass. The four digits make text order equal to number order.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO Produtos (Cod_pro, DESC_PRO, Venda, v25, V35, estoque, cod_tpr) "
                        "SELECT 100 + i, printf('Produto %04d', 2001 - i), 10000, 5000, 5000, 10, 1 FROM n"));
    // An accented name sorts with its letter, as the user reads the list.
    exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, Venda, v25, V35, estoque, cod_tpr) VALUES"
                        " (5000, 'Óleo', 10000, 5000, 5000, 10, 1)"));
    QComboBox *lista = nullptr;
    if (form == QLatin1String("compra")) {
        TFrCompra *f = confirmarCompra();
        lista = f->CbProduto;
    } else if (form == QLatin1String("venda")) {
        TFrVendaExterno *f = abrirVenda(TFrVendaExterno::instance());
        confirmarVenda(f, nullptr);
        lista = f->CbProduto;
    } else if (form == QLatin1String("longo prazo")) {
        TFrVendaCLP *f = abrirVenda(TFrVendaCLP::instance());
        confirmarVenda(f, f->DtPrevisao);
        lista = f->CbProduto;
    } else {
        TFrVendaGOLD *f = abrirVenda(TFrVendaGOLD::instance());
        confirmarVenda(f, f->DtPrevisao);
        lista = f->CbProduto;
    }
    lista->setFocus(Qt::TabFocusReason);
    // The 2,000 generated products, "Óleo", and the two from init.
    QCOMPARE(lista->count(), 2003);
    // Plain character code order would put "Ó" after the unaccented letters, at the end of the
    // list.
    QCOMPARE(lista->itemText(0), QStringLiteral("Óleo"));
    QCOMPARE(lista->itemText(1), QStringLiteral("Plano"));
    QTest::keyClicks(lista, QStringLiteral("Produto 0005"));
    QVERIFY(!lista->view()->isVisible());
    QCOMPARE(lista->currentText(), QStringLiteral("Produto 0005"));
    // Waits past the interval after which typed keys begin a new search; sooner, they would be
    // added to the previous name.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(lista, QStringLiteral("Produto 12"));
    QVERIFY(!lista->view()->isVisible());
    // "Produto 12" fits 1200 to 1299, and the first of them in the list is taken.
    QCOMPARE(lista->currentText(), QStringLiteral("Produto 1200"));
    // Nothing being typed: the space opens the list, as always.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(lista, Qt::Key_Space);
    // Retried, because the list may need some event processing before it is visible.
    QTRY_VERIFY(lista->view()->isVisible());
    // Closes the list before cleanup deletes its form.
    lista->hidePopup();
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestVendaCliques)
#include "tst_vendacliques.moc"
