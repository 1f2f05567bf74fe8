#include "engine/display/terminal/terminalType.h"

// Kept apart from other code: the terminal description header defines short lower-case macros
// (lines, columns, ...) for every capability.
#include <curses.h>
#include <term.h>

namespace gv {

std::string terminalTypeProblem(const char* type, int outputFd) {
    int result = 0;
    if (setupterm(type, outputFd, &result) == OK) {
        del_curterm(cur_term);
        return "";
    }
    return result == 0 ? "is not in the terminal database"
                       : "cannot be looked up: the terminal database is missing";
}

} // namespace gv
