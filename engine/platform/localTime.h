#pragma once

#include <ctime>

namespace gv {

// `time` as the local calendar time in `local`, through the system's thread-safe call; false
// when it cannot be converted.
bool toLocalTime(std::time_t time, std::tm& local);

} // namespace gv
