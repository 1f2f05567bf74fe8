#include "engine/platform/SystemTimeSource.h"

#include <time.h>

namespace gv {

std::int64_t SystemTimeSource::nowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void SystemTimeSource::sleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    timespec remaining{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // A signal (such as the stop request) may cut the sleep short; sleep out the rest.
    while (nanosleep(&remaining, &remaining) != 0) {
    }
}

} // namespace gv
