/*
 * Both the button and outside callers go through ListarCheques, which reduces its two moments to
 * dates and previews the cheques due between them.
 */
#include "reports/UnRelCheques.h"

#include "data/RotData.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosFinanceiros.h"

#include <QDateEdit>

TFrRelCheques *FrRelCheques = nullptr;

TFrRelCheques::TFrRelCheques(QWidget *parent)
    : GlobalWindow(parent, QStringLiteral("FrRelCheques"), QStringLiteral("Relatório de Cheques "))
{
}

void TFrRelCheques::BuGeralClick() { ListarCheques(DtIni->dateTime(), DtFim->dateTime()); }

void TFrRelCheques::ListarCheques(const QDateTime &ini, const QDateTime &fim)
{
    const QDate d1 = DataSemHora(ini).date();
    const QDate d2 = DataSemHora(fim).date();
    platform::Report r = LayoutCheques();
    // Title and reader get the same two dates, so the heading names the window that was read.
    r.setText(QString::fromLatin1(kLbTitulo),
              TituloVencimentos(QStringLiteral("Relatório de Cheques que vencem"), d1, d2));
    ExecutarRelatorio(r, [&] { return LerCheques(d1, d2); });
}
