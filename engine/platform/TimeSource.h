#pragma once

#include <cstdint>

namespace gv {

// Where the engine gets its time and its sleep. The system source is monotonic; tests install
// a fake one to drive the game loop without real time.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Microseconds on a scale that never goes back and never wraps during a process.
    virtual std::int64_t nowMicroseconds() = 0;
    virtual void sleepMilliseconds(int milliseconds) = 0;

    // The source in use: the system's unless a test installed another.
    static TimeSource& current();
    // Installs `source` (not owned); null restores the system source.
    static void install(TimeSource* source);
};

} // namespace gv
