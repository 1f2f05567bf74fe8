/*
 * Asks Xlib's XKeysymToString for the symbol's name and turns a null result into an empty string.
 */
#include "tests/display/xKeyName.h"

#include <X11/Xlib.h>

std::string xKeyName(unsigned long keySymbol) {
    const char* name = XKeysymToString(keySymbol);
    return name ? name : "";
}
