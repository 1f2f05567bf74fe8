#pragma once

#include <string>

// The name X gives a key symbol (what xdotool takes), or "" when it has none. Kept apart from the
// tests, whose other headers clash with Xlib's macros.
std::string xKeyName(unsigned long keySymbol);
