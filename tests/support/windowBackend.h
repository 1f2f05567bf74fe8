#pragma once

#include "engine/display/DisplayManager.h"
#include "engine/display/window/WindowBackend.h"

namespace gvtest {

// The display manager's window, for what tests and benchmarks ask only of a window: the glyph
// size, the pixels redrawn, the drawing modes, positions in the window's own pixels. Throws
// std::bad_cast when the display is not a window.
inline gv::WindowBackend& windowBackend() {
    return dynamic_cast<gv::WindowBackend&>(*gv::DisplayManager::getInstance().getBackend());
}

} // namespace gvtest
