#pragma once

#include <memory>

#include "engine/display/DisplayBackend.h"

namespace gv {

// The terminal back end, not yet open; null where this build has none (Windows, which has no
// ncurses). Built with the terminal back end, or in its place with the platform files.
std::unique_ptr<DisplayBackend> makeTerminalBackend();

} // namespace gv
