/*
 * Draws each character with two draws that reuse one rectangle and one bold text set up once in
 * the constructor; each call only moves the rectangle and gives the text its string, position and
 * colour.
 */
#include "tests/display/StraightDrawing.h"

StraightDrawing::StraightDrawing(const sf::Font& font, unsigned int characterSize, sf::Vector2f cellSize,
                                 sf::Color backgroundColor)
    : cellSize_(cellSize), cellRectangle_(cellSize) {
    cellRectangle_.setFillColor(backgroundColor);
    glyph_.setFont(font);
    glyph_.setStyle(sf::Text::Bold);
    glyph_.setCharacterSize(characterSize);
}

void StraightDrawing::drawCharacter(sf::RenderTarget& target, sf::Vector2f position, char character,
                                    sf::Color color) {
    // The rectangle is offset from the glyph's position: a 12.8 by 32 cell puts it 1.28 pixels
    // left and 6.4 down.
    cellRectangle_.setPosition(position.x - cellSize_.x / 10.0f, position.y + cellSize_.y / 5.0f);
    target.draw(cellRectangle_);
    glyph_.setString(sf::String(character));
    glyph_.setPosition(position);
    glyph_.setFillColor(color);
    target.draw(glyph_);
}
