#pragma once

#include <string>

namespace gv {

// Why no window can be opened on the display named by DISPLAY, or "" when one can: "DISPLAY is
// not set", or "cannot connect to display '<name>'". Asked before the window library connects,
// since that library ends the process when it cannot.
std::string unreachableDisplayReason();

} // namespace gv
