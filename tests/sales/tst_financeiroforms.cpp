// The income, expense, description and cheque windows driven through their widgets by object
// name: the income's No path and bad year, the description register opened from a new expense,
// the cheque number rules, the due date against the issue date, an empty window tabbed through,
// a bank register that saves another code, a cheque without a bank found again, and untouched
// amounts of four decimals saved as stored.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ListModel.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnCadastroHistorico.h"
#include "sales/UnCheque.h"
#include "sales/UnDespesas.h"
#include "sales/UnMovimento.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using platform::exec;
using platform::scalar;

namespace {

// Returns the window so that creating and showing it fit in one expression. It warns instead of
// using QVERIFY, whose bare return does not compile in a function that returns a value. The focus
// checks that follow depend on the window being active.
template <class Form> Form *mostrar(Form *f)
{
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("window not active");
    return f;
}

// Puts a date text in a masked date field and leaves it with Tab.
void datar(platform::DateMaskEdit *e, const QString &texto)
{
    // Sets the whole text at once instead of typing it through the mask. The Tab is what makes the
    // field lose the focus, and with it comes the check of the date.
    e->setFocus(Qt::TabFocusReason);
    e->setText(texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace

// Each test gets a fresh database, a fixed clock and its own register windows. The income, expense
// and cheque windows come from their instance() functions and are deleted in cleanup(), since no
// member here owns them.
class TestFinanceiroForms : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void receitaRespostaNao();
    void receitaAnoInvalido();
    void historicoDaNovaDespesa();
    void numeroDoCheque_data();
    void numeroDoCheque();
    void vencimentoEEmissao_data();
    void vencimentoEEmissao();
    void chequeVazioSemCaixas();
    void bancoSalvoComOutroCodigo();
    void chequeSemBancoReaberto();
    void valorIntocadoComoGravado_data();
    void valorIntocadoComoGravado();

private:
    TFrCheque *abrirCheque();

    std::unique_ptr<TFrPesquisa> m_pesquisa;
    std::unique_ptr<TFrCadastroGeral> m_geral;
    std::unique_ptr<TFrCadHistorico> m_historico;
};

void TestFinanceiroForms::init()
{
    openData();
    // The tests count on this day: it gives "Abril" and "2026" in the income window, the
    // 2026-04-15 of saved rows and the issue date of a new cheque.
    platform::Clock::setFixed(QDateTime(QDate(2026, 4, 15), QTime(10, 0)));
    m_pesquisa = std::make_unique<TFrPesquisa>();
    // The registers are reached through these global pointers, while the members own the objects.
    // The handlers given to whenOpen() compare the window that opened with the same globals.
    FrPesquisa = m_pesquisa.get();
    m_geral = std::make_unique<TFrCadastroGeral>();
    FrCadastroGeral = m_geral.get();
    m_historico = std::make_unique<TFrCadHistorico>();
    FrCadHistorico = m_historico.get();
}

void TestFinanceiroForms::cleanup()
{
    // Deleting a null pointer does nothing, so a test need not have opened all three windows. A
    // window has to clear its global when destroyed, or the next cleanup would delete it again.
    // They go before the registers and before the database is closed.
    delete FrMovimento;
    delete FrDespesas;
    delete FrCheque;
    m_historico.reset();
    m_geral.reset();
    m_pesquisa.reset();
    platform::Clock::reset();
    closeData();
}

void TestFinanceiroForms::receitaRespostaNao()
{
    exec(QStringLiteral("INSERT INTO Conta (cod_con, desc_con) VALUES (1, 'Bônus'), (2, 'Royalties')"));
    TFrMovimento *f = mostrar(TFrMovimento::instance());
    QCOMPARE(f->windowTitle(), QStringLiteral("Lançamentos"));
    QCOMPARE(f->CbMes->currentText(), QStringLiteral("Abril"));
    QCOMPARE(f->EdAno->text(), QStringLiteral("2026"));
    QCOMPARE(QApplication::focusWidget(), f->DtMov);

    // A new entry for Royalties, month March.
    f->CbConta->setFocus(Qt::TabFocusReason);
    // Index 1 is the second account, Royalties, which is the cod_con = 2 looked for below.
    f->CbConta->setCurrentIndex(1);
    QTest::keyClick(f->CbConta, Qt::Key_Tab);
    QCOMPARE(f->entrada(), TFrMovimento::Entrada::Nova);
    // The list counts from 0, so index 2 is March, stored as 3. The month is independent of the
    // entry's date, which stays on 15 April.
    f->CbMes->setCurrentIndex(2);
    digitar(f->EdValor, QStringLiteral("12,5"));
    digitar(f->EdVolume, QStringLiteral("3,25"));
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f->CbConta);
    // Joining the columns into one text checks them in a single comparison. Amounts are stored in
    // ten-thousandths: "12,5" becomes 125000 and "3,25" becomes 32500.
    QCOMPARE(scalar(QStringLiteral("SELECT mes || '/' || Ano || '/' || Valor || '/' || Pontos FROM Movimento "
                                   "WHERE cod_con = 2 AND data = '2026-04-15'"))
                 .toString(),
             QStringLiteral("3/2026/125000/32500"));
    QVERIFY(f->EdValor->text().isEmpty());

    // Loaded again: "0.00", the month at mes − 1; No keeps it unsaved and goes to the month.
    f->CbMes->setCurrentIndex(0);
    QTest::keyClick(f->CbConta, Qt::Key_Tab);
    QCOMPARE(f->entrada(), TFrMovimento::Entrada::Carregada);
    QCOMPARE(f->EdValor->text(), QStringLiteral("12,50"));
    QCOMPARE(f->EdVolume->text(), QStringLiteral("3,25"));
    QCOMPARE(f->CbMes->currentText(), QStringLiteral("Março"));
    QVERIFY(f->BuExcluir->isEnabled());
    digitar(f->EdValor, QStringLiteral("99"));
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled.
    m_dialogs->answerNo();
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    QCOMPARE(QApplication::focusWidget(), f->CbMes);
    QCOMPARE(f->entrada(), TFrMovimento::Entrada::Carregada);
    // Still 12,50 and not the 99 typed: the refusal wrote nothing.
    QCOMPARE(scalar(QStringLiteral("SELECT Valor FROM Movimento WHERE cod_con = 2")).toLongLong(), 125000);

    // Another day drops the entry in hand: nothing can be saved under the day it was found with.
    f->DtMov->setDate(QDate(2026, 4, 16));
    QCOMPARE(f->entrada(), TFrMovimento::Entrada::Nenhuma);
    QVERIFY(!f->BuOk->isEnabled());
}

void TestFinanceiroForms::receitaAnoInvalido()
{
    exec(QStringLiteral("INSERT INTO Conta (cod_con, desc_con) VALUES (1, 'Bônus')"));
    TFrMovimento *f = mostrar(TFrMovimento::instance());
    // A year of two digits, one with the letter O in place of a zero, and an empty one.
    for (const QString &ano : {QStringLiteral("25"), QStringLiteral("2O25"), QString()}) {
        // Leaving the account with Tab starts the entry again in each round, so that "Ok" gets as
        // far as checking the year.
        f->CbConta->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->CbConta, Qt::Key_Tab);
        digitar(f->EdAno, ano);
        // Drops the messages of the round before, since the comparison below expects exactly one.
        m_dialogs->clear();
        QTest::mouseClick(f->BuOk, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("O valor digitado não é válido.")});
        QCOMPARE(QApplication::focusWidget(), f->EdAno);
    }
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Movimento")).toInt(), 0);
}

