// From the ribbon: a customer opened through "Cliente" reaches its follow-up, photos and
// referrals through the shortcuts, and " Cliente" in the referral window starts the new customer
// in the register.

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "app/UnMenu2.h"
#include "customers/UnAcompanhamento.h"
#include "customers/UnCliente.h"
#include "customers/UnFotos.h"
#include "customers/Unindicacao.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using platform::exec;

class TestAtalhosCliente : public DataModuleTest {
    Q_OBJECT

private slots:
    void init()
    {
        openData();
        DMQ->ArqIni.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 3);
        exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (5, 'Ana Lima')"));
        exec(QStringLiteral("INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, COD_SIT, cod_cid) VALUES"
                            " (5, 1, 'Rui Alves', '3333-4444', 1, 0)"));
        FrMenu2 = new TFrMenu2;
        FrMenu2->FormCreate();
    }
    void cleanup()
    {
        delete FrMenu2;
        QVERIFY(!FrCliente && !FrAcompanhamento && !FrFotos && !FrIndicacao);
        closeData();
    }

    void atalhos()
    {
        bool habilitados = false;
        QString codAcomp, nomeAcomp, quem, tituloIndicacao, novoCodigo, novoNome;
        int codFotos = -1;
        // Each whenOpen is set up before the trigger that opens its window, and the inner ones are
        // set up while the customer window is open.
        whenOpen([&](QWidget *w) {
            auto *f = qobject_cast<TFrCliente *>(w);
            QVERIFY(f);
            // setText does not move the focus, so the exit handler that loads the customer is
            // called by hand.
            f->EdCod->setText(QStringLiteral("5"));
            f->EdCodExit();
            habilitados = f->Acompanhamento1->isEnabled() && f->Fotos1->isEnabled() && f->Indicacoes1->isEnabled();
            whenOpen([&](QWidget *a) {
                auto *fa = qobject_cast<TFrAcompanhamento *>(a);
                QVERIFY(fa && fa == FrAcompanhamento);
                codAcomp = fa->EdCodCli->text();
                nomeAcomp = fa->DBEdit6->text();
                quem = fa->QuemChamou;
            });
            // The first shortcut has to be done before the next whenOpen is set, otherwise the
            // photo callback could meet the wrong window.
            f->Acompanhamento1->trigger();
            whenOpen([&](QWidget *p) {
                auto *fp = qobject_cast<TFrFotos *>(p);
                QVERIFY(fp && fp == FrFotos);
                codFotos = fp->CodCliente;
            });
            f->Fotos1->trigger();
            whenOpen([&](QWidget *i) {
                auto *fi = qobject_cast<TFrIndicacao *>(i);
                QVERIFY(fi && fi == FrIndicacao);
                tituloIndicacao = fi->windowTitle();
                fi->EdOrdem->setText(QStringLiteral("1"));
                fi->EdOrdemExit();
                QVERIFY(fi->BuCliente->isEnabled());
                fi->BuCliente->click();
            });
            f->Indicacoes1->trigger();
            // Read after the referral window has done its work: the new customer is started in
            // this same register window, so code 5 must have given way to 6 and the name to that
            // of the referral.
            novoCodigo = f->EdCod->text();
            novoNome = f->DBEdit1->text();
        });
        FrMenu2->action(QStringLiteral("AcCadClientes"))->trigger();

        QVERIFY(habilitados);
        QCOMPARE(codAcomp, QStringLiteral("5"));
        QCOMPARE(nomeAcomp, QStringLiteral("Ana Lima"));
        QCOMPARE(quem, QStringLiteral("Acompanhamento"));
        QCOMPARE(codFotos, 5);
        QCOMPARE(tituloIndicacao, QStringLiteral("Indicações de Ana Lima"));
        // The register still exists here although its callback is over; it goes away with the menu
        // in cleanup().
        QCOMPARE(FrCliente->TagIndicacao, 1);
        QCOMPARE(novoCodigo, QStringLiteral("6"));
        QCOMPARE(novoNome, QStringLiteral("Rui Alves"));
    }
};

QTEST_MAIN(TestAtalhosCliente)
#include "tst_atalhoscliente.moc"
