/*
 * Opens a connection to the display and closes it at once; an unset or empty DISPLAY, or a refused
 * connection, gives a reason.
 */
#include "engine/platform/displayConnection.h"

#include <cstdlib>

#include <X11/Xlib.h>

namespace gv {

std::string unreachableDisplayReason() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        return "DISPLAY is not set";
    }
    Display* connection = XOpenDisplay(name);
    if (!connection) {
        return "cannot connect to display '" + std::string(name) + "'";
    }
    XCloseDisplay(connection);
    return "";
}

} // namespace gv
