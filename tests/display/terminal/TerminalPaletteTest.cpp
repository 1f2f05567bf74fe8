/*
 * Tests two functions. terminalColor turns an sf::Color into the colour number a terminal takes at
 * a given ColorDepth. colorDepthFor picks that depth from what a terminal description says:
 * whether it has colours, how many, and whether it takes direct colour. Each is checked by looping
 * over its own case table.
 */
#include <gtest/gtest.h>

#include "engine/display/terminal/terminalPalette.h"

namespace {

using gv::ColorDepth;

struct ColorCase {
    sf::Color color;
    ColorDepth depth;
    int expected;
};

// Worked values: TRUE_COLOR packs 0xRRGGBB, so (1,2,3) gives 0x010203. PALETTE_256 is 16 + 36r +
// 6g + b over cube levels, so (95,135,175) gives levels 1,2,3 and index 67. Greys nearer the ramp
// land in 232 to 255, with 128 giving 244. In BASIC_8, red, green and blue add 1, 2 and 4 (yellow
// is 3, cyan is 6). A channel counts from 128 upward: grey 127 gives 0, grey 128 gives 7, and
// (200,100,30) gives 1. MONOCHROME gives 0 for red.
const ColorCase COLORS[] = {
    {sf::Color(255, 0, 0), ColorDepth::TRUE_COLOR, 0xFF0000},
    {sf::Color(1, 2, 3), ColorDepth::TRUE_COLOR, 0x010203},
    // The engine's named colours are corners of the 256-colour cube.
    {sf::Color::Black, ColorDepth::PALETTE_256, 16},
    {sf::Color::Red, ColorDepth::PALETTE_256, 196},
    {sf::Color::Green, ColorDepth::PALETTE_256, 46},
    {sf::Color::Yellow, ColorDepth::PALETTE_256, 226},
    {sf::Color::Blue, ColorDepth::PALETTE_256, 21},
    {sf::Color::Magenta, ColorDepth::PALETTE_256, 201},
    {sf::Color::Cyan, ColorDepth::PALETTE_256, 51},
    {sf::Color::White, ColorDepth::PALETTE_256, 231},
    {sf::Color(95, 135, 175), ColorDepth::PALETTE_256, 16 + 36 * 1 + 6 * 2 + 3},
    {sf::Color(250, 128, 0), ColorDepth::PALETTE_256, 16 + 36 * 5 + 6 * 2},
    // Greys nearer the grey ramp than the cube.
    {sf::Color(128, 128, 128), ColorDepth::PALETTE_256, 244},
    {sf::Color(10, 10, 10), ColorDepth::PALETTE_256, 232},
    {sf::Color(240, 240, 240), ColorDepth::PALETTE_256, 255},
    {sf::Color::Black, ColorDepth::BASIC_8, 0},
    {sf::Color::Red, ColorDepth::BASIC_8, 1},
    {sf::Color::Green, ColorDepth::BASIC_8, 2},
    {sf::Color::Yellow, ColorDepth::BASIC_8, 3},
    {sf::Color::Blue, ColorDepth::BASIC_8, 4},
    {sf::Color::Magenta, ColorDepth::BASIC_8, 5},
    {sf::Color::Cyan, ColorDepth::BASIC_8, 6},
    {sf::Color::White, ColorDepth::BASIC_8, 7},
    {sf::Color(200, 100, 30), ColorDepth::BASIC_8, 1},
    {sf::Color(127, 127, 127), ColorDepth::BASIC_8, 0},
    {sf::Color(128, 128, 128), ColorDepth::BASIC_8, 7},
    {sf::Color::Red, ColorDepth::MONOCHROME, 0},
};

TEST(TerminalPaletteTest, ColoursMapToTheNearestTheTerminalHas) {
    for (const ColorCase& c : COLORS) {
        // Channels are cast to int so the failure message shows numbers rather than the characters
        // of uint8 values.
        EXPECT_EQ(gv::terminalColor(c.color, c.depth), c.expected)
            << "rgb " << int(c.color.r) << "," << int(c.color.g) << "," << int(c.color.b) << " depth "
            << static_cast<int>(c.depth);
    }
}

// Inputs to colorDepthFor as a terminal description gives them, and the depth they must yield.
struct DepthCase {
    bool hasColors;
    int colors;
    bool directColor;
    ColorDepth expected;
};

// With no colours, even a count of 256 gives MONOCHROME, and 2 colours do too. 16 and 88 stay
// BASIC_8, and 256 is needed for PALETTE_256. TRUE_COLOR needs both 1 << 24 colours and the
// direct-colour flag; either one alone stays PALETTE_256.
const DepthCase DEPTHS[] = {
    {false, 256, false, ColorDepth::MONOCHROME},     {true, 2, false, ColorDepth::MONOCHROME},
    {true, 8, false, ColorDepth::BASIC_8},           {true, 16, false, ColorDepth::BASIC_8},
    {true, 88, false, ColorDepth::BASIC_8},          {true, 256, false, ColorDepth::PALETTE_256},
    {true, 256, true, ColorDepth::PALETTE_256},      {true, 1 << 24, true, ColorDepth::TRUE_COLOR},
    {true, 1 << 24, false, ColorDepth::PALETTE_256},
};

TEST(TerminalPaletteTest, DepthFollowsWhatTheTerminalDescriptionSays) {
    for (const DepthCase& c : DEPTHS) {
        EXPECT_EQ(gv::colorDepthFor(c.hasColors, c.colors, c.directColor), c.expected)
            << c.hasColors << " " << c.colors << " " << c.directColor;
    }
}

} // namespace
