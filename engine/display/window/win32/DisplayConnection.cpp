#include "engine/display/window/DisplayConnection.h"

#include <windows.h>

namespace gv {

// Windows has no display server to keep up: what is held is the desktop the window will open on,
// and a process without one (a service's hidden desktop has no screen) is told so.
DisplayConnection::~DisplayConnection() { close(); }

std::string DisplayConnection::open() {
    if (isOpen()) {
        return "";
    }
    if (GetSystemMetrics(SM_CXSCREEN) <= 0) {
        return "no desktop screen to open a window on";
    }
    display_ = GetDesktopWindow();
    return "";
}

const char* DisplayConnection::remedy() {
    return "run it in a desktop session that has a screen, or add to the configuration file the setting "
           "headless:true, to run without a window.";
}

void DisplayConnection::close() { display_ = nullptr; }

} // namespace gv
