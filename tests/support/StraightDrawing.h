#pragma once

#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

// A character to draw: its glyph's pixel position (as sf::Text takes it), and its position in
// cells, which decides the cell it counts for (the nearest).
struct PlacedCharacter {
    sf::Vector2f pixel;
    sf::Vector2f cells;
    char32_t character;
    sf::Color color;
    sf::Color background;
};

// Draws characters the straightforward way, one draw call for each block and each glyph: a
// cell-sized rectangle in the character's background colour, offset a tenth of the cell left and a
// fifth down, for every character, then for the last character drawn in each cell, cell by cell,
// row by row, a one-character bold sf::Text (scaled in x by the glyph width scale) or, for box
// drawing, blocks and shades, the rectangles of its cell shape. The picture the display manager's
// batched drawing must reproduce, and the cost it is measured against.
class StraightDrawing {
public:
    StraightDrawing(const sf::Font& font, unsigned int characterSize, float glyphWidthScale,
                    sf::Vector2f cellSize, sf::Color backgroundColor);

    // Characters drawn one after the other with nothing else between them.
    void drawCharacters(sf::RenderTarget& target, const std::vector<PlacedCharacter>& characters);
    sf::Color getBackgroundColor() const { return background_; }

private:
    // Draws the glyph of `character`, from the font or as its cell shape.
    void drawGlyph(sf::RenderTarget& target, const PlacedCharacter& character);

    sf::Vector2f cellSize_;
    sf::Color background_;
    sf::RectangleShape cellRectangle_;
    sf::Text glyph_;
};
