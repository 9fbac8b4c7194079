/*
 * Previews the expenses between two dates, with or without a breakdown by day. The button picks
 * one of two public methods from the day check box, and both end in the same private routine,
 * which reads the dates and the origin box itself. Each showing sets both dates back to today but
 * leaves the check boxes as the user last had them.
 */
#include "reports/UnRelDespesas.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/KeyboardConvention.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosFinanceiros.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TFrRelDespesas *FrRelDespesas = nullptr;

TFrRelDespesas::TFrRelDespesas(QWidget *parent) : GlobalWindow(parent)
{
    DtInicio = SeletorData(this, QStringLiteral("DtInicio"));
    DtFim = SeletorData(this, QStringLiteral("DtFim"));
    auto *e = new QLabel(QStringLiteral("e"), this);
    CbOrigem = Opcao(this, QStringLiteral("CbOrigem"), QStringLiteral("Listar Origem"), true);
    CbDias = Opcao(this, QStringLiteral("CbDias"), QStringLiteral("Mostar Dias"), false);
    BuImprimir = MontarFormSelecao(this, QStringLiteral("FrRelDespesas"), QStringLiteral("Relatório de Despesas"),
                                   {{QStringLiteral("Despesas entre"), {DtInicio, e, DtFim}}}, {CbOrigem, CbDias},
                                   {{QStringLiteral("BuImprimir"), QStringLiteral("&Imprimir")}},
                                   {QStringLiteral("BuFechar"), QStringLiteral("&Fechar")})
                     .at(0);
    connect(BuImprimir, &QPushButton::clicked, this, &TFrRelDespesas::BuImprimirClick);
    platform::KeyboardConvention::install(this);
    TraduzirForm(this);
}

void TFrRelDespesas::FormShow()
{
    DtInicio->setDate(platform::Clock::today());
    DtFim->setDate(platform::Clock::today());
    DtInicio->setFocus();
}

// Only `CbDias` is looked at here; the origin box is applied in imprimir, so it counts on both
// paths.
void TFrRelDespesas::BuImprimirClick()
{
    if (CbDias->isChecked())
        ImprimirDias();
    else
        ImprimirSemDias();
}

void TFrRelDespesas::ImprimirSemDias() { imprimir(false); }

void TFrRelDespesas::ImprimirDias() { imprimir(true); }

void TFrRelDespesas::imprimir(bool porDia)
{
    const QDate ini = DtInicio->date();
    const QDate fim = DtFim->date();
    // Layout and reader must get the same flag, since the rows read have to suit the lines laid
    // out.
    platform::Report r = LayoutDespesas(porDia);
    r.setText(QString::fromLatin1(kLbTitulo), TituloDespesas(QStringLiteral("Relatório de Despesas"), ini, fim));
    // Hidden, the origin still keeps its lines apart.
    r.setVisible(QString::fromLatin1(kOrigem), CbOrigem->isChecked());
    ExecutarRelatorio(r, [&] { return LerDespesas(ini, fim, porDia); });
}
