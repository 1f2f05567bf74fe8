#pragma once

#include <cstdint>

namespace gv {

// The game loop's stopwatch, in microseconds on a monotonic scale.
class Clock {
public:
    Clock();

    // Time since the previous delta() (or construction); restarts the stopwatch.
    std::int64_t delta();
    // Time since the previous delta() (or construction), leaving the stopwatch running.
    std::int64_t split() const;

private:
    std::int64_t previous_;
};

} // namespace gv
