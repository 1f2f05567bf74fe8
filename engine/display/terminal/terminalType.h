#pragma once

#include <string>

namespace gv {

// What the terminal database says of a terminal type, read before the terminal is opened.
struct TerminalTypeCheck {
    // Why the game cannot be shown in a terminal of this type (unknown to the database, or missing
    // a capability the back end relies on), or "" when it can.
    std::string problem;
    // What gives such a terminal back after the back end used it: keypad in normal mode,
    // attributes off, cursor shown, alternate screen left; without the database's padding.
    std::string resetSequence;
};

// Looks up terminal type `type` (null for the one TERM names) for the terminal on `outputFd`
// without opening it: the terminal library cannot undo an opening cleanly when the type is
// unknown, and what gives the terminal back must be known before anything is sent to it.
TerminalTypeCheck checkTerminalType(const char* type, int outputFd);

// The string capability `name` of the terminal the terminal library has current, as the database
// holds it, or "" when the terminal has none.
std::string terminalCapability(const char* name);

} // namespace gv
