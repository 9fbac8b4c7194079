/*
 * Previews the lines planned for delivery between two dates. The window starts as today and the 30
 * days ahead, and no step runs on showing, so what the user changes stays while the form object
 * exists.
 */
#include "reports/UnRelProEntregar.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/KeyboardConvention.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosVendas.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

TFrRelProEntregar *FrRelProEntregar = nullptr;

TFrRelProEntregar::TFrRelProEntregar(QWidget *parent) : GlobalWindow(parent)
{
    // Set once, when the form is made: later openings keep the user's window.
    const QDate hoje = platform::Clock::today();
    DtIni = SeletorData(this, QStringLiteral("DtIni"));
    DtIni->setDate(hoje);
    DtFim = SeletorData(this, QStringLiteral("DtFim"));
    // Counted in days, not as a calendar month: 1 June gives 1 July, but 1 January gives 31
    // January.
    DtFim->setDate(hoje.addDays(30));
    auto *e = new QLabel(QStringLiteral("e"), this);
    BuImprimi = MontarFormSelecao(this, QStringLiteral("FrRelProEntregar"),
                                  QStringLiteral("Relatório Produtos para Entregar"),
                                  {{QStringLiteral("Entrega Entre"), {DtIni, e, DtFim}}}, {},
                                  {{QStringLiteral("BuImprimi"), QStringLiteral("&Imprimir")}})
                    .at(0);
    connect(BuImprimi, &QPushButton::clicked, this, &TFrRelProEntregar::BuImprimiClick);
    platform::KeyboardConvention::install(this);
    TraduzirForm(this);
}

void TFrRelProEntregar::BuImprimiClick()
{
    // Taken as plain dates at the click, so the reader does not touch the widgets.
    const QDate ini = DtIni->date();
    const QDate fim = DtFim->date();
    ExecutarRelatorio(LayoutProdutosEntregar(), [&] { return LerProdutosEntregar(ini, fim); });
}
