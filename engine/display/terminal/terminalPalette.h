#pragma once

#include <SFML/Graphics/Color.hpp>

namespace gv {

// How many colours a terminal can show, as its terminal description says.
enum class ColorDepth : int {
    MONOCHROME,  // no colour: characters only
    BASIC_8,     // the eight basic colours, numbered as the engine's named colours
    PALETTE_256, // the 256-colour palette
    TRUE_COLOR,  // any red, green and blue, numbered 0xRRGGBB
};

// The depth for a terminal that reports `colors` colours; `directColor` when its colour numbers
// are red, green and blue themselves.
ColorDepth colorDepthFor(bool hasColors, int colors, bool directColor);

// The terminal's colour number for `color` at `depth`: the colour itself in true colour; in 256
// colours the nearest of the 6 by 6 by 6 cube and the grey ramp (the first sixteen, which every
// terminal tunes differently, are never used); in 8 colours the nearest corner of the colour
// cube, so the engine's eight named colours keep their own numbers. 0 in monochrome.
int terminalColor(sf::Color color, ColorDepth depth);

} // namespace gv
