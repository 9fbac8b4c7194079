#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace platform {

// Dates as users type and read them: dd/mm/yyyy. Day and month take one or two digits, the
// year four; blanks around a field (as a masked edit leaves them) are ignored. Anything else,
// and a day the calendar lacks (31/02, 00/00/0000), gives a null QDate.
QDate parseDate(const QString &text);
// dd/mm/yyyy; a null date gives an empty text.
QString formatDate(const QDate &date);

// Dates as the database holds them: "YYYY-MM-DD"; a null date gives an empty text.
QString isoDate(const QDate &date);
// The value to bind for a date column: the ISO text, or NULL for a null date.
inline QVariant isoDateOrNull(const QDate &date) { return date.isValid() ? QVariant(isoDate(date)) : QVariant(); }
// The date of a stored "YYYY-MM-DD" (a date-time's time part is ignored); anything else gives a
// null QDate.
QDate dateFromIso(const QString &text);

} // namespace platform
