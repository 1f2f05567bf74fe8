#include "tests/support/StraightDrawing.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/display/cellBlock.h"

StraightDrawing::StraightDrawing(const sf::Font& font, unsigned int characterSize, float glyphWidthScale,
                                 sf::Vector2f cellSize, sf::Color backgroundColor)
    : cellSize_(cellSize), cellRectangle_(cellSize) {
    glyph_.setScale(glyphWidthScale, 1.0f);
    cellRectangle_.setFillColor(backgroundColor);
    glyph_.setFont(font);
    glyph_.setStyle(sf::Text::Bold);
    glyph_.setCharacterSize(characterSize);
}

void StraightDrawing::drawCharacters(sf::RenderTarget& target,
                                     const std::vector<PlacedCharacter>& characters) {
    // The last character of each cell, by row and then column.
    std::map<std::pair<long, long>, const PlacedCharacter*> lastInCell;
    for (const PlacedCharacter& character : characters) {
        cellRectangle_.setPosition(character.pixel.x - cellSize_.x / gv::BLOCK_LEFT_DIVISOR,
                                   character.pixel.y + cellSize_.y / gv::BLOCK_DOWN_DIVISOR);
        target.draw(cellRectangle_);
        const long column = std::lround(std::floor(character.cells.x + 0.5f));
        const long row = std::lround(std::floor(character.cells.y + 0.5f));
        lastInCell[{row, column}] = &character;
    }
    for (const auto& cell : lastInCell) {
        const PlacedCharacter& character = *cell.second;
        glyph_.setString(sf::String(static_cast<sf::Uint32>(character.character)));
        glyph_.setPosition(character.pixel);
        glyph_.setFillColor(character.color);
        target.draw(glyph_);
    }
}
