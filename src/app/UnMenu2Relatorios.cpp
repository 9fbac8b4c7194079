// The main window's money reports: the ribbon actions of the sales, revenue, expense, cheque,
// slip and credit reports, and the credit statement the sale forms open.

#include "app/UnMenu2.h"

#include "reports/UnEmailExcel.h"
#include "reports/UnEstoque.h"
#include "reports/UnEtiquetas.h"
#include "reports/UnReceitaAno.h"
#include "reports/UnReceitaMes.h"
#include "reports/UnRelBoletos.h"
#include "reports/UnRelCheques.h"
#include "reports/UnRelDespesas.h"
#include "reports/UnRelIndicacoes.h"
#include "reports/UnRelIndicacoesCidades.h"
#include "reports/UnRelMail.h"
#include "reports/UnRelProEntregar.h"
#include "reports/UnRelQuorvaCash.h"
#include "reports/UnVendasCliente.h"
#include "reports/UnVendasMes.h"
#include "reports/UnVendasMesProduto.h"

#include <QDateEdit>

namespace {

// The form in its global, created on first use as a child of the main window.
template <typename Form>
Form *criado(Form *&global, QWidget *parent)
{
    if (!global)
        global = new Form(parent);
    return global;
}

} // namespace

void TFrMenu2::AcRelVendasExecute() { criado(FrRelVendaMes, this)->exec(); }
void TFrMenu2::AcRelVendasProExecute() { criado(FrRelVendaMesProduto, this)->exec(); }
void TFrMenu2::AcRelVendasCliExecute() { criado(FrRelClienteVendas, this)->exec(); }
void TFrMenu2::AcRelProEntregarExecute() { criado(FrRelProEntregar, this)->exec(); }
void TFrMenu2::AcRelReceitaMesExecute() { criado(FrReceitaMes, this)->exec(); }
void TFrMenu2::AcRelReceitaAnoExecute() { criado(FrReceitaAno, this)->exec(); }
void TFrMenu2::AcRelIndicacaoExecute() { criado(FrRelIndicacoes, this)->exec(); }
void TFrMenu2::AcRelIndicacaoCidadesExecute() { criado(FrRelIndicacoesCidades, this)->exec(); }
void TFrMenu2::AcRelEmailCadastradosExecute() { criado(FrMail, this)->exec(); }
void TFrMenu2::AcRelEmailExcelExecute() { criado(FREmailExcel, this)->exec(); }
// The postcard page starts on the reminder date the window shows when the form is first made.
void TFrMenu2::AcRelEtiquetasExecute()
{
    if (!FrEtiquetas)
        FrEtiquetas = new TFrEtiquetas(DtLembretes->date(), this);
    FrEtiquetas->exec();
}
// Each opening says anew which stock the quantity report lists.
void TFrMenu2::AcRelEstoqueExecute()
{
    criado(FrEstoque, this)->FiltrarEstoque = false;
    FrEstoque->exec();
}
void TFrMenu2::AcRelEstoqueMinimoExecute()
{
    criado(FrEstoque, this)->FiltrarEstoque = true;
    FrEstoque->exec();
}
void TFrMenu2::AcRelDespesasExecute() { criado(FrRelDespesas, this)->exec(); }
void TFrMenu2::AcRelChequesExecute() { criado(FrRelCheques, this)->exec(); }
void TFrMenu2::AcRelBoletosExecute() { criado(FrRelBoletos, this)->exec(); }
// The report of valid credits prints without the statement's window showing.
void TFrMenu2::AcRelQuorvacashExecute() { criado(FrRelQuorvaCash, this)->ImprimirValidos(); }

void TFrMenu2::RzGpLembretesItems3Click()
{
    const QDateTime dia(DtLembretes->date(), QTime(0, 0));
    criado(FrRelCheques, this)->ListarCheques(dia, dia);
}

void TFrMenu2::AbrirExtratoQuorvaCash(int codCli)
{
    TFrRelQuorvaCash *f = criado(FrRelQuorvaCash, this);
    f->Tag = codCli;
    f->MostrarExtrato();
}
