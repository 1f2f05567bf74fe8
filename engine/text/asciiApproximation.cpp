/*
 * Maps any code point to one ASCII character by range. ASCII passes through, box drawing goes to
 * boxDrawing, and shades and blocks become '#'. Accented Latin-1 letters are looked up in a table,
 * and anything left is searched in a short symbol list, with '?' when nothing matches.
 */
#include "engine/text/asciiApproximation.h"

#include <algorithm>
#include <iterator>

namespace gv {

namespace {

// U+00C0 to U+00FF without their accents; the signs for times and division become x and /.
const char LATIN1_LETTERS[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs"
                              "aaaaaaaceeeeiiiidnooooo/ouuuuypy";

// Box-drawing lines of any weight or dash; anything else in the box-drawing range that is not a
// diagonal counts as a corner or junction.
const char32_t HORIZONTAL_LINES[] = {0x2500, 0x2501, 0x2504, 0x2505, 0x2508, 0x2509, 0x254C, 0x254D,
                                     0x2550, 0x2574, 0x2576, 0x2578, 0x257A, 0x257C, 0x257E};
const char32_t VERTICAL_LINES[] = {0x2502, 0x2503, 0x2506, 0x2507, 0x250A, 0x250B, 0x254E, 0x254F,
                                   0x2551, 0x2575, 0x2577, 0x2579, 0x257B, 0x257D, 0x257F};

// Arrows, triangles, bullets and the no-break space, with what stands in for them.
struct Stand {
    char32_t codePoint;
    char ascii;
};
const Stand SYMBOLS[] = {{0x2190, '<'}, {0x25C4, '<'}, {0x25C0, '<'}, {0x2192, '>'},
                         {0x25BA, '>'}, {0x25B6, '>'}, {0x2191, '^'}, {0x25B2, '^'},
                         {0x2193, 'v'}, {0x25BC, 'v'}, {0x2022, '*'}, {0x2219, '*'},
                         {0x00B7, '*'}, {0x25CF, '*'}, {0x25CB, '*'}, {0x00A0, ' '}};

// Linear search over a fixed array, with its length taken from the array type.
template <std::size_t N> bool contains(const char32_t (&list)[N], char32_t codePoint) {
    return std::find(std::begin(list), std::end(list), codePoint) != std::end(list);
}

char boxDrawing(char32_t codePoint) {
    if (contains(HORIZONTAL_LINES, codePoint)) {
        return '-';
    }
    if (contains(VERTICAL_LINES, codePoint)) {
        return '|';
    }
    if (codePoint == 0x2571) {
        return '/';
    }
    if (codePoint == 0x2572) {
        return '\\';
    }
    return codePoint == 0x2573 ? 'X' : '+';
}

char symbol(char32_t codePoint) {
    // Searched in order, and the first match wins.
    for (const Stand& stand : SYMBOLS) {
        if (stand.codePoint == codePoint) {
            return stand.ascii;
        }
    }
    return '?';
}

} // namespace

char asciiApproximation(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<char>(codePoint);
    }
    if (codePoint >= 0x2500 && codePoint <= 0x257F) {
        return boxDrawing(codePoint);
    }
    if ((codePoint >= 0x2580 && codePoint <= 0x259F) || codePoint == 0x25A0) {
        return '#';
    }
    // Indexes the 64-character table from 0: U+00E9 gives index 41, which falls on 'e' in the
    // lower-case half.
    if (codePoint >= 0xC0 && codePoint <= 0xFF) {
        return LATIN1_LETTERS[codePoint - 0xC0];
    }
    // Code points below U+0100 outside the letter range, such as the no-break space and the middle
    // dot, land here, as does everything past the ranges above.
    return symbol(codePoint);
}

} // namespace gv
