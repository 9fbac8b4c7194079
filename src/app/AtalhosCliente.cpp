/*
 * Fills the customer window's callbacks with lambdas that open the other windows for a given
 * customer code. They are stored now and run later, so they work through the global windows and
 * the code they receive, and look up names and dates at the moment of opening. Each dialog is
 * given its customer before exec() shows it.
 */
#include "app/AtalhosCliente.h"

#include "app/UnMenu2.h"
#include "customers/UnAcompanhamento.h"
#include "customers/UnCliente.h"
#include "customers/UnFotos.h"
#include "customers/Unindicacao.h"
#include "data/UnDMQ.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "sales/UnAuxVenda.h"
#include "sales/UnCheque.h"
#include "sales/UnGerarDOC.h"

#include <QLineEdit>

void LigarAtalhosCliente(TFrCliente &cliente)
{
    // The lines after instance() go through the global FrAcompanhamento, so that call has to stay
    // first; the photo, referral and cheque shortcuts follow the same order.
    cliente.AbrirAcompanhamento = [](const QString &codCli) {
        TFrAcompanhamento::instance(FrCliente)->EdCodCli->setText(codCli);
        FrAcompanhamento->QuemChamou = QStringLiteral("Acompanhamento");
        FrAcompanhamento->exec();
    };
    cliente.AbrirFotos = [](const QString &codCli) {
        // A code that does not read as a number is passed on as 0.
        TFrFotos::instance(FrCliente)->CodCliente = int(platform::codeNumber(codCli).value_or(0));
        FrFotos->exec();
    };
    cliente.AbrirIndicacao = [](const QString &codCli) {
        TFrIndicacao::instance(FrCliente)->CodigoCli = codCli;
        FrIndicacao->setWindowTitle(Traduzir(QStringLiteral("Indicações")) + QStringLiteral(" de ")
                                    + platform::trimBlanks(DMQ->getNomeCliente(codCli)));
        // Cleared before the dialog runs and read back after it closes, so the customer window
        // gets this visit's result and not one left from an earlier opening.
        FrIndicacao->Tag = 0;
        FrIndicacao->exec();
        FrCliente->TagIndicacao = FrIndicacao->Tag;
    };
    // The sale shortcuts capture this helper by value, because they outlive this function. It
    // queries the name on each call, so a renamed customer shows correctly in the title.
    const auto nome = [](const QString &codCli) { return platform::trimBlanks(DMQ->getNomeCliente(codCli)); };
    cliente.AbrirVenda = [nome](const QString &codCli) {
        // The sale date is asked of the customer window when the shortcut is used, not when it is
        // wired.
        TFrAuxVenda::AbrirVendaExterno(codCli,
                                       Traduzir(QStringLiteral("Venda")) + QStringLiteral(" para ") + nome(codCli),
                                       FrCliente->DataVendaPadrao());
    };
    cliente.AbrirCheque = [](const QString &codCli) {
        TFrCheque::instance(FrMenu2)->QuemChamou = QStringLiteral("Cliente");
        FrCheque->Cliente = codCli;
        FrCheque->EdCodCli->setText(codCli);
        FrCheque->exec();
    };
    cliente.AbrirVendaCLP = [nome](const QString &codCli) {
        TFrAuxVenda::AbrirVendaCLP(codCli,
                                   Traduzir(QStringLiteral("Venda Cliente Longo Prazo")) + QStringLiteral(" - ")
                                       + nome(codCli),
                                   FrCliente->DataVendaPadrao());
    };
    cliente.AbrirVendaGOLD = [nome](const QString &codCli) {
        TFrAuxVenda::AbrirVendaGOLD(codCli,
                                    Traduzir(QStringLiteral("Venda Cliente GOLD")) + QStringLiteral(" - ")
                                        + nome(codCli),
                                    FrCliente->DataVendaPadrao());
    };
    cliente.AbrirBoletos = [](const QString &codCli) {
        // Unlike the shortcuts above, this one keeps the pointer instance() returns and sets the
        // window up through it.
        TFrGerarDOC *f = TFrGerarDOC::instance(FrMenu2);
        f->QuemChamou = QStringLiteral("FrCliente");
        f->EdCod->setText(codCli);
        f->exec();
    };
}
