/*
 * Checks the CP437 table against Unicode: chosen codes decode to their expected code points, each
 * code from 1 to 255 gives a distinct one-cell character that encodes back, and box, shade,
 * accented and arrow characters fall back to ASCII that keeps the shape of drawn art.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/text/asciiApproximation.h"
#include "engine/text/cellWidth.h"
#include "engine/text/cp437.h"
#include "engine/text/utf8.h"

namespace {

struct CodeCase {
    unsigned char code;
    char32_t codePoint;
};

// The corners of each block of the table, and the characters art is drawn with.
const CodeCase CODES[] = {
    {0, U' '},     {1, 0x263A},   {31, 0x25BC},  {32, U' '},    {65, U'A'},    {126, U'~'},   {127, 0x2302},
    {128, 0x00C7}, {155, 0x00A2}, {176, 0x2591}, {177, 0x2592}, {178, 0x2593}, {179, 0x2502}, {191, 0x2510},
    {192, 0x2514}, {196, 0x2500}, {201, 0x2554}, {205, 0x2550}, {217, 0x2518}, {218, 0x250C}, {219, 0x2588},
    {223, 0x2580}, {224, 0x03B1}, {227, 0x03C0}, {236, 0x221E}, {254, 0x25A0}, {255, 0x00A0},
};

TEST(Cp437Test, MapsCodesToTheirCharacters) {
    for (const CodeCase& c : CODES) {
        // Printing int(c.code) shows a failing code as a number, not as a raw byte.
        EXPECT_EQ(gv::cp437ToUnicode(c.code), c.codePoint) << int(c.code);
    }
}

// Every code but 0 (blank, like 32) shows a character of its own, one cell wide, and maps back.
TEST(Cp437Test, EveryCodeIsADistinctCellAndMapsBack) {
    std::set<char32_t> seen;
    // Starts at 1 because code 0 decodes to the same space as 32, so it would fail the
    // distinctness check.
    for (int code = 1; code < 256; code++) {
        const char32_t codePoint = gv::cp437ToUnicode(static_cast<unsigned char>(code));
        // insert reports false when an earlier code already gave this code point.
        EXPECT_TRUE(seen.insert(codePoint).second) << code;
        EXPECT_EQ(gv::cellKind(codePoint), gv::CellKind::NARROW) << code;
        EXPECT_EQ(gv::unicodeToCp437(codePoint), code);
    }
    // A code point outside the table, here a CJK ideograph, gives -1.
    EXPECT_EQ(gv::unicodeToCp437(0x4E2D), -1);
}

struct ApproximationCase {
    char32_t codePoint;
    char ascii;
};

// Omega and U+FFFD are expected to give '?', as characters with no closer ASCII shape.
const ApproximationCase APPROXIMATIONS[] = {
    {U'a', 'a'},   {U'~', '~'},    {0x2500, '-'}, {0x2550, '-'}, {0x2502, '|'}, {0x2551, '|'},
    {0x250C, '+'}, {0x2510, '+'},  {0x2514, '+'}, {0x2518, '+'}, {0x253C, '+'}, {0x256C, '+'},
    {0x2571, '/'}, {0x2572, '\\'}, {0x2591, '#'}, {0x2592, '#'}, {0x2593, '#'}, {0x2588, '#'},
    {0x2580, '#'}, {0x00E9, 'e'},  {0x00C7, 'C'}, {0x00D7, 'x'}, {0x00FF, 'y'}, {0x2190, '<'},
    {0x2192, '>'}, {0x2191, '^'},  {0x2193, 'v'}, {0x2022, '*'}, {0x03A9, '?'}, {0xFFFD, '?'},
};

TEST(Cp437Test, AsciiApproximationsKeepTheShapeOfTheArt) {
    for (const ApproximationCase& c : APPROXIMATIONS) {
        EXPECT_EQ(gv::asciiApproximation(c.codePoint), c.ascii) << gv::codePointName(c.codePoint);
    }
}

} // namespace
