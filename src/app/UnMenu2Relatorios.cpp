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

void TFrMenu2::AcRelVendasExecute() { TFrRelVendaMes::instance(this)->exec(); }
void TFrMenu2::AcRelVendasProExecute() { TFrRelVendaMesProduto::instance(this)->exec(); }
void TFrMenu2::AcRelVendasCliExecute() { TFrRelClienteVendas::instance(this)->exec(); }
void TFrMenu2::AcRelProEntregarExecute() { TFrRelProEntregar::instance(this)->exec(); }
void TFrMenu2::AcRelReceitaMesExecute() { TFrReceitaMes::instance(this)->exec(); }
void TFrMenu2::AcRelReceitaAnoExecute() { TFrReceitaAno::instance(this)->exec(); }
void TFrMenu2::AcRelIndicacaoExecute() { TFrRelIndicacoes::instance(this)->exec(); }
void TFrMenu2::AcRelIndicacaoCidadesExecute() { TFrRelIndicacoesCidades::instance(this)->exec(); }
void TFrMenu2::AcRelEmailCadastradosExecute() { TFrMail::instance(this)->exec(); }
void TFrMenu2::AcRelEmailExcelExecute() { TFREmailExcel::instance(this)->exec(); }
// The postcard page starts on the reminder date the window shows when the form is first made.
void TFrMenu2::AcRelEtiquetasExecute() { TFrEtiquetas::instance(DtLembretes->date(), this)->exec(); }
// Each opening says anew which stock the quantity report lists.
void TFrMenu2::AcRelEstoqueExecute()
{
    TFrEstoque::instance(this)->FiltrarEstoque = false;
    FrEstoque->exec();
}
void TFrMenu2::AcRelEstoqueMinimoExecute()
{
    TFrEstoque::instance(this)->FiltrarEstoque = true;
    FrEstoque->exec();
}
void TFrMenu2::AcRelDespesasExecute() { TFrRelDespesas::instance(this)->exec(); }
void TFrMenu2::AcRelChequesExecute() { TFrRelCheques::instance(this)->exec(); }
void TFrMenu2::AcRelBoletosExecute() { TFrRelBoletos::instance(this)->exec(); }
// The report of valid credits prints without the statement's window showing.
void TFrMenu2::AcRelQuorvacashExecute() { TFrRelQuorvaCash::instance(this)->ImprimirValidos(); }

void TFrMenu2::RzGpLembretesItems3Click()
{
    const QDateTime dia(DtLembretes->date(), QTime(0, 0));
    TFrRelCheques::instance(this)->ListarCheques(dia, dia);
}

void TFrMenu2::AbrirExtratoQuorvaCash(int codCli)
{
    TFrRelQuorvaCash *f = TFrRelQuorvaCash::instance(this);
    f->Tag = codCli;
    f->MostrarExtrato();
}
