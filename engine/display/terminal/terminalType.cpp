#include "engine/display/terminal/terminalType.h"

// Kept apart from other code: the terminal description header defines short lower-case macros
// (lines, columns, ...) for every capability.
#include <curses.h>
#include <term.h>

namespace gv {

namespace {

// The capabilities that give the terminal back, in the order they are sent.
const char* const RESET_CAPABILITIES[] = {"rmkx", "sgr0", "cnorm", "rmcup"};

// `sequence` without its padding ("$<5>", "$<2*/>"), which the terminal library turns into delays
// and which a terminal would show as text.
std::string withoutPadding(const std::string& sequence) {
    std::string bare;
    for (std::size_t i = 0; i < sequence.size(); i++) {
        const std::size_t end = sequence.compare(i, 2, "$<") == 0 ? sequence.find('>', i) : std::string::npos;
        if (end == std::string::npos) {
            bare += sequence[i];
        } else {
            i = end;
        }
    }
    return bare;
}

// Why the loaded description cannot show the game, or "".
std::string missingCapability() {
    if (terminalCapability("cup").empty()) {
        return "cannot move the cursor";
    }
    if (terminalCapability("clear").empty() && terminalCapability("ed").empty()) {
        return "cannot clear the screen";
    }
    const int colours = tigetnum("colors");
    const bool setsColours = (!terminalCapability("setaf").empty() && !terminalCapability("setab").empty()) ||
                             (!terminalCapability("setf").empty() && !terminalCapability("setb").empty()) ||
                             !terminalCapability("scp").empty();
    if (colours > 0 && !setsColours) {
        return "has " + std::to_string(colours) + " colours but cannot set them";
    }
    return "";
}

} // namespace

std::string terminalCapability(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? "" : value;
}

TerminalTypeCheck checkTerminalType(const char* type, int outputFd) {
    int result = 0;
    if (setupterm(type, outputFd, &result) != OK) {
        return {result == 0 ? "is not in the terminal database"
                            : "cannot be looked up: the terminal database is missing",
                ""};
    }
    TerminalTypeCheck check{missingCapability(), ""};
    for (const char* name : RESET_CAPABILITIES) {
        check.resetSequence += withoutPadding(terminalCapability(name));
    }
    del_curterm(cur_term);
    return check;
}

} // namespace gv
