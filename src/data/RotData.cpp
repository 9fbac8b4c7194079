#include "data/RotData.h"

#include "data/UnDMQ.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"

#include <cstdlib>

namespace {

// The day clamped to the month's end, as the month arithmetic below needs it: 31 becomes 30 in
// the short months, and February takes 29 only in a leap year.
QDate clampedDate(int year, int month, int day)
{
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day == 31)
        day = 30;
    if (month == 2 && day >= 29)
        return QDate(year, 2, QDate::isLeapYear(year) ? 29 : 28);
    return QDate(year, month, day);
}

} // namespace

QDateTime DataSemHora(const QDateTime &value) { return QDateTime(value.date(), QTime(0, 0), value.timeSpec()); }

QDate DataSemHora(const QDate &value) { return value; }

bool ValidaData(const QString &text)
{
    if (platform::parseDate(text).isValid())
        return true;
    platform::dialogs().showMessage(Traduzir(QStringLiteral("A data não é válida!")));
    return false;
}

QDate SomaMeses(const QDate &date, int months)
{
    if (!date.isValid())
        return {};
    if (months < 0)
        return SubtraiMeses(date, -months);
    int year = date.year();
    int month = date.month() + months;
    const int k = (month - 1) / 12;
    year += k;
    month -= 12 * k;
    return clampedDate(year, month, date.day());
}

QDate SubtraiMeses(const QDate &date, int months)
{
    if (!date.isValid())
        return {};
    if (months < 0)
        return SomaMeses(date, -months);
    const int m = date.month() - months;
    const int k = std::abs((m - 12) / 12); // C++ division cuts toward zero, as the rule wants
    return clampedDate(date.year() - k, 12 * k + m, date.day());
}

int AnoData(const QDate &date) { return date.year(); }
int MesData(const QDate &date) { return date.month(); }
int DiaData(const QDate &date) { return date.day(); }
