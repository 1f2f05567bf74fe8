#pragma once

// The window's held keys and pointer, read the system's own way: one request each to the X
// server, or the Win32 key and cursor state. Both helpers share one interface.
#ifdef _WIN32
#include "engine/display/window/win32/Win32InputState.h"
namespace gv {
using WindowInputState = Win32InputState;
} // namespace gv
#else
#include "engine/display/window/x11/X11InputState.h"
namespace gv {
using WindowInputState = X11InputState;
} // namespace gv
#endif
