/*
 * Keeps one X display connection per object: open() connects to the display DISPLAY names and
 * returns why it could not, or ""; close() and the destructor end it.
 */
#include "engine/platform/DisplayConnection.h"

#include <cstdlib>

#include <X11/Xlib.h>

namespace gv {

DisplayConnection::~DisplayConnection() { close(); }

std::string DisplayConnection::open() {
    // An open connection counts as success.
    if (display_) {
        return "";
    }
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        return "DISPLAY is not set";
    }
    display_ = XOpenDisplay(name);
    if (!display_) {
        return "cannot connect to display '" + std::string(name) + "'";
    }
    return "";
}

void DisplayConnection::close() {
    if (display_) {
        XCloseDisplay(static_cast<Display*>(display_));
        display_ = nullptr;
    }
}

} // namespace gv