void TestFinanceiroForms::historicoDaNovaDespesa()
{
    TFrDespesas *f = mostrar(TFrDespesas::instance());
    QCOMPARE(f->windowTitle(), QStringLiteral("Lançamentos de Despesas"));
    QCOMPARE(QApplication::focusWidget(), f->BuNovaDespesa);
    QTest::mouseClick(f->BuNovaDespesa, Qt::LeftButton);
    QCOMPARE(f->despesa(), TFrDespesas::Despesa::Nova);
    // Read before the register opens: it is the code the register should propose, and later the
    // one the expense should have selected.
    const int proximo = scalar(QStringLiteral("SELECT MAX(COD_HIS) + 1 FROM Historico")).toInt();

    // Saved in the register: it closes and the new description goes into the expense.
    whenOpen([proximo](QWidget *w) {
        TFrCadHistorico *h = FrCadHistorico;
        QCOMPARE(w, h);
        QVERIFY(QTest::qWaitForWindowActive(h));
        QCOMPARE(h->EdCod->text(), QString::number(proximo));
        QCOMPARE(QApplication::focusWidget(), h->EdNome);
        h->EdNome->setText(QStringLiteral("Academia"));
        QTest::mouseClick(h->BuIncluir, Qt::LeftButton);
    });
    f->BuNovaContaClick();
    QVERIFY(!FrCadHistorico->isVisible());
    QCOMPARE(f->DBLookupComboBox1->currentData().toInt(), proximo);
    QCOMPARE(f->DBLookupComboBox1->currentText(), QStringLiteral("Academia"));

    // Closed without saving: the description chosen stays.
    whenOpen([](QWidget *) { QTest::mouseClick(FrCadHistorico->BitBtn2, Qt::LeftButton); });
    f->BuNovaContaClick();
    QCOMPARE(f->DBLookupComboBox1->currentData().toInt(), proximo);
    // The expense window is activated again after the register has closed, since typing and focus
    // need an active window.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));

    // The origin is required; with it the expense is saved and listed.
    digitar(f->DBEdit1, QStringLiteral("80,00"));
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    // Asks the window for its own focus child, which does not depend on the window being the
    // active one, as QApplication::focusWidget() does.
    QCOMPARE(f->focusWidget(), f->DBLookupComboBox2);
    f->DBLookupComboBox2->setCurrentIndex(0);
    QTest::mouseClick(f->BuOk, Qt::LeftButton);
    QCOMPARE(f->lista()->rowCount(), 1);
    QCOMPARE(f->lista()->text(0, 2), QStringLiteral("Academia"));
    QCOMPARE(f->lista()->text(0, 1), QStringLiteral("80,00"));
    QCOMPARE(f->focusWidget(), f->BuNovaDespesa);
}

