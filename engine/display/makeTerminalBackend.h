#pragma once

#include <memory>

#include "engine/display/DisplayBackend.h"

namespace gv {

// The terminal back end, not yet open. Built with the terminal back end, or in its place, where a
// build has none (Windows, which has no ncurses), with a stand-in that fails start-up saying so.
std::unique_ptr<DisplayBackend> makeTerminalBackend();

} // namespace gv
