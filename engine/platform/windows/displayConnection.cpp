#include "engine/platform/displayConnection.h"

#include <windows.h>

namespace gv {

// Windows has no display to name: a window can be opened wherever the process has a desktop
// with a screen (not in a service's hidden one).
std::string unreachableDisplayReason() {
    return GetSystemMetrics(SM_CXSCREEN) > 0 ? "" : "no desktop screen to open a window on";
}

} // namespace gv
