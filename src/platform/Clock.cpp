/*
 * Hands out a pinned moment, shared by the whole process, while it is valid, and otherwise reads
 * the system clock.
 */
#include "platform/Clock.h"

namespace platform {

namespace {
QDateTime g_fixed;
}

QDate Clock::today() { return now().date(); }

QDateTime Clock::now()
{
    if (g_fixed.isValid())
        return g_fixed;
    return QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &moment) { g_fixed = moment; }
void Clock::reset() { g_fixed = QDateTime(); }

} // namespace platform
