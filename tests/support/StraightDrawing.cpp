/*
 * Draws characters the plain way, for comparison with the display manager: every character gets a
 * filled cell rectangle first, then each cell gets one glyph. A glyph is either bold sf::Text
 * scaled horizontally or, where gv::cellShape returns pieces, rectangles whose alpha follows each
 * piece's coverage.
 */
#include "tests/support/StraightDrawing.h"

#include <cmath>
#include <map>
#include <utility>

#include <SFML/Graphics/VertexArray.hpp>

#include "engine/display/cellBlock.h"
#include "engine/display/window/cellShape.h"

StraightDrawing::StraightDrawing(const sf::Font& font, unsigned int characterSize, float glyphWidthScale,
                                 sf::Vector2f cellSize, sf::Color backgroundColor)
    : cellSize_(cellSize), background_(backgroundColor), cellRectangle_(cellSize) {
    glyph_.setScale(glyphWidthScale, 1.0f);
    glyph_.setFont(font);
    glyph_.setStyle(sf::Text::Bold);
    glyph_.setCharacterSize(characterSize);
}

void StraightDrawing::drawCharacters(sf::RenderTarget& target,
                                     const std::vector<PlacedCharacter>& characters) {
    // The last character of each cell, by row and then column.
    std::map<std::pair<long, long>, const PlacedCharacter*> lastInCell;
    // Blocks are drawn in order, so later blocks cover earlier ones. Glyphs come only after all
    // blocks, one per cell, so no block can cover a glyph.
    for (const PlacedCharacter& character : characters) {
        cellRectangle_.setFillColor(character.background);
        cellRectangle_.setPosition(character.pixel.x - cellSize_.x / gv::BLOCK_LEFT_DIVISOR,
                                   character.pixel.y + cellSize_.y / gv::BLOCK_DOWN_DIVISOR);
        target.draw(cellRectangle_);
        // Rounds to the nearest cell, with halves going up: 3.5 gives 4, 3.25 gives 3, and -0.45
        // gives 0.
        const long column = std::lround(std::floor(character.cells.x + 0.5f));
        const long row = std::lround(std::floor(character.cells.y + 0.5f));
        lastInCell[{row, column}] = &character;
    }
    for (const auto& cell : lastInCell) {
        drawGlyph(target, *cell.second);
    }
}

void StraightDrawing::drawGlyph(sf::RenderTarget& target, const PlacedCharacter& character) {
    const std::vector<gv::CellPiece> pieces = gv::cellShape(character.character, cellSize_);
    // No pieces means an ordinary glyph from the font.
    if (pieces.empty()) {
        glyph_.setString(sf::String(static_cast<sf::Uint32>(character.character)));
        glyph_.setPosition(character.pixel);
        glyph_.setFillColor(character.color);
        target.draw(glyph_);
        return;
    }
    // Each rectangle in the cell of the block, placed as a text is, by its transform.
    const sf::Vector2f cell(-cellSize_.x / gv::BLOCK_LEFT_DIVISOR, cellSize_.y / gv::BLOCK_DOWN_DIVISOR);
    sf::RenderStates states;
    states.transform.translate(character.pixel);
    for (const gv::CellPiece& piece : pieces) {
        sf::Color color = character.color;
        // Coverage scales the alpha; for example, alpha 255 with coverage 128 gives 128.
        color.a = static_cast<sf::Uint8>(color.a * piece.coverage / 255);
        const float left = cell.x + piece.left;
        const float right = cell.x + piece.right;
        const float top = cell.y + piece.top;
        const float bottom = cell.y + piece.bottom;
        // Two triangles per piece, sharing the top-right and bottom-left corners.
        sf::VertexArray quad(sf::Triangles);
        for (const sf::Vector2f corner :
             {sf::Vector2f(left, top), sf::Vector2f(right, top), sf::Vector2f(left, bottom),
              sf::Vector2f(left, bottom), sf::Vector2f(right, top), sf::Vector2f(right, bottom)}) {
            quad.append(sf::Vertex(corner, color));
        }
        target.draw(quad, states);
    }
}
