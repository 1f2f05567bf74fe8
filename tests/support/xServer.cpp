/*
 * Each call opens its own connection to the server named by DISPLAY. A lookup by title searches
 * only the root window's direct children, and the unique_ptr closes that connection on every
 * return.
 */
#include "tests/support/xServer.h"

#include <memory>

#include <X11/Xlib.h>

std::string xKeyName(unsigned long keySymbol) {
    const char* name = XKeysymToString(keySymbol);
    return name ? name : "";
}

unsigned long windowTitled(const std::string& title) {
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), &XCloseDisplay);
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!display || !XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children,
                                &count)) {
        return 0;
    }
    ::Window found = 0;
    // Stops at the first child whose name equals the title exactly; children without a name are
    // passed over.
    for (unsigned int i = 0; i < count && !found; i++) {
        char* name = nullptr;
        if (XFetchName(display.get(), children[i], &name) && name) {
            found = title == name ? children[i] : 0;
            XFree(name);
        }
    }
    XFree(children);
    return found;
}
