/*
 * Previews the whole team from a single button, with no dates or filters to choose.
 */
#include "reports/UnRelEquipe.h"

#include "data/UnDMQ.h"
#include "reports/ListasPessoas.h"
#include "reports/RelatorioComum.h"

#include <QPushButton>

TFrRelEquipe *FrRelEquipe = nullptr;

TFrRelEquipe::TFrRelEquipe(QWidget *parent) : GlobalWindow(parent)
{
    BuGeral = MontarFormRelatorio(this, QStringLiteral("FrRelEquipe"), QStringLiteral("Relatório da Equipe"),
                                  {{QStringLiteral("BuGeral"), QStringLiteral("&Imprimir")}})
                  .at(0);
    connect(BuGeral, &QPushButton::clicked, this, &TFrRelEquipe::BuGeralClick);
    TraduzirForm(this);
}

void TFrRelEquipe::BuGeralClick()
{
    // The last argument is what keeps the preview for a team without members; dropping it would
    // leave that case to the routine's default.
    ExecutarRelatorio(
        LayoutEquipe(), [] { return LerEquipe(); }, SeVazio::Mostrar);
}
