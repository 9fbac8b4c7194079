#pragma once

#include <QDate>
#include <QString>

namespace platform {

// Dates as users type and read them: dd/mm/yyyy. Day and month take one or two digits, the
// year four; blanks around a field (as a masked edit leaves them) are ignored. Anything else,
// and a day the calendar lacks (31/02, 00/00/0000), gives a null QDate.
QDate parseDate(const QString &text);
// dd/mm/yyyy; a null date gives an empty text.
QString formatDate(const QDate &date);

} // namespace platform
