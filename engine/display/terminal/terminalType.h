#pragma once

#include <string>

namespace gv {

// Why the terminal database cannot describe terminal type `type` (null for the one TERM names)
// for the terminal on `outputFd`, or "" when it can. Looked up without opening the terminal,
// which the terminal library cannot undo cleanly when the type is unknown.
std::string terminalTypeProblem(const char* type, int outputFd);

} // namespace gv
