// The ribbon's "Cliente" and "Produto": each creates its register on first use into its global,
// shows it modally, and shows the same window again on the next click.

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "app/UnMenu2.h"
#include "customers/UnCliente.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnCadProduto.h"
#include "sales/UnVendaCLP.h"
#include "sales/UnVendaGOLD.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The menu is made anew for each test and owns the two registers it creates. The windows are
// modal, so the checks inside a window are queued with whenOpen before the call that opens it.
class TestCadastrosDoMenu : public DataModuleTest {
    Q_OBJECT

    // Triggers `action` and, once its modal window is up, records it and presses `fechar`.
    template <class Form> Form *abrirEFechar(const QString &action, QPushButton *Form::*fechar, QString *codigo)
    {
        // Stays null when no window of type Form comes up, which cliente and produto check.
        Form *visto = nullptr;
        whenOpen([&](QWidget *w) {
            if (auto *f = qobject_cast<Form *>(w)) {
                visto = f;
                *codigo = f->EdCod->text();
                (f->*fechar)->click();
            }
        });
        // trigger() returns only after the modal window has closed. The hook above therefore has
        // to be set first, and its references to locals are still good when it runs.
        FrMenu2->action(action)->trigger();
        return visto;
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
        delete FrMenu2; // owns the registers it created
        // The registers have to clear their globals when they are destroyed; a pointer left over
        // would lead the next test to a dead window.
        QVERIFY(!FrCliente && !FrCadastroProduto);
        closeData();
    }

    void cliente()
    {
        QVERIFY(FrMenu2->action(QStringLiteral("AcCadClientes"))->isEnabled());
        QString codigo;
        TFrCliente *primeiro = abrirEFechar<TFrCliente>(QStringLiteral("AcCadClientes"), &TFrCliente::BuFechar,
                                                        &codigo);
        QVERIFY(primeiro);
        QCOMPARE(primeiro, FrCliente);
        QCOMPARE(codigo, QStringLiteral("1"));
        QVERIFY(!primeiro->isVisible());
        QCOMPARE(abrirEFechar<TFrCliente>(QStringLiteral("AcCadClientes"), &TFrCliente::BuFechar, &codigo), primeiro);
    }

    // The customer register's "Vendas CLP" and "Vendas GOLD" open the long-term and plan sale
    // forms on the default date with their captions.
    void atalhosDeVenda()
    {
        // The spaces around the name are part of the test: the window titles below show "Maria"
        // without them.
        platform::exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (5, ' Maria ')"));
        QString codigo;
        // The register is opened and closed just to have FrCliente created and its two sale
        // callbacks in place.
        abrirEFechar<TFrCliente>(QStringLiteral("AcCadClientes"), &TFrCliente::BuFechar, &codigo);
        QVERIFY(FrCliente->AbrirVendaCLP && FrCliente->AbrirVendaGOLD);
        const QString hoje = platform::formatDate(platform::Clock::today());
        // Set before the call, since AbrirVendaCLP shows the form modally; reject() closes it and
        // lets the call return.
        whenOpen([&](QWidget *w) {
            QCOMPARE(w, FrVendaCLP);
            QCOMPARE(w->windowTitle(), QStringLiteral("Venda Cliente Longo Prazo - Maria"));
            QCOMPARE(FrVendaCLP->MkData->text(), hoje);
            QCOMPARE(FrVendaCLP->Cliente, QStringLiteral("5"));
            QCOMPARE(FrVendaCLP->Origem, 1);
            FrVendaCLP->reject();
        });
        FrCliente->AbrirVendaCLP(QStringLiteral("5"));
        whenOpen([&](QWidget *w) {
            QCOMPARE(w, FrVendaGOLD);
            QCOMPARE(w->windowTitle(), QStringLiteral("Venda Cliente GOLD - Maria"));
            QCOMPARE(FrVendaGOLD->MkData->text(), hoje);
            FrVendaGOLD->reject();
        });
        FrCliente->AbrirVendaGOLD(QStringLiteral("5"));
        // cleanup deletes only the menu with its registers, so the sale forms are deleted here,
        // while the data is still open.
        delete FrVendaCLP;
        delete FrVendaGOLD;
    }

    void produto()
    {
        QVERIFY(FrMenu2->action(QStringLiteral("AcCadProdutos"))->isEnabled());
        QString codigo;
        TFrCadastroProduto *f = abrirEFechar<TFrCadastroProduto>(QStringLiteral("AcCadProdutos"),
                                                                 &TFrCadastroProduto::BuFechar, &codigo);
        QVERIFY(f);
        QCOMPARE(f, FrCadastroProduto);
        // The product register is told who opened it; from the ribbon this is "MENU".
        QCOMPARE(f->QuemChamou, QStringLiteral("MENU"));
        QCOMPARE(codigo, QStringLiteral("1"));
    }
};

QTEST_MAIN(TestCadastrosDoMenu)
#include "tst_cadastrosdomenu.moc"
