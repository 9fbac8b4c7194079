/*
 * Previews the postcards due on a single day, with no controls of its own: the date comes from the
 * caller and goes to both layout and reader.
 */
#include "reports/UnRelPostais.h"

#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"

TFrRelPostais *FrRelPostais = nullptr;

TFrRelPostais::TFrRelPostais(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrRelPostais"));
    setWindowTitle(QStringLiteral("Relatório de Postais"));
    TraduzirForm(this);
}

void TFrRelPostais::Visualizar(const QDateTime &data)
{
    const QDate dia = DataSemHora(data).date();
    ExecutarRelatorio(LayoutPostais(dia), [&] { return LerPostais(dia); });
}
