#pragma once

#include <string>

namespace gv {

// What a message to the person who started the program is: the answer to what they asked for
// (the help, the version), or why the program could not start.
enum class UserMessage { ANSWER, FAILURE };

// Tells the person who started the program `text` (whole lines, each ended by '\n') where they
// will see it: answers on standard output and failures on standard error on POSIX systems; on
// Windows, where the game is a windowed program with no console of its own, in the console or
// file it was started from (the same two streams), or in a message box when it was started from
// the desktop.
void tellUser(const std::string& text, UserMessage kind);

} // namespace gv
