/*
 * Both calls return 0 at once, asking nothing of the system.
 */
#include "engine/platform/timerResolution.h"

namespace gv {

int requestTimerResolution() { return 0; }

int releaseTimerResolution() { return 0; }

} // namespace gv
