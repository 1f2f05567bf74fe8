#pragma once

#include <string>

namespace gv {

// Tells the person who started the program `line` (why it could not start) where they will see
// it: on standard error on POSIX systems; on Windows, where the game is a windowed program with
// no console of its own, in the console or file it was started from, or in a message box when it
// was started from the desktop.
void tellUser(const std::string& line);

} // namespace gv
