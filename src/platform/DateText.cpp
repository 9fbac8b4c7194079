/*
 * Converts dates between QDate and two texts: the day/month/year that users type and the ISO form
 * the database holds.
 */
#include "platform/DateText.h"

#include <QStringList>

namespace platform {

namespace {

// The number a field of ASCII digits holds, or -1.
int field(QString text, int minDigits, int maxDigits)
{
    // Trimming comes before the length check, so "5 " from a masked edit counts as one digit.
    text = text.trimmed();
    if (text.size() < minDigits || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QDate parseDate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    const int day = field(parts.at(0), 1, 2);
    const int month = field(parts.at(1), 1, 2);
    const int year = field(parts.at(2), 4, 4);
    // Catches both a zero and the -1 that field() gives for a malformed part.
    if (day < 1 || month < 1 || year < 1)
        return {};
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString isoDate(const QDate &date) { return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

// "2024-03-05 14:07:09" is cut to its first ten characters and reads as 5 March 2024.
QDate dateFromIso(const QString &text) { return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")); }

} // namespace platform
