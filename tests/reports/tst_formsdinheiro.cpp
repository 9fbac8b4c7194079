/*
 * Drives the sales, revenue, expense, cheque and customer credit windows with simulated typing and
 * clicks, then checks what they preview or which messages they give. Around each test, init fixes
 * the clock at 15 June 2026 and fills the database, and cleanup deletes the forms and closes the
 * data. The tests keep their forms in the global form pointers, and read previews and messages
 * from m_dialogs, which gathers entries until clear is called. Expected texts and dates rest on
 * the rows from vendas and on the fixed clock, so a change to either reaches many tests. Where a
 * window holds up the caller, its steps are registered with whenOpen before the call that opens
 * it.
 */
#include "DataModuleTest.h"
#include "FormInput.h"
#include "Pessoas.h"
#include "Relatorios.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/UnReceitaAno.h"
#include "reports/UnReceitaMes.h"
#include "reports/UnRelBoletos.h"
#include "reports/UnRelCheques.h"
#include "reports/UnRelDespesas.h"
#include "reports/UnRelProEntregar.h"
#include "reports/UnRelQuorvaCash.h"
#include "reports/UnVendasCliente.h"
#include "reports/UnVendasMes.h"
#include "reports/UnVendasMesProduto.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace platform;
using relatorios::textos;

namespace {

// Rows shared by the tests: two customers, one sale for the first, and two credits for the same
// customer. Customer 2 has neither sale nor credit, and extrato depends on that to reach the empty
// statement. The sale is dated March but its line carries April dates, which is what separates the
// two settings of CbEntrege in mesAno.
void vendas()
{
    Transaction t;
    pessoas::cliente(1, QStringLiteral("Ana Souza"), {}, {}, QStringLiteral("1111-1111"));
    pessoas::cliente(2, QStringLiteral("Bruno Lima"));
    pessoas::produto(10, QStringLiteral("Shake"), 1);
    pessoas::venda(1, 1, QStringLiteral("2026-03-10"));
    pessoas::linha(1, 10, 2, QStringLiteral("2026-04-02"), QStringLiteral("2026-04-02"));
    // There is no WHERE, so this sets the cost and the price on all lines in the table; here that
    // is the single line added just above.
    exec(QStringLiteral("UPDATE DVENDA SET Custo = 400000, Venda = 1000000"));
    // Amounts are stored as whole numbers in ten-thousandths: 125000 appears as 12,50 in the
    // statement. With the clock at 15 June 2026, the June credit is still valid and the January
    // one has expired. The insertion order matters too, because extrato expects the later row,
    // 'Antiga', at the top.
    exec(
        QStringLiteral("INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc, ObsOrigem) "
                       "VALUES (1, 0, 125000, '2026-06-01', 0, 'Compra'), (1, 0, 100000, '2026-01-01', 0, 'Antiga')"));
    t.commit();
}

// Shows the form as the program does (not modal, so the test goes on) and waits for it.
template <typename Form> Form *mostrar(Form *f)
{
    // Focus and key checks need an active window, so the wait comes before the form is handed
    // back. If the window doesn't become active the test still goes on, with a warning in the log
    // that helps explain a later focus failure.
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("form not active");
    return f;
}

} // namespace

// Qt Test runs the private slots by itself: init and cleanup around each test function and each
// data row, and mesAno_data once to supply the rows of mesAno. A new test needs just a new slot
// here, and a new global form also needs its delete in cleanup.
class TestFormsDinheiro : public DataModuleTest {
    Q_OBJECT

private slots:
    void init()
    {
        // The clock is fixed before any form exists, because forms take their first month, year
        // and dates from it when they are made. June 2026 in the month forms and 15/06/2026 in the
        // date forms come from this line.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
        openData();
        relatorios::distribuidorDeTeste();
        vendas();
    }
    void cleanup()
    {
        // A test makes just some of these forms. Deleting a null pointer does nothing, so the
        // whole list can run each time, provided a pointer is null when its form doesn't exist.
        // The forms go before closeData, so none of them outlives the open database.
        delete FrRelVendaMes;
        delete FrRelVendaMesProduto;
        delete FrRelClienteVendas;
        delete FrRelProEntregar;
        delete FrReceitaMes;
        delete FrReceitaAno;
        delete FrRelDespesas;
        delete FrRelCheques;
        delete FrRelBoletos;
        delete FrRelQuorvaCash;
        closeData();
        Clock::reset();
    }

