#pragma once

#include <string>

// Questions put straight to the test X server (DISPLAY), kept apart from the tests, whose other
// headers clash with Xlib's macros.

// The name X gives a key symbol (what xdotool takes), or "" when it has none.
std::string xKeyName(unsigned long keySymbol);

// The top-level window titled `title`, or 0 when there is none.
unsigned long windowTitled(const std::string& title);
