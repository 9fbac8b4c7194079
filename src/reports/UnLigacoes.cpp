/*
 * Previews the calls due on one day: the moment passed in is cut to its date, and that one date
 * goes to both the layout and the reader, so heading and rows agree.
 */
#include "reports/UnLigacoes.h"

#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"

TFrLigacao *FrLigacao = nullptr;

TFrLigacao::TFrLigacao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrLigacao"));
    setWindowTitle(QStringLiteral("Relatório de Ligações"));
    TraduzirForm(this);
}

TFrLigacao::~TFrLigacao()
{
    if (FrLigacao == this)
        FrLigacao = nullptr;
}

void TFrLigacao::ListarLigacoes(const QDateTime &data)
{
    const QDate dia = DataSemHora(data).date();
    ExecutarRelatorio(LayoutLigacoes(dia), [&] { return LerLigacoes(dia); });
}
