/*
 * Previews the income summary of one month on the month and year form it inherits, adding only the
 * title and the reader to what that form supplies.
 */
#include "reports/UnReceitaMes.h"

#include "reports/RelatorioComum.h"
#include "reports/RelatoriosVendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TFrReceitaMes *FrReceitaMes = nullptr;

TFrReceitaMes::TFrReceitaMes(QWidget *parent) : GlobalWindow(parent)
{
    // Neither the Enter/Esc convention nor a key filter on the year here.
    montar(QStringLiteral("FrReceitaMes"), QStringLiteral("Receita Mês"), {}, false);
}

void TFrReceitaMes::BuVisualizarClick()
{
    // Without a month and year the click ends here, before a layout is built.
    const auto periodo = mesAno();
    if (!periodo)
        return;
    platform::Report r = LayoutReceitaMes();
    r.setText(QString::fromLatin1(kLbTitulo),
              TituloMesAno(QStringLiteral("Resumo do Mês"), CbMes->currentText(), EdAno->text()));
    const bool entregue = CbEntrege->isChecked();
    ExecutarRelatorio(r, [&] { return LerReceitaMes(periodo->first, periodo->second, entregue); });
}
