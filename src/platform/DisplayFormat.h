#pragma once

#include "platform/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform {

// How a report value is to be read before it is formatted. Currency columns hold INTEGER
// ten-thousandths, so a report must say when a column is money; dates are ISO text.
enum class ValueKind { Auto, Text, Integer, Number, Currency, Date, DateTime };

// The display formats the report layouts use, with pt_BR separators and names.
//
// Numbers: sections "positive;negative;zero"; '0' a digit always shown, '#' a digit shown when
// significant, '.' the decimal point, ',' anywhere in the integer part turns on thousands
// grouping; quoted text and any other character are printed as they stand. A value of a single
// section that is negative gets a leading '-'. Rounding is half away from zero and exact for
// Currency. Examples: "$#,0.00;-$#,0.00" -> "$1.234,50", "#,0.00;(#,0.00)" -> "(5,00)",
// "#00000000000" -> "00000012345".
//
// Dates: d dd ddd dddd, m mm mmm mmmm (minutes after h), yy yyyy, h hh, n nn, s ss, z zzz,
// ddddd (short date), c (short date and time), '/' and ':' as separators, quoted text literal.
// Example: "dddd', 'dd' de 'mmmm' de 'yyyy" -> "sábado, 21 de março de 2026".
QString formatNumber(const QString &pattern, Currency value);
// A number pattern: a digit placeholder ('0' or '#') outside quoted text. Date patterns have none.
bool isNumberFormat(const QString &pattern);
QString formatNumber(const QString &pattern, double value);
QString formatNumber(const QString &pattern, qint64 value);
QString formatDateTime(const QString &pattern, const QDateTime &value);
QString formatDate(const QString &pattern, QDate value);

// Reads `value` as `kind` (Auto: by its type; ISO date texts count as dates) and formats it.
// NULL gives an empty text; an empty pattern gives the default display (dates "dd/mm/yyyy",
// date-times "dd/mm/yyyy hh:nn:ss", money "#,0.00", numbers as they are with a comma).
QString formatValue(const QString &pattern, const QVariant &value, ValueKind kind = ValueKind::Auto);

// A value read as a date or date-time: QDate/QDateTime, or ISO text. Invalid when it is neither.
QDateTime dateTimeOf(const QVariant &value);

QString longMonthName(int month);    // 1..12: "janeiro"
QString shortMonthName(int month);   // "jan"
QString longDayName(int dayOfWeek);  // Qt's 1 (Monday) .. 7 (Sunday): "segunda-feira"
QString shortDayName(int dayOfWeek); // "seg"

} // namespace platform
