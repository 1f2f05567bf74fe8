#pragma once

namespace gv {

// What a character is on the grid. A cell holds one NARROW character. WIDE characters (most
// CJK ideographs, kana, hangul syllables, fullwidth forms and emoji) are the ones terminals show
// two cells wide; the engine refuses them, so that a string, a frame and a collision box are
// the same number of cells in the window and in every terminal. COMBINING marks (and other
// characters of no width: joiners, variation selectors) and CONTROL characters never take a
// cell of their own.
enum class CellKind { NARROW, WIDE, COMBINING, CONTROL };

CellKind cellKind(char32_t codePoint);

// Why `codePoint` cannot be a cell ("is two cells wide", ...), or null when it can.
const char* cellRefusal(char32_t codePoint);

} // namespace gv
