#pragma once

namespace gv {

// The result a platform gives when it cannot provide the requested timer resolution.
constexpr int TIMER_RESOLUTION_REFUSED = 97;

// Asks for 1 ms timer resolution. Returns 0, or TIMER_RESOLUTION_REFUSED. Linux sleeps
// already have sub-millisecond resolution, so there is nothing to ask for here.
int requestTimerResolution();
int releaseTimerResolution();

} // namespace gv
