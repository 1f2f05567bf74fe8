#include "engine/platform/SystemTimeSource.h"

#include <windows.h>

namespace gv {

namespace {

// The performance counter's ticks per second, fixed at boot.
std::int64_t counterFrequency() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER value{};
        QueryPerformanceFrequency(&value);
        return static_cast<std::int64_t>(value.QuadPart);
    }();
    return frequency;
}

} // namespace

std::int64_t SystemTimeSource::nowMicroseconds() {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    const std::int64_t frequency = counterFrequency();
    // Whole seconds and the remainder apart, so that the product cannot overflow however long
    // the machine has been up.
    const std::int64_t ticks = counter.QuadPart;
    return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

void SystemTimeSource::sleepMilliseconds(int milliseconds) {
    if (milliseconds > 0) {
        // As exact as the timer resolution the game manager requested (1 ms).
        Sleep(static_cast<DWORD>(milliseconds));
    }
}

} // namespace gv
