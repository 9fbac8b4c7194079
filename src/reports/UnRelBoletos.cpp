/*
 * Previews the slips falling due between two dates, which come either from the inherited form's
 * date boxes through the button or from a caller of ListarBoletos.
 */
#include "reports/UnRelBoletos.h"

#include "data/RotData.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosFinanceiros.h"

#include <QDateEdit>

TFrRelBoletos *FrRelBoletos = nullptr;

TFrRelBoletos::TFrRelBoletos(QWidget *parent)
    : GlobalWindow(parent, QStringLiteral("FrRelBoletos"), QStringLiteral("Relatório de Boletos"))
{
}

void TFrRelBoletos::BuGeralClick() { ListarBoletos(DtIni->dateTime(), DtFim->dateTime()); }

void TFrRelBoletos::ListarBoletos(const QDateTime &ini, const QDateTime &fim)
{
    // Only the dates count: day 10 at 18:00 to day 12 at 09:00 becomes day 10 to day 12.
    const QDate d1 = DataSemHora(ini).date();
    const QDate d2 = DataSemHora(fim).date();
    platform::Report r = LayoutBoletos();
    r.setText(QString::fromLatin1(kLbTitulo),
              TituloVencimentos(QStringLiteral("Relatório de Boletos que vencem"), d1, d2));
    ExecutarRelatorio(r, [&] { return LerBoletos(d1, d2); });
}