    // The controls by the names the program knows them by, with their first states.
    void nomesEEstados()
    {
        FrRelVendaMes = new TFrRelVendaMes;
        FrRelVendaMesProduto = new TFrRelVendaMesProduto;
        FrRelClienteVendas = new TFrRelClienteVendas;
        FrRelDespesas = new TFrRelDespesas;
        FrRelQuorvaCash = new TFrRelQuorvaCash;
        // The names are given as strings beside the members, so renaming a control in the form
        // without changing this list makes the test fail.
        requireNames(FrRelVendaMes, {{"CbMes", FrRelVendaMes->CbMes},
                                     {"EdAno", FrRelVendaMes->EdAno},
                                     {"CbCliente", FrRelVendaMes->CbCliente},
                                     {"CbSomaDia", FrRelVendaMes->CbSomaDia},
                                     {"CbEntrege", FrRelVendaMes->CbEntrege},
                                     {"BuVisualizar", FrRelVendaMes->BuVisualizar}});
        QVERIFY(FrRelVendaMes->CbCliente->isChecked() && FrRelVendaMes->CbSomaDia->isChecked()
                && FrRelVendaMes->CbEntrege->isChecked());
        QVERIFY(FrRelVendaMes->CbMes->isEditable());
        QCOMPARE(FrRelVendaMes->windowTitle(), QStringLiteral("Venda do Mês"));
        // The form by product has no customer box, unlike the month form checked above.
        QVERIFY(FrRelVendaMesProduto->findChild<QCheckBox *>(QStringLiteral("CbCliente")) == nullptr);
        requireNames(FrRelClienteVendas, {{"EdCod", FrRelClienteVendas->EdCod},
                                          {"EdNome", FrRelClienteVendas->EdNome},
                                          {"CbLucro", FrRelClienteVendas->CbLucro},
                                          {"BuGeral", FrRelClienteVendas->BuGeral},
                                          {"Localizar1", FrRelClienteVendas->Localizar1},
                                          {"BuLocalizar", FrRelClienteVendas->BuLocalizar}});
        // The name is filled in by the form from the code, so the keyboard focus must pass over
        // this field.
        QCOMPARE(FrRelClienteVendas->EdNome->focusPolicy(), Qt::NoFocus);
        QCOMPARE(FrRelClienteVendas->BuGeral->text(), QStringLiteral("&Imprimir"));
        requireNames(FrRelDespesas, {{"DtInicio", FrRelDespesas->DtInicio},
                                     {"DtFim", FrRelDespesas->DtFim},
                                     {"CbOrigem", FrRelDespesas->CbOrigem},
                                     {"CbDias", FrRelDespesas->CbDias},
                                     {"BuImprimir", FrRelDespesas->BuImprimir}});
        QVERIFY(FrRelDespesas->CbOrigem->isChecked() && !FrRelDespesas->CbDias->isChecked());
        QVERIFY(FrRelDespesas->findChild<QPushButton *>(QStringLiteral("BuFechar")));
        requireNames(FrRelQuorvaCash, {{"EdCod", FrRelQuorvaCash->EdCod},
                                       {"EdNome", FrRelQuorvaCash->EdNome},
                                       {"DBGrid1", FrRelQuorvaCash->DBGrid1},
                                       {"EdSaldo", FrRelQuorvaCash->EdSaldo},
                                       {"RzBitBtn1", FrRelQuorvaCash->RzBitBtn1}});
        QCOMPARE(FrRelQuorvaCash->windowTitle(), QStringLiteral("QuorvaCash"));
        // The delivery window is set once, when the form is made: today and the next 30 days.
        FrRelProEntregar = new TFrRelProEntregar;
        QCOMPARE(FrRelProEntregar->DtIni->date(), QDate(2026, 6, 15));
        QCOMPARE(FrRelProEntregar->DtFim->date(), QDate(2026, 7, 15));
    }

