#include "app/Lembretes.h"

#include "platform/Database.h"
#include "platform/DateText.h"

using platform::isoDate;

// Dates are compared as whole days: a value stored with a time of day still falls on its day,
// and the range keeps the date indexes usable.
int ContarChequesVencendo(const QDate &dia)
{
    return platform::scalar(QStringLiteral("SELECT count(*) FROM Cheque WHERE Vencimento >= ? AND Vencimento < ?"),
                            {isoDate(dia), isoDate(dia.addDays(1))})
        .toInt();
}

int ContarClientesEntrega(const QDate &dia)
{
    return platform::scalar(QStringLiteral("SELECT count(DISTINCT v.cod_cli) FROM DVENDA d "
                                           "JOIN Venda v ON v.id_ven = d.ID_VEN "
                                           "WHERE (d.DtEntrega IS NULL OR d.DtEntrega = '') AND d.DtPrevisao <> '' AND d.DtPrevisao < ?"),
                            {isoDate(dia.addDays(1))})
        .toInt();
}

QString LegendaLembrete(const QString &texto, int n)
{
    return n >= 1 ? texto + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") : texto;
}
