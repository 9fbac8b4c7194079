/*
 * Prints the month's sales per product from the period and CbEntrege state chosen on the inherited
 * form, stopping before any layout is built when mesAno gives no period.
 */
#include "reports/UnVendasMesProduto.h"

#include "reports/RelatorioComum.h"
#include "reports/RelatoriosVendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TFrRelVendaMesProduto *FrRelVendaMesProduto = nullptr;

TFrRelVendaMesProduto::TFrRelVendaMesProduto(QWidget *parent) : GlobalWindow(parent)
{
    // The empty list means this form adds no option boxes of its own.
    montar(QStringLiteral("FrRelVendaMesProduto"), QStringLiteral("Venda do Mês"), {}, true);
}

void TFrRelVendaMesProduto::BuVisualizarClick()
{
    const auto periodo = mesAno();
    if (!periodo)
        return;
    platform::Report r = LayoutVendasMesProduto();
    r.setText(QString::fromLatin1(kLbTitulo),
              TituloMesAno(QStringLiteral("Relatório de Vendas"), CbMes->currentText(), EdAno->text()));
    const bool entregue = CbEntrege->isChecked();
    ExecutarRelatorio(r, [&] { return LerVendasMesProduto(periodo->first, periodo->second, entregue); });
}