void TestFinanceiroForms::numeroDoCheque_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("lingua");
    QTest::addColumn<bool>("aceito");
    // Five digits are refused just when Lingua is 0; with Lingua 1 the same number passes. Six
    // digits pass in both cases.
    QTest::newRow("cinco sem língua") << "12345" << 0 << false;
    QTest::newRow("seis sem língua") << "123456" << 0 << true;
    QTest::newRow("cinco com língua") << "12345" << 1 << true;
    QTest::newRow("seis com língua") << "123456" << 1 << true;
}

TFrCheque *TestFinanceiroForms::abrirCheque()
{
    // The name is stored with a space at its end on purpose: numeroDoCheque() expects it trimmed
    // in the window and in the saved cheque.
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (7, 'Ana Souza ')"));
    exec(QStringLiteral("INSERT INTO BANCO (COD_BAN, DESC_BAN) VALUES (33, 'Santander')"));
    TFrCheque *f = TFrCheque::instance();
    // The caller's name is set before the window is shown, so it is already there for whatever
    // runs on showing.
    f->QuemChamou = QStringLiteral("Menu");
    mostrar(f);
    return f;
}

void TestFinanceiroForms::numeroDoCheque()
{
    QFETCH(QString, numero);
    QFETCH(int, lingua);
    QFETCH(bool, aceito);
    TFrCheque *f = abrirCheque();
    // Set before the cheque number is left, as that is when its length is checked.
    DMQ->Lingua = lingua;
    digitar(f->EdCodCli, QStringLiteral("7"));
    sair(f->EdCodCli);
    QCOMPARE(f->EdCorrentista->text(), QStringLiteral("Ana Souza"));
    // The code is read as a number: "033" finds bank 33 and the field is rewritten as "33".
    digitar(f->EdBan, QStringLiteral("033"));
    sair(f->EdBan);
    QCOMPARE(f->EdBan->text(), QStringLiteral("33"));
    QCOMPARE(f->EdDescBan->text(), QStringLiteral("Santander"));
    digitar(f->EdAgencia, QStringLiteral("12"));
    digitar(f->EdConta, QStringLiteral("55"));
    digitar(f->EdnumChq, numero);
    sair(f->EdnumChq);
    // A refused number keeps the focus and leaves the state at Nenhum, so no cheque has been
    // started and there is nothing more to check.
    if (!aceito) {
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("O Número do cheque deve ter 6 Dígitos!")});
        QCOMPARE(QApplication::focusWidget(), f->EdnumChq);
        QCOMPARE(f->estado(), TFrCheque::Estado::Nenhum);
        return;
    }
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(f->estado(), TFrCheque::Estado::Novo);
    digitar(f->DBEdit4, QStringLiteral("100"));
    QTest::mouseClick(f->BuOK, Qt::LeftButton);
    QVERIFY(m_dialogs->calls().isEmpty());
    // In SQL, joining a NULL makes the whole text NULL, so the due date goes in as the test IS
    // NULL, which gives the final 1. The due date was not visited here, and the cheque is saved
    // without one. "100" is stored as 1000000.
    QCOMPARE(scalar(QStringLiteral("SELECT cod_cli || '/' || Banco || '/' || Agencia || '/' || Conta || '/' || Cheque "
                                   "|| '/' || Valor || '/' || Nome || '/' || Emissao || '/' || (Vencimento IS NULL) "
                                   "FROM Cheque"))
                 .toString(),
             QStringLiteral("7/33/12/55/%1/1000000/Ana Souza/2026-04-15/1").arg(numero));
    QCOMPARE(f->EdTotal->text(), QStringLiteral("$ 100,00"));
    // After a save the focus is on the cheque number, ready for another cheque of the same
    // account.
    QCOMPARE(QApplication::focusWidget(), f->EdnumChq);
    QCOMPARE(f->estado(), TFrCheque::Estado::Nenhum);
}

