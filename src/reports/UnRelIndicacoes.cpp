/*
 * Previews the referrals for a window of presentation dates. The window is filled in when the form
 * is built and no step runs on showing, so the dates last as long as the form object does. The
 * button reads them afresh at each click.
 */
#include "reports/UnRelIndicacoes.h"

#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosIndicacoes.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

TFrRelIndicacoes *FrRelIndicacoes = nullptr;

TFrRelIndicacoes::TFrRelIndicacoes(QWidget *parent) : GlobalWindow(parent)
{
    DtInicio = SeletorData(this, QStringLiteral("DtInicio"));
    DtFim = SeletorData(this, QStringLiteral("DtFim"));
    auto *e = new QLabel(QStringLiteral("e"), this);
    BuGeral = MontarFormSelecao(this, QStringLiteral("FrRelIndicacoes"), QStringLiteral("Relatório de Indicacões"),
                                {{QStringLiteral("Apresentações realizadas entre"), {DtInicio, e, DtFim}}}, {},
                                {{QStringLiteral("BuGeral"), QStringLiteral("&Imprimir")}})
                  .at(0);
    connect(BuGeral, &QPushButton::clicked, this, &TFrRelIndicacoes::BuGeralClick);
    // At creation only: later openings keep the dates the user chose.
    const QDate hoje = platform::Clock::today();
    DtFim->setDate(hoje);
    // One calendar month back from today: on 15 May the window starts as 15 April to 15 May.
    DtInicio->setDate(SubtraiMeses(hoje, 1));
    TraduzirForm(this);
}

void TFrRelIndicacoes::BuGeralClick()
{
    const QDate ini = DtInicio->date();
    const QDate fim = DtFim->date();
    ExecutarRelatorio(LayoutIndicacoes(), [&] { return LerIndicacoes(ini, fim); });
}
