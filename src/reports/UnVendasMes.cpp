/*
 * Turns the month form's choices into the monthly sales report: the inherited mesAno gives the
 * period, the check boxes decide which total bands appear, and the reader fetches the rows.
 */
#include "reports/UnVendasMes.h"

#include "reports/RelatorioComum.h"
#include "reports/RelatoriosVendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TFrRelVendaMes *FrRelVendaMes = nullptr;

TFrRelVendaMes::TFrRelVendaMes(QWidget *parent) : GlobalWindow(parent)
{
    CbCliente = Opcao(this, QStringLiteral("CbCliente"), QStringLiteral("Soma por Cliente"), true);
    CbSomaDia = Opcao(this, QStringLiteral("CbSomaDia"), QStringLiteral("Soma por Dia"), true);
    montar(QStringLiteral("FrRelVendaMes"), QStringLiteral("Venda do Mês"), {CbCliente, CbSomaDia}, true);
}

void TFrRelVendaMes::BuVisualizarClick()
{
    // Without a usable period the click ends here and no report is built.
    const auto periodo = mesAno();
    if (!periodo)
        return;
    platform::Report r = LayoutVendasMes();
    r.setText(QString::fromLatin1(kLbTitulo),
              TituloMesAno(QStringLiteral("Relatório de Vendas"), CbMes->currentText(), EdAno->text()));
    // These two boxes change the layout alone; the reader receives month, year and the CbEntrege
    // state, so the same rows are read either way.
    r.setVisible(QString::fromLatin1(kRodapeCliente), CbCliente->isChecked());
    r.setVisible(QString::fromLatin1(kRodapeDia), CbSomaDia->isChecked());
    const bool entregue = CbEntrege->isChecked();
    ExecutarRelatorio(r, [&] { return LerVendasMes(periodo->first, periodo->second, entregue); });
}