void TestFinanceiroForms::vencimentoEEmissao_data()
{
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QString>("mensagem"); // empty: accepted
    // The issue date is 15/04/2026, so the same day is the earliest due date accepted. 31/02 has
    // the right form but is no date. A blank is refused once the field has been entered and left,
    // although a cheque whose due date was not touched is saved without one.
    QTest::newRow("igual") << "15/04/2026"
                           << "";
    QTest::newRow("um dia antes") << "14/04/2026"
                                  << "A Data de Vencimento não pode ser Menor que a Data do Cadastro";
    QTest::newRow("inválida") << "31/02/2026"
                              << "A data não é válida!";
    QTest::newRow("vazia") << ""
                           << "A data não é válida!";
}

void TestFinanceiroForms::vencimentoEEmissao()
{
    QFETCH(QString, vencimento);
    QFETCH(QString, mensagem);
    TFrCheque *f = abrirCheque();
    DMQ->Lingua = 0;
    digitar(f->EdCodCli, QStringLiteral("7"));
    sair(f->EdCodCli);
    digitar(f->EdBan, QStringLiteral("33"));
    digitar(f->EdAgencia, QStringLiteral("1"));
    digitar(f->EdConta, QStringLiteral("2"));
    digitar(f->EdnumChq, QStringLiteral("000001"));
    sair(f->EdnumChq);
    QCOMPARE(f->estado(), TFrCheque::Estado::Novo);
    QCOMPARE(f->MeDtEmi->text(), QStringLiteral("15/04/2026"));
    // Clears what was recorded while the cheque was started, so the lists below hold just what the
    // due date causes.
    m_dialogs->clear();
    datar(f->MeDtVencto, vencimento);
    if (!mensagem.isEmpty()) {
        QCOMPARE(m_dialogs->texts(), QStringList{mensagem});
        QCOMPARE(QApplication::focusWidget(), f->MeDtVencto);
        // "OK" checks the date shown again: nothing saved.
        m_dialogs->clear();
        // Calls the handler directly: a mouse click could move the focus and run the field's own
        // check too. The one message expected is thus the one "OK" gives itself.
        f->BuOKClick();
        QCOMPARE(m_dialogs->texts(), QStringList{mensagem});
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);
        return;
    }
    QVERIFY(m_dialogs->calls().isEmpty());
    QTest::mouseClick(f->BuOK, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT Vencimento FROM Cheque")).toString(), QStringLiteral("2026-04-15"));

    // Found again by its identity, with its dates; changed after "Sim".
    f->EdnumChq->setText(QStringLiteral("000001"));
    sair(f->EdnumChq);
    QCOMPARE(f->estado(), TFrCheque::Estado::Achado);
    QCOMPARE(f->MeDtVencto->text(), QStringLiteral("15/04/2026"));
    QVERIFY(f->BuExcluir->isEnabled());
    // "250,5" is stored as 2505000. The total shows 250,50 and not 350,50: the amount was
    // replaced, not added to a second cheque.
    digitar(f->DBEdit4, QStringLiteral("250,5"));
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuOK, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT Valor FROM Cheque")).toLongLong(), 2505000);
    QCOMPARE(f->EdTotal->text(), QStringLiteral("$ 250,50"));
}