    void mesAno_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("resultado"); // the preview's title, or the message
        // CbEntrege starts checked, so the month is compared with the delivery date. The line sold
        // on 10 March and delivered on 2 April is therefore missing from March and present in
        // April.
        QTest::newRow("março") << QStringLiteral("Março") << QStringLiteral("2026") << QStringLiteral("Não Encontrou!");
        QTest::newRow("abril") << QStringLiteral("Abril") << QStringLiteral("2026")
                               << QStringLiteral("Relatório de Vendas - Abril / 2026");
        // Without the cedilla the text matches no month name, and the message is about the month
        // itself. A bad year, in the rows below, ends in the ordinary message for an empty result.
        QTest::newRow("mês digitado") << QStringLiteral("Marco") << QStringLiteral("2026")
                                      << QStringLiteral("O mês não é válido!");
        QTest::newRow("sem ano") << QStringLiteral("Abril") << QString() << QStringLiteral("Não Encontrou!");
        QTest::newRow("ano com letra") << QStringLiteral("Abril") << QStringLiteral("20a4")
                                       << QStringLiteral("Não Encontrou!");
        QTest::newRow("ano zero") << QStringLiteral("Abril") << QStringLiteral("0") << QStringLiteral("Não Encontrou!");
        QTest::newRow("nada no mês") << QStringLiteral("Maio") << QStringLiteral("2026")
                                     << QStringLiteral("Não Encontrou!");
    }

    // The month forms: the month typed or chosen, the year, "Somente Entrege" (the line sold in
    // March was delivered in April).
    void mesAno()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, resultado);
        FrRelVendaMes = mostrar(new TFrRelVendaMes);
        // The first states are checked before they are overwritten, since they show that the form
        // follows the fixed clock.
        QCOMPARE(FrRelVendaMes->CbMes->currentText(), QStringLiteral("Junho"));
        QCOMPARE(FrRelVendaMes->EdAno->text(), QStringLiteral("2026"));
        FrRelVendaMes->CbMes->setEditText(mes);
        // Setting the text from code bypasses a validator on the field, so a value such as "20a4"
        // gets in here even though pasting it is refused in anoSoNumeros.
        FrRelVendaMes->EdAno->setText(ano);
        QTest::mouseClick(FrRelVendaMes->BuVisualizar, Qt::LeftButton);
        // The expected text also chooses the branch: a report title means exactly one preview,
        // opened maximised, and other texts mean no preview and that one message. A new row whose
        // message began with "Relatório" would take the wrong branch.
        if (resultado.startsWith(QStringLiteral("Relatório"))) {
            QCOMPARE(m_dialogs->previews.size(), 1);
            QVERIFY(textos(m_dialogs->previews.first(), 0).contains(resultado));
            QCOMPARE(m_dialogs->previewWindows.first(), PreviewWindow::Maximised);
        } else {
            QVERIFY(m_dialogs->previews.isEmpty());
            QCOMPARE(m_dialogs->texts(), QStringList{resultado});
        }
        // Without "Somente Entrege", March has the line and April none.
        m_dialogs->clear();
        // With the box off the sale date counts, so the sale of 10 March is now found. This part
        // repeats for each data row, and also shows that the form still works after a refused
        // month or year.
        FrRelVendaMes->CbEntrege->setChecked(false);
        FrRelVendaMes->CbMes->setEditText(QStringLiteral("Março"));
        FrRelVendaMes->EdAno->setText(QStringLiteral("2026"));
        QTest::mouseClick(FrRelVendaMes->BuVisualizar, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 1);
    }

    // Pasted letters never reach the year of the sales forms; the revenue year takes them and
    // finds nothing.
    void anoSoNumeros()
    {
        FrRelVendaMes = mostrar(new TFrRelVendaMes);
        FrRelVendaMes->EdAno->clear();
        QApplication::clipboard()->setText(QStringLiteral("20a4"));
        FrRelVendaMes->EdAno->setFocus();
        QTest::keyClick(FrRelVendaMes->EdAno, Qt::Key_V, Qt::ControlModifier);
        // The paste is refused as a whole: the field stays empty instead of keeping the digits
        // 204.
        QCOMPARE(FrRelVendaMes->EdAno->text(), QString());
        // The first form is hidden so that the next one can become the active window.
        FrRelVendaMes->hide();

        FrReceitaAno = mostrar(new TFrReceitaAno);
        QCOMPARE(FrReceitaAno->EdAno->text(), QStringLiteral("2026"));
        FrReceitaAno->EdAno->setText(QStringLiteral("20a4"));
        QTest::mouseClick(FrReceitaAno->BuVisualizar, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
        m_dialogs->clear();
        FrReceitaAno->EdAno->setText(QStringLiteral("2026"));
        QTest::mouseClick(FrReceitaAno->BuVisualizar, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 1);
        QVERIFY(textos(m_dialogs->previews.first(), 0).contains(QStringLiteral("Resumo do Ano - 2026")));
    }

    // The customer code: entering clears it; a code of nobody gives the message and the field
    // again, cleared; a known code shows the name; an empty code at "&Imprimir" finds nothing.
    void codigoDoCliente()
    {
        FrRelClienteVendas = mostrar(new TFrRelClienteVendas);
        QCOMPARE(QApplication::focusWidget(), FrRelClienteVendas->EdCod);
        // The code is still empty here, so the button has no customer to print.
        QTest::mouseClick(FrRelClienteVendas->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});

        m_dialogs->clear();
        // vendas creates customers 1 and 2, so 99 belongs to nobody. The lookup happens on leaving
        // the field, which is why sair follows the typing.
        digitar(FrRelClienteVendas->EdCod, QStringLiteral("99"));
        sair(FrRelClienteVendas->EdCod);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
        QCOMPARE(QApplication::focusWidget(), FrRelClienteVendas->EdCod);
        QVERIFY(FrRelClienteVendas->EdCod->text().isEmpty());

        m_dialogs->clear();
        digitar(FrRelClienteVendas->EdCod, QStringLiteral("1"));
        sair(FrRelClienteVendas->EdCod);
        QCOMPARE(FrRelClienteVendas->EdNome->text(), QStringLiteral("Ana Souza"));
        QVERIFY(m_dialogs->texts().isEmpty());
        QTest::mouseClick(FrRelClienteVendas->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 1);
        QVERIFY(textos(m_dialogs->previews.first(), 0).contains(QStringLiteral("Lucro")));

        // Returning to the code starts a new choice.
        FrRelClienteVendas->EdCod->setFocus(Qt::TabFocusReason);
        QVERIFY(FrRelClienteVendas->EdCod->text().isEmpty());
        QVERIFY(FrRelClienteVendas->EdNome->text().isEmpty());
    }

    // F3 opens the search; the chosen code is loaded and the focus goes to "&Imprimir".
    void localizarComF3()
    {
        TFrPesquisa pesquisa;
        // The search form lives on the stack and the global pointer borrows it, so the pointer is
        // set back to null before the function ends.
        FrPesquisa = &pesquisa;
        FrRelClienteVendas = mostrar(new TFrRelClienteVendas);
        QString tabela;
        // The steps are registered before F3 is pressed, because the search opens and closes
        // inside that key press. A failing QVERIFY in here leaves the lambda and not the test, so
        // the table and column names are copied to tabela and compared outside. "Br" matches Bruno
        // Lima and not Ana Souza, which gives code 2.
        whenOpen([&](QWidget *w) {
            auto *p = qobject_cast<TFrPesquisa *>(w);
            QVERIFY(p);
            tabela = p->Tabela + QLatin1Char(' ') + p->Chave + QLatin1Char(' ') + p->Nome;
            QTest::keyClicks(p->EdPesqNome, QStringLiteral("Br"));
            QTest::mouseClick(p->BuOk, Qt::LeftButton);
        });
        QTest::keyClick(FrRelClienteVendas->EdCod, Qt::Key_F3);
        QCOMPARE(tabela, QStringLiteral("CLIENTE COD_CLI nome"));
        QCOMPARE(FrRelClienteVendas->EdCod->text(), QStringLiteral("2"));
        QCOMPARE(FrRelClienteVendas->EdNome->text(), QStringLiteral("Bruno Lima"));
        // This asks the form for its own focus widget, so the check doesn't depend on the window
        // being active again after the search closes.
        QCOMPARE(FrRelClienteVendas->focusWidget(), FrRelClienteVendas->BuGeral);
        FrRelClienteVendas->hide();
        FrPesquisa = nullptr;
    }

    // The check boxes of the expenses and the shown dates of the due-date forms.
    void janelasDeDatas()
    {
        exec(QStringLiteral("INSERT INTO GrupoHis (COD_GRU, DESC_GRU) VALUES (100, 'Casa')"));
        exec(QStringLiteral("INSERT INTO Historico (COD_HIS, COD_GRU, DESC_HIS) VALUES (100, 100, 'Aluguel')"));
        exec(QStringLiteral(
            "INSERT INTO AdmFinanceira (COD_ORI, cod_his, data, Valor) VALUES (1, 100, '2026-06-15', 100000)"));
        FrRelDespesas = mostrar(new TFrRelDespesas);
        QCOMPARE(FrRelDespesas->DtInicio->date(), QDate(2026, 6, 15));
        QVERIFY(FrRelDespesas->DtInicio->hasFocus());
        FrRelDespesas->CbOrigem->setChecked(false);
        FrRelDespesas->CbDias->setChecked(true);
        QTest::mouseClick(FrRelDespesas->BuImprimir, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 1);
        const QStringList t = textos(m_dialogs->previews.first(), 0);
        QVERIFY(t.contains(QStringLiteral("Relatório de Despesas entre 15/06/2026 e 15/06/2026")));
        // contains on a string list compares whole entries. The title, which has the date inside
        // it, doesn't satisfy the first check; the date must stand as a text of its own, as it
        // does with CbDias on. With CbOrigem off, "Negócio" must not appear.
        QVERIFY(t.contains(QStringLiteral("15/06/2026")) && !t.contains(QStringLiteral("Negócio")));
        // A first date after the second finds nothing.
        FrRelDespesas->DtInicio->setDate(QDate(2026, 6, 16));
        QTest::mouseClick(FrRelDespesas->BuImprimir, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts().last(), QStringLiteral("Não Encontrou!"));
        FrRelDespesas->hide();

        m_dialogs->clear();
        // The cheque falls due on the fixed day, which is also the date the form proposes, so it
        // is found without touching the dates.
        pessoas::cheque(1, QStringLiteral("2026-06-15"));
        FrRelCheques = mostrar(new TFrRelCheques);
        QCOMPARE(FrRelCheques->DtFim->date(), QDate(2026, 6, 15));
        QTest::mouseClick(FrRelCheques->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->previews.size(), 1);
        QVERIFY(textos(m_dialogs->previews.first(), 0)
                    .contains(QStringLiteral("Relatório de Cheques que vencem em 15/06/2026")));
        FrRelCheques->hide();

        // No boleto was added, so the same click on this form ends in the message.
        FrRelBoletos = mostrar(new TFrRelBoletos);
        QTest::mouseClick(FrRelBoletos->BuGeral, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts().last(), QStringLiteral("Não Encontrou!"));
    }

    // The statement: a code of nobody shows nothing at all; a customer without credits gets the
    // message, an empty grid and "0"; a customer with credits sees every one and the valid balance.
    void extrato()
    {
        FrRelQuorvaCash = new TFrRelQuorvaCash;
        // Tag carries the customer code into the form, and must be set before MostrarExtrato or
        // ListarCliente is called.
        FrRelQuorvaCash->Tag = 99;
        FrRelQuorvaCash->MostrarExtrato();
        QVERIFY(m_dialogs->calls().isEmpty());
        QVERIFY(FrRelQuorvaCash->isHidden());

        FrRelQuorvaCash->Tag = 2;
        // ListarCliente fills the controls without opening the window, so they can be read
        // straight away. It returns true for a customer that exists, even with no credits to list.
        QVERIFY(FrRelQuorvaCash->ListarCliente());
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não Encontrou!")});
        QCOMPARE(FrRelQuorvaCash->DBGrid1->model()->rowCount(), 0);
        QCOMPARE(FrRelQuorvaCash->EdSaldo->text(), QStringLiteral("0"));
        QCOMPARE(FrRelQuorvaCash->EdNome->text(), QStringLiteral("Bruno Lima"));

        m_dialogs->clear();
        bool visto = false;
        // The statement window holds up MostrarExtrato until it is closed, so the checks run from
        // this callback and the click at its end lets the call return. visto is set after the last
        // check, so it stays false if the callback never runs or a check in it fails.
        whenOpen([&](QWidget *) {
            QAbstractItemModel *m = FrRelQuorvaCash->DBGrid1->model();
            QCOMPARE(m->rowCount(), 2); // the expired credit is listed too
            QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vencimento"));
            // The due date is 75 days after the credit date: 1 January 2026 gives 17 March,
            // already past on 15 June, and 1 June gives 15 August.
            QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("17/03/2026")); // the last written first
            QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("Antiga"));
            QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("15/08/2026"));
            QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("12,50"));
            QCOMPARE(FrRelQuorvaCash->EdCod->text(), QStringLiteral("1"));
            // The balance counts just the valid credit. With the expired 100000 added it would be
            // 22,5. The balance drops the trailing zero that the grid keeps in "12,50".
            QCOMPARE(FrRelQuorvaCash->EdSaldo->text(), QStringLiteral("12,5"));
            visto = true;
            QTest::mouseClick(FrRelQuorvaCash->RzBitBtn1, Qt::LeftButton);
        });
        FrRelQuorvaCash->Tag = 1;
        FrRelQuorvaCash->MostrarExtrato();
        QVERIFY(visto);
        QVERIFY(m_dialogs->calls().isEmpty());
    }

    // The valid credits print without the window; none valid: "Não Encontrou!".
    void creditosValidos()
    {
        FrRelQuorvaCash = new TFrRelQuorvaCash;
        // No Tag is set here, as this report isn't tied to one customer.
        FrRelQuorvaCash->ImprimirValidos();
        QCOMPARE(m_dialogs->previews.size(), 1);
        QCOMPARE(m_dialogs->previews.first().documentName(), QStringLiteral("Report"));
        QVERIFY(FrRelQuorvaCash->isHidden());
        // Marking each credit as fully used leaves nothing to spend, so the June credit stops
        // counting although its date is still good.
        exec(QStringLiteral("UPDATE QuorvaCash SET valorUsado_qc = valor_qc"));
        FrRelQuorvaCash->ImprimirValidos();
        QCOMPARE(m_dialogs->texts().last(), QStringLiteral("Não Encontrou!"));
    }

    // A database error shows the database's message; nothing previews and the form stays.
    void erroDeBanco()
    {
        // Renaming the table makes the report's query fail, which tests a real database error and
        // not an empty result. The single recorded call must be of kind "error", so the usual "Não
        // Encontrou!" must not follow it.
        exec(QStringLiteral("ALTER TABLE Movimento RENAME TO MovimentoAntigo"));
        FrReceitaMes = mostrar(new TFrReceitaMes);
        FrReceitaMes->CbMes->setEditText(QStringLiteral("Março"));
        QTest::mouseClick(FrReceitaMes->BuVisualizar, Qt::LeftButton);
        QVERIFY(m_dialogs->previews.isEmpty());
        QCOMPARE(m_dialogs->calls().size(), 1);
        QCOMPARE(m_dialogs->calls().first().kind, QStringLiteral("error"));
        QVERIFY(FrReceitaMes->isVisible());
        // The typed month survives the error, so the user can try again without entering it anew.
        QCOMPARE(FrReceitaMes->CbMes->currentText(), QStringLiteral("Março"));
    }
};

// Supplies main, with the application object that widgets need, and runs the class. The moc file
// is included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestFormsDinheiro)
#include "tst_formsdinheiro.moc"
