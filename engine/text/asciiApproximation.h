#pragma once

namespace gv {

// The ASCII character that stands in for `codePoint` where only ASCII can be shown: itself when
// it is ASCII; '-', '|' or '+' for the lines and corners of box drawing ('/', '\' and 'X' for
// its diagonals); '#' for shades and blocks; the letter without its accent for the accented
// Latin letters; '<', '>', '^', 'v' for arrows; '*' for bullets and '?' for anything else.
char asciiApproximation(char32_t codePoint);

} // namespace gv
