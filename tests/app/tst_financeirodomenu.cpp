// The ribbon's "Receita", "Despesa" and "Cheque" and the customer register's "Cheques": each
// creates its window on first use into its global and shows it modally, with the caller's fields.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "app/UnMenu2.h"
#include "customers/UnCliente.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnCheque.h"
#include "sales/UnDespesas.h"
#include "sales/UnMovimento.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The windows are reached through the global pointers that the menu's actions fill, so each test
// checks both the window that appeared and the global that should hold it.
class TestFinanceiroDoMenu : public DataModuleTest {
    Q_OBJECT

    // Runs `abrir` and, once a modal window of type Form is up, inspects it and presses `fechar`.
    template <class Form>
    Form *abrirEFechar(const std::function<void()> &abrir, QPushButton *Form::*fechar,
                       const std::function<void(Form *)> &ver = {})
    {
        Form *visto = nullptr;
        // Registered before abrir runs, because a modal window keeps abrir from returning until it
        // is closed; the click on fechar is what lets it go on.
        whenOpen([&](QWidget *w) {
            if (auto *f = qobject_cast<Form *>(w)) {
                visto = f;
                // Runs while the window is still open, the only time its focus can be checked.
                if (ver)
                    ver(f);
                (f->*fechar)->click();
            }
        });
        abrir();
        // Null when no window of type Form came up. Otherwise the pointer outlives the closing,
        // since the window is hidden and kept for the next use.
        return visto;
    }
    std::function<void()> acao(const char *nome)
    {
        // The menu is looked up when the action is run, not when the function is built. Only the
        // pointer to the name is captured, so pass a literal.
        return [nome] { FrMenu2->action(QString::fromLatin1(nome))->trigger(); };
    }

private slots:
    void init()
    {
        openData();
        DMQ->ArqIni.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 3);
        FrMenu2 = new TFrMenu2;
        FrMenu2->FormCreate();
    }
    void cleanup()
    {
        delete FrMenu2; // owns the windows it created
        // Destroying the windows must also clear their globals; a leftover pointer would be taken
        // for a window that already exists. The data is closed after this, once nothing on screen
        // uses it.
        QVERIFY(!FrMovimento && !FrDespesas && !FrCheque && !FrCliente);
        closeData();
    }

    void receitaEDespesa()
    {
        QVERIFY(FrMenu2->action(QStringLiteral("AcReceita"))->isEnabled());
        QVERIFY(FrMenu2->action(QStringLiteral("AcDespesa"))->isEnabled());
        TFrMovimento *m = abrirEFechar<TFrMovimento>(acao("AcReceita"), &TFrMovimento::BuFechar);
        QVERIFY(m);
        QCOMPARE(m, FrMovimento);
        // Second use: the same window must be shown again, not a new one.
        QCOMPARE(abrirEFechar<TFrMovimento>(acao("AcReceita"), &TFrMovimento::BuFechar), m);
        TFrDespesas *d = abrirEFechar<TFrDespesas>(acao("AcDespesa"), &TFrDespesas::BuFechar);
        QVERIFY(d);
        QCOMPARE(d, FrDespesas);
    }

    void chequeDoMenu()
    {
        QVERIFY(FrMenu2->action(QStringLiteral("AcCadCheque"))->isEnabled());
        QString tag;
        TFrCheque *c = abrirEFechar<TFrCheque>(acao("AcCadCheque"), &TFrCheque::BuFechar, [&](TFrCheque *f) {
            tag = f->QuemChamou;
            // The application has no focus widget until one of its windows is active, so the focus
            // check has to wait.
            QVERIFY(QTest::qWaitForWindowActive(f));
            QCOMPARE(QApplication::focusWidget(), f->EdCodCli);
        });
        QVERIFY(c);
        QCOMPARE(c, FrCheque);
        QCOMPARE(tag, QStringLiteral("Menu"));
        // Opening it without a customer must not bring up any message.
        QVERIFY(m_dialogs->calls().isEmpty());
    }

    void chequeDoCliente()
    {
        platform::exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (4, 'Bia Reis')"));
        platform::exec(QStringLiteral("INSERT INTO Cheque (cod_cli, Banco, Agencia, Conta, Cheque, Valor, Nome) "
                                      "VALUES (4, '33', '12', '55', '000001', 1000000, 'Bia Reis')"));
        // The customer register opened from the ribbon, with customer 4 loaded.
        TFrCliente *cli = nullptr;
        // Filled while the cheque window is open and compared at the end; they stay empty if it
        // never opens, so the comparisons also prove that it did.
        QString banco, nome, total;
        whenOpen([&](QWidget *w) {
            auto *f = qobject_cast<TFrCliente *>(w);
            if (!f)
                return;
            cli = f;
            // A failed QVERIFY returns from the function it is in. The inner lambda confines that
            // return, so the click on BuFechar still happens and the modal window does not hold up
            // the test.
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(f));
                digitar(f->EdCod, QStringLiteral("4"));
                // Leaving the code field is what loads customer 4 and enables the cheques command.
                sair(f->EdCod);
                QVERIFY(f->Cheques1->isEnabled());
                // Set from inside the first handler, with the customer window still open, since
                // trigger blocks on the second modal window.
                whenOpen([&](QWidget *w) {
                    auto *c = qobject_cast<TFrCheque *>(w);
                    QVERIFY(c);
                    QVERIFY(QTest::qWaitForWindowActive(c));
                    banco = c->EdBan->text();
                    nome = c->EdNomeCli->text();
                    total = c->EdTotal->text();
                    QCOMPARE(c->QuemChamou, QStringLiteral("Cliente"));
                    QCOMPARE(c->Cliente, QStringLiteral("4"));
                    // With the customer already given, typing starts at the bank; from the menu it
                    // starts at the customer's code.
                    QCOMPARE(c->focusWidget(), c->EdBan);
                });
                f->Cheques1->trigger();
            }();
            f->BuFechar->click();
        });
        FrMenu2->action(QStringLiteral("AcCadClientes"))->trigger();
        QVERIFY(cli);
        QCOMPARE(nome, QStringLiteral("Bia Reis"));
        QCOMPARE(banco, QStringLiteral("33"));
        // The customer's only cheque is stored as 1000000 ten-thousandths, which is 100,00.
        QCOMPARE(total, QStringLiteral("$ 100,00"));
    }
};

QTEST_MAIN(TestFinanceiroDoMenu)
#include "tst_financeirodomenu.moc"
