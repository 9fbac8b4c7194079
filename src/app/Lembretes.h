#pragma once

// The reminder counts of a day that are not counted by a report's own query (birthdays and
// contract anniversaries count the rows of their lists, see reports/ListasPessoas.h).

#include <QDate>
#include <QString>

// Cheques whose due date (Vencimento) is the day.
int ContarChequesVencendo(const QDate &dia);
// Customers with at least one sale line planned (DtPrevisao) on or before the day and not yet
// delivered (DtEntrega empty).
int ContarClientesEntrega(const QDate &dia);

// A reminder item's caption: the text, with " (n)" when n is 1 or more.
QString LegendaLembrete(const QString &texto, int n);
