#pragma once

#include <string>

#include <SFML/Graphics/Color.hpp>

namespace gv {

// The engine's eight colours, as named in configuration and sprite files, plus CUSTOM for
// colours given as red, green and blue.
enum Color : int {
    BLACK = 0,
    RED,
    GREEN,
    YELLOW,
    BLUE,
    MAGENTA,
    CYAN,
    WHITE,
    CUSTOM,
};

// The lower-case name of one of the eight named colours ("black" to "white"), or null.
const char* colorName(Color color);

// The named colour called `name` (exact, lower case); false when no colour has that name.
bool colorFromName(const std::string& name, Color& color);

// Writes the colour's components. CUSTOM and unknown colours leave the outputs unwritten.
void colorToRGB(Color color, unsigned char& r, unsigned char& g, unsigned char& b);

// The opaque SFML colour; white for CUSTOM and unknown colours.
sf::Color colorToSFML(Color color);

// The background of a character that sets none: its cell keeps the background already drawn there
// this frame, so a hero drawn on a lit floor stands on the floor's colour. Any fully transparent
// colour means the same.
inline const sf::Color NO_BACKGROUND(0, 0, 0, 0);

} // namespace gv
