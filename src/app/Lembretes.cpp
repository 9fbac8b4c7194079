#include "app/Lembretes.h"

#include "platform/Database.h"

namespace {

QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// Dates are compared as whole days: a value stored with a time of day still falls on its day,
// and the range keeps the date indexes usable.
int ContarChequesVencendo(const QDate &dia)
{
    return platform::scalar(QStringLiteral("SELECT count(*) FROM Cheque WHERE Vencimento >= ? AND Vencimento < ?"),
                            {iso(dia), iso(dia.addDays(1))})
        .toInt();
}

int ContarClientesEntrega(const QDate &dia)
{
    return platform::scalar(QStringLiteral("SELECT count(DISTINCT v.cod_cli) FROM DVENDA d "
                                           "JOIN Venda v ON v.id_ven = d.ID_VEN "
                                           "WHERE (d.DtEntrega IS NULL OR d.DtEntrega = '') AND d.DtPrevisao <> '' AND d.DtPrevisao < ?"),
                            {iso(dia.addDays(1))})
        .toInt();
}

QString LegendaLembrete(const QString &texto, int n)
{
    return n >= 1 ? texto + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") : texto;
}
