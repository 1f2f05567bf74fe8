/*
 * Holds one Xlib connection to the display named by DISPLAY. It is opened on demand, and a second
 * open reuses it. close or the destructor closes it. open returns an empty string on success and
 * otherwise a message for the user, to which remedy's advice can be added.
 */
#include "engine/display/window/DisplayConnection.h"

#include <cstdlib>

#include <X11/Xlib.h>

namespace gv {

DisplayConnection::~DisplayConnection() { close(); }

std::string DisplayConnection::open() {
    if (display_) {
        return "";
    }
    const char* name = std::getenv("DISPLAY");
    // An empty DISPLAY is reported just like an unset one, and is never passed to XOpenDisplay.
    if (!name || !*name) {
        return "DISPLAY is not set";
    }
    display_ = XOpenDisplay(name);
    if (!display_) {
        return "cannot connect to display '" + std::string(name) + "'";
    }
    return "";
}

const char* DisplayConnection::remedy() {
    return "run it where a display is available, or add to the configuration file the setting "
           "display:terminal, to play in a terminal or headless:true, to run without a window.";
}

void DisplayConnection::close() {
    if (display_) {
        XCloseDisplay(static_cast<Display*>(display_));
        display_ = nullptr;
    }
}

} // namespace gv
