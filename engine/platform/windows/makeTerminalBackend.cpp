#include "engine/display/makeTerminalBackend.h"

namespace gv {

// The Windows build leaves the terminal back end out: its console is not a terminal that ncurses
// can draw in, and the window is how players play there.
std::unique_ptr<DisplayBackend> makeTerminalBackend() { return nullptr; }

} // namespace gv