void TestFinanceiroForms::chequeVazioSemCaixas()
{
    TFrCheque *f = abrirCheque();
    QCOMPARE(f->windowTitle(), QStringLiteral("Lançamento de Cheques"));
    QCOMPARE(QApplication::focusWidget(), f->EdCodCli);
    // The focus widget is asked for again on each pass, so the Tab goes to the field reached by
    // the one before.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(m_dialogs->calls().isEmpty());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);
    // "00": nobody's cheques, an empty list.
    digitar(f->EdCodCli, QStringLiteral("00"));
    sair(f->EdCodCli);
    QCOMPARE(f->EdNomeCli->text(), QStringLiteral("Nome do Cliente Não Informado"));
    QVERIFY(f->Cliente.isEmpty());
    QCOMPARE(f->lista()->rowCount(), 0);
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestFinanceiroForms::bancoSalvoComOutroCodigo()
{
    TFrCheque *f = abrirCheque();
    int aberturas = 0;
    digitar(f->EdBan, QStringLiteral("341"));
    // 341 is not in BANCO, so leaving the field opens the bank register with that code filled in.
    // The handler saves it under 237 instead.
    whenOpen([&aberturas](QWidget *w) {
        ++aberturas;
        TFrCadastroGeral *g = FrCadastroGeral;
        QCOMPARE(w, g);
        QVERIFY(QTest::qWaitForWindowActive(g));
        QCOMPARE(g->windowTitle(), QStringLiteral("Bancos"));
        QCOMPARE(g->EdCod->text(), QStringLiteral("341"));
        digitar(g->EdCod, QStringLiteral("237"));
        sair(g->EdCod);
        g->EdNome->setText(QStringLiteral("Bradesco"));
        QTest::mouseClick(g->BuOk, Qt::LeftButton);
    });
    sair(f->EdBan);
    // A QCOMPARE that fails inside the handler leaves just the handler, so this count shows out
    // here that it ran. It also shows that taking over 237 did not open the register a second
    // time.
    QCOMPARE(aberturas, 1);
    QCOMPARE(f->EdBan->text(), QStringLiteral("237"));
    QCOMPARE(f->EdDescBan->text(), QStringLiteral("Bradesco"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO WHERE COD_BAN = 341")).toInt(), 0);
}

// Saved with the bank blank, the cheque is the one a double click on the list opens again: "OK"
// changes it, never writes a second one.
void TestFinanceiroForms::chequeSemBancoReaberto()
{
    TFrCheque *f = abrirCheque();
    DMQ->Lingua = 0;
    digitar(f->EdCodCli, QStringLiteral("7"));
    sair(f->EdCodCli);
    // Enters the bank field and leaves it blank when digitar() moves on to the branch; the cheque
    // can still be started.
    f->EdBan->setFocus(Qt::TabFocusReason);
    QCOMPARE(f->EdBan->text(), QString());
    digitar(f->EdAgencia, QStringLiteral("1"));
    digitar(f->EdConta, QStringLiteral("2"));
    digitar(f->EdnumChq, QStringLiteral("000001"));
    sair(f->EdnumChq);
    QCOMPARE(f->estado(), TFrCheque::Estado::Novo);
    digitar(f->DBEdit4, QStringLiteral("100"));
    QTest::mouseClick(f->BuOK, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE Banco = ''")).toInt(), 1);
    QCOMPARE(f->lista()->rowCount(), 1);

    f->DBGrid1->setCurrentIndex(f->lista()->index(0, 0));
    // The view's cells are drawn in its viewport, and visualRect() gives viewport coordinates, so
    // the double click is sent there and not to the table itself.
    const QRect celula = f->DBGrid1->visualRect(f->lista()->index(0, 0));
    QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
    QCOMPARE(f->estado(), TFrCheque::Estado::Achado);
    QVERIFY(f->BuExcluir->isEnabled());
    QCOMPARE(f->DBEdit4->text(), QStringLiteral("100,00"));
    digitar(f->DBEdit4, QStringLiteral("150"));
    m_dialogs->clear();
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuOK, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    // The count and the sum together tell the two outcomes apart: "1/1500000" is the changed
    // cheque, while a second one written beside it would give "2/2500000".
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(Valor) FROM Cheque")).toString(),
             QStringLiteral("1/1500000"));
    QCOMPARE(f->EdTotal->text(), QStringLiteral("$ 150,00"));
}

// Amounts keep four decimals; shown with two, an untouched "Ok" writes them back as stored.
void TestFinanceiroForms::valorIntocadoComoGravado_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("receita") << "receita";
    QTest::newRow("despesa") << "despesa";
    QTest::newRow("cheque") << "cheque";
}

void TestFinanceiroForms::valorIntocadoComoGravado()
{
    QFETCH(QString, janela);
    // Queued once for the three windows, as each branch saves a changed record a single time and
    // is asked a single question.
    m_dialogs->answerYes();
    QString gravado;
    if (janela == QLatin1String("receita")) {
        exec(QStringLiteral("INSERT INTO Conta (cod_con, desc_con) VALUES (1, 'Bônus')"));
        // 123450 is 12,3450 and is shown as "12,35"; 32505 is 3,2505 and is shown as "3,25".
        // Saving the shown texts would store 123500 and 32500, so the comparison below tells
        // whether the stored values were kept.
        exec(QStringLiteral("INSERT INTO Movimento (cod_con, data, mes, Ano, Valor, Pontos) "
                            "VALUES (1, '2026-04-15', 4, 2026, 123450, 32505)"));
        TFrMovimento *f = mostrar(TFrMovimento::instance());
        f->CbConta->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->CbConta, Qt::Key_Tab);
        QCOMPARE(f->entrada(), TFrMovimento::Entrada::Carregada);
        QCOMPARE(f->EdValor->text(), QStringLiteral("12,35"));
        QCOMPARE(f->EdVolume->text(), QStringLiteral("3,25"));
        QTest::mouseClick(f->BuOk, Qt::LeftButton);
        gravado = scalar(QStringLiteral("SELECT Valor || '/' || Pontos FROM Movimento")).toString();
        QCOMPARE(gravado, QStringLiteral("123450/32505"));
    } else if (janela == QLatin1String("despesa")) {
        // Takes the lowest origin and description already in the tables, so the row refers to
        // existing ones without fixing their codes here.
        exec(QStringLiteral(
            "INSERT INTO AdmFinanceira (COD_ORI, cod_his, data, Valor) "
            "VALUES ((SELECT MIN(COD_ORI) FROM Origem), (SELECT MIN(COD_HIS) FROM Historico), '2026-04-15', 123450)"));
        TFrDespesas *f = mostrar(TFrDespesas::instance());
        QCOMPARE(f->lista()->rowCount(), 1);
        f->DBGrid1->setCurrentIndex(f->lista()->index(0, 0));
        f->DBGrid1DblClick();
        QCOMPARE(f->despesa(), TFrDespesas::Despesa::Carregada);
        QCOMPARE(f->DBEdit1->text(), QStringLiteral("12,35"));
        QTest::mouseClick(f->BuOk, Qt::LeftButton);
        gravado = scalar(QStringLiteral("SELECT Valor FROM AdmFinanceira")).toString();
    } else {
        TFrCheque *f = abrirCheque();
        // Inserted before the client's code is typed, because leaving that field is what lists the
        // client's cheques.
        exec(QStringLiteral("INSERT INTO Cheque (cod_cli, Banco, Agencia, Conta, Cheque, Valor, Nome, Emissao) "
                            "VALUES (7, '33', '1', '2', '000001', 123450, 'Ana Souza', '2026-04-01')"));
        digitar(f->EdCodCli, QStringLiteral("7"));
        sair(f->EdCodCli);
        f->DBGrid1->setCurrentIndex(f->lista()->index(0, 0));
        f->DBGrid1DblClick();
        QCOMPARE(f->estado(), TFrCheque::Estado::Achado);
        QCOMPARE(f->DBEdit4->text(), QStringLiteral("12,35"));
        QTest::mouseClick(f->BuOK, Qt::LeftButton);
        gravado = scalar(QStringLiteral("SELECT Valor FROM Cheque")).toString();
    }
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma a alteração?")});
    // The income branch also carries "/32505" after the amount, so the beginning is compared here
    // and not the whole text.
    QVERIFY(gravado.startsWith(QLatin1String("123450")));
}

QTEST_MAIN(TestFinanceiroForms)
#include "tst_financeiroforms.moc"
