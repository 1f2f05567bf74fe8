/*
 * Maps the Color enumeration to components, SFML colours and lower-case names through two tables
 * indexed by enum value, so both must stay in the enum's order. Each lookup first checks that the
 * value lies in BLACK to WHITE, so CUSTOM and out-of-range values never index a table.
 */
#include "engine/display/Color.h"

#include "engine/core/LogManager.h"

namespace gv {

namespace {

// Indexed by Color, BLACK to WHITE.
const sf::Color PALETTE[] = {sf::Color::Black, sf::Color::Red,     sf::Color::Green, sf::Color::Yellow,
                             sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,  sf::Color::White};

const char* const COLOR_NAMES[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

bool isPaletteColor(Color color) { return color >= BLACK && color <= WHITE; }

} // namespace

void colorToRGB(Color color, unsigned char& r, unsigned char& g, unsigned char& b) {
    if (isPaletteColor(color)) {
        r = PALETTE[color].r;
        g = PALETTE[color].g;
        b = PALETTE[color].b;
    } else if (color != CUSTOM) {
        LogManager::getInstance().writeLog(5, "colorToRGB(): Color %d not supported.",
                                           static_cast<int>(color));
    }
}

sf::Color colorToSFML(Color color) {
    if (isPaletteColor(color)) {
        return PALETTE[color];
    }
    if (color == CUSTOM) {
        LogManager::getInstance().writeLog("colorToSFML(): Color is CUSTOM.");
    } else {
        LogManager::getInstance().writeLog(5, "colorToSFML(): Color %d not supported.",
                                           static_cast<int>(color));
    }
    // Fallback for every colour outside the palette, CUSTOM included.
    return sf::Color::White;
}

const char* colorName(Color color) { return isPaletteColor(color) ? COLOR_NAMES[color] : nullptr; }

bool colorFromName(const std::string& name, Color& color) {
    // Exact, case-sensitive comparison, so "Red" matches nothing, and `color` is left unwritten on
    // failure.
    for (int c = BLACK; c <= WHITE; c++) {
        if (name == COLOR_NAMES[c]) {
            color = static_cast<Color>(c);
            return true;
        }
    }
    return false;
}

} // namespace gv
