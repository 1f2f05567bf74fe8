/*
 * Reads the calendar clock with std::time and gives local hours, minutes and seconds, or the raw
 * seconds.
 */
#include "engine/platform/wallClock.h"

#include <ctime>

#include "engine/platform/localTime.h"

namespace gv {

bool localTimeOfDay(int& hours, int& minutes, int& seconds) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A value of -1 is std::time's failure mark; on any failure the outputs are left untouched.
    if (now == static_cast<std::time_t>(-1) || !toLocalTime(now, local)) {
        return false;
    }
    hours = local.tm_hour;
    minutes = local.tm_min;
    seconds = local.tm_sec;
    return true;
}

long calendarSeconds() { return static_cast<long>(std::time(nullptr)); }

} // namespace gv
