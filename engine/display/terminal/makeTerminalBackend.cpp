/*
 * Supplies the ncurses TerminalBackend, with standard streams and the current clock.
 */
#include "engine/display/makeTerminalBackend.h"

#include "engine/display/terminal/TerminalBackend.h"

namespace gv {

std::unique_ptr<DisplayBackend> makeTerminalBackend() { return std::make_unique<TerminalBackend>(); }

} // namespace gv
