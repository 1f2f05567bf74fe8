/*
 * Wraps localtime_r, which fills the caller's tm rather than shared static storage.
 */
#include "engine/platform/localTime.h"

namespace gv {

bool toLocalTime(std::time_t time, std::tm& local) { return localtime_r(&time, &local) != nullptr; }

} // namespace gv
