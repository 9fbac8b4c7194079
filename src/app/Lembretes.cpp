#include "app/Lembretes.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "sales/VendaDados.h"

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
    // The same pending lines as the deliveries window lists.
    return platform::scalar(QStringLiteral("SELECT count(DISTINCT v.cod_cli) FROM DVENDA d "
                                           "JOIN Venda v ON v.id_ven = d.ID_VEN WHERE ")
                                + vendas::EntregaPendenteSql(),
                            {vendas::LimiteEntregaPendente(dia)})
        .toInt();
}

QString LegendaLembrete(const QString &texto, int n)
{
    return n >= 1 ? texto + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") : texto;
}
