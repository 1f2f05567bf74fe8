/*
 * Picks a terminal's colour depth from what its description reports, and converts an SFML colour
 * to the terminal's colour number at that depth. In 256 colours, paletteColor finds the nearest
 * cube entry channel by channel and the nearest grey-ramp step from the channel average, and keeps
 * whichever is closer by squared RGB distance. In 8 colours, each channel is thresholded at half
 * to give one bit.
 */
#include "engine/display/terminal/terminalPalette.h"

namespace gv {

namespace {

// One number for each 24-bit RGB value. Only a terminal reporting at least this many colours, with
// direct colour, gets TRUE_COLOR.
constexpr int TRUE_COLOR_COUNT = 1 << 24;
constexpr int CUBE_START = 16;
constexpr int CUBE_SIDE = 6;
constexpr int GREY_START = 232;
constexpr int GREY_STEPS = 24;
// Channel levels of the cube's six steps, and of the grey ramp: 8, 18, ... 238.
const int CUBE_LEVELS[CUBE_SIDE] = {0, 95, 135, 175, 215, 255};
constexpr int GREY_FIRST = 8;
constexpr int GREY_STEP = 10;
constexpr int HALF_CHANNEL = 128;

int square(int value) { return value * value; }

int distance(sf::Color color, int r, int g, int b) {
    return square(color.r - r) + square(color.g - g) + square(color.b - b);
}

int nearestCubeStep(int channel) {
    int best = 0;
    for (int step = 1; step < CUBE_SIDE; step++) {
        // The strict comparison keeps the lower step on a tie. Channel 115 lies 20 from both 95
        // and 135, so it gets step 1.
        if (square(channel - CUBE_LEVELS[step]) < square(channel - CUBE_LEVELS[best])) {
            best = step;
        }
    }
    return best;
}

int nearestGreyStep(sf::Color color) {
    const int average = (color.r + color.g + color.b) / 3;
    // Rounds to the nearest step, then clamps to 0 to 23. An average of 100 gives (100 - 8 + 5) /
    // 10 = 9, which is level 98.
    const int step = (average - GREY_FIRST + GREY_STEP / 2) / GREY_STEP;
    return step < 0 ? 0 : (step >= GREY_STEPS ? GREY_STEPS - 1 : step);
}

int paletteColor(sf::Color color) {
    const int r = nearestCubeStep(color.r);
    const int g = nearestCubeStep(color.g);
    const int b = nearestCubeStep(color.b);
    // Pure red (255, 0, 0) gives steps 5, 0 and 0, so 16 + 5 * 36 = 196.
    const int cube = CUBE_START + r * CUBE_SIDE * CUBE_SIDE + g * CUBE_SIDE + b;
    const int cubeDistance = distance(color, CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]);
    const int grey = nearestGreyStep(color);
    const int greyLevel = GREY_FIRST + grey * GREY_STEP;
    // Grey wins only when it is strictly closer. For (128, 128, 128), the cube's nearest level is
    // 135, at distance 147, while grey step 12 is level 128, at distance 0, giving 244.
    if (distance(color, greyLevel, greyLevel, greyLevel) < cubeDistance) {
        return GREY_START + grey;
    }
    return cube;
}

int basicColor(sf::Color color) {
    // Red, green and blue bits, as the basic colours are numbered: black 0 to white 7.
    return (color.r >= HALF_CHANNEL ? 1 : 0) | (color.g >= HALF_CHANNEL ? 2 : 0) |
           (color.b >= HALF_CHANNEL ? 4 : 0);
}

} // namespace

ColorDepth colorDepthFor(bool hasColors, int colors, bool directColor) {
    // Fewer than eight colours counts as monochrome.
    if (!hasColors || colors < 8) {
        return ColorDepth::MONOCHROME;
    }
    if (directColor && colors >= TRUE_COLOR_COUNT) {
        return ColorDepth::TRUE_COLOR;
    }
    return colors >= 256 ? ColorDepth::PALETTE_256 : ColorDepth::BASIC_8;
}

int terminalColor(sf::Color color, ColorDepth depth) {
    switch (depth) {
    case ColorDepth::TRUE_COLOR:
        return (color.r << 16) | (color.g << 8) | color.b;
    case ColorDepth::PALETTE_256:
        return paletteColor(color);
    case ColorDepth::BASIC_8:
        return basicColor(color);
    case ColorDepth::MONOCHROME:
        break;
    }
    return 0;
}

} // namespace gv
