#pragma once

#include <string>

namespace gv {

// The cells a string drawn at run time takes, one code point each: `text` read as UTF-8, with
// U+FFFD for each invalid sequence and for each character no cell can hold alone outside ASCII
// (wide and control characters), and combining marks left out, since they take no cell. ASCII
// is kept byte for byte, control characters included. Its length is the string's width in cells.
std::u32string textCells(const std::string& text);

// The code point a cell shows for `character`: itself when a cell can hold it (ASCII always),
// otherwise U+FFFD.
char32_t cellCharacter(char32_t character);

} // namespace gv
