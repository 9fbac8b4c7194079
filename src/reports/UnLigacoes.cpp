/*
 * Previews the calls due on one day: the caller's date and time is cut to its date, and that same
 * date feeds both the layout and the reader.
 */
#include "reports/UnLigacoes.h"

#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"

TFrLigacao *FrLigacao = nullptr;

TFrLigacao::TFrLigacao(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrLigacao"));
    setWindowTitle(QStringLiteral("Relatório de Ligações"));
    TraduzirForm(this);
}

void TFrLigacao::ListarLigacoes(const QDateTime &data)
{
    const QDate dia = DataSemHora(data).date();
    ExecutarRelatorio(LayoutLigacoes(dia), [&] { return LerLigacoes(dia); });
}
