#pragma once

#include <string>
#include <vector>

#include "engine/text/utf8.h"

namespace gv {

// A string drawn at run time as the cells it takes, one code point each, every one of them a
// character a cell holds, and what was replaced on the way.
struct TextCells {
    // `text` read as UTF-8, with U+FFFD for each maximal subpart of an invalid sequence and for
    // each character no cell can hold alone outside ASCII (wide and control characters), and
    // combining marks left out, since they take no cell. ASCII is kept byte for byte, control
    // characters included. Its length is the string's width in cells.
    std::u32string cells;
    // Whether the text was valid UTF-8, and if not, where it first stopped being.
    bool valid = true;
    Utf8Error firstError;
    // The characters replaced for taking no single cell, in the order met.
    std::vector<char32_t> refused;
};

// Reads `text` once into its cells.
TextCells textCells(const std::string& text);

// The code point a cell shows for `character`: itself when a cell can hold it (ASCII always),
// otherwise U+FFFD.
char32_t cellCharacter(char32_t character);

} // namespace gv
