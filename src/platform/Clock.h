#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// The one source of "today" and "now". Tests fix it; the program uses the system clock.
class Clock {
public:
    static QDate today();
    static QDateTime now();
    static void setFixed(const QDateTime &moment); // an invalid moment returns to the system clock
    static void reset();
};

} // namespace platform
