#pragma once

// The window's held keys and pointer, read the system's own way: one request each to the X
// server, or the Win32 key and cursor state. Both helpers share one interface.
#ifdef _WIN32
#include "engine/platform/windows/Win32InputState.h"
namespace gv {
using WindowInputState = Win32InputState;
} // namespace gv
#else
#include "engine/platform/X11InputState.h"
namespace gv {
using WindowInputState = X11InputState;
} // namespace gv
#endif
