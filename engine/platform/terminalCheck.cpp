/*
 * Asks isatty; any result other than 1 counts as not a terminal.
 */
#include "engine/platform/terminalCheck.h"

#include <unistd.h>

namespace gv {

bool isTerminal(int fd) { return isatty(fd) == 1; }

} // namespace gv
