#pragma once

namespace gv {

// The Unicode character that code page 437 code `code` (0 to 255) shows, as character-art editors
// draw it: the graphic symbols for 1 to 31 and 127, box drawing, shades and blocks. Code 0 is a
// blank cell, so it gives a space.
char32_t cp437ToUnicode(unsigned char code);

// The code page 437 code that shows `codePoint`, or -1 when none does (a space gives 32).
int unicodeToCp437(char32_t codePoint);

} // namespace gv
