#include "engine/platform/timerResolution.h"

#include <windows.h>

#include <timeapi.h>

namespace gv {

namespace {

constexpr UINT ONE_MILLISECOND = 1;
// A release must match a granted request, and only one.
bool granted = false;

} // namespace

int requestTimerResolution() {
    if (granted) {
        return 0;
    }
    granted = timeBeginPeriod(ONE_MILLISECOND) == TIMERR_NOERROR;
    return granted ? 0 : TIMER_RESOLUTION_REFUSED;
}

int releaseTimerResolution() {
    if (!granted) {
        return 0;
    }
    granted = false;
    return timeEndPeriod(ONE_MILLISECOND) == TIMERR_NOERROR ? 0 : TIMER_RESOLUTION_REFUSED;
}

} // namespace gv
