#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

// Draws characters the straightforward way, two draw calls each: a cell-sized rectangle in the
// background colour, offset a tenth of the cell left and a fifth down, then a one-character bold
// sf::Text. The picture the display manager's batched drawing must reproduce, and the cost it is
// measured against.
class StraightDrawing {
public:
    StraightDrawing(const sf::Font& font, unsigned int characterSize, sf::Vector2f cellSize,
                    sf::Color backgroundColor);

    // `position` is the glyph's pixel position, as sf::Text takes it.
    void drawCharacter(sf::RenderTarget& target, sf::Vector2f position, char character, sf::Color color);

private:
    sf::Vector2f cellSize_;
    sf::RectangleShape cellRectangle_;
    sf::Text glyph_;
};
