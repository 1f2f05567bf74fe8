/*
 * Measures game-loop time in microseconds from the current TimeSource, keeping the last reading so
 * delta() restarts the stopwatch and split() only peeks.
 */
#include "engine/core/Clock.h"

#include "engine/platform/TimeSource.h"

namespace gv {

Clock::Clock() : previous_(TimeSource::current().nowMicroseconds()) {}

std::int64_t Clock::delta() {
    const std::int64_t now = TimeSource::current().nowMicroseconds();
    const std::int64_t elapsed = now - previous_;
    previous_ = now;
    return elapsed;
}

std::int64_t Clock::split() const { return TimeSource::current().nowMicroseconds() - previous_; }

} // namespace gv
