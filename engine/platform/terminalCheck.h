#pragma once

namespace gv {

// Whether `fd` (0 standard input, 1 output, 2 error) is a terminal that shows colour escape
// sequences: on Windows, a console that takes them.
bool isTerminal(int fd);

} // namespace gv
