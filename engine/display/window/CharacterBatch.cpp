#include "engine/display/window/CharacterBatch.h"

#include <algorithm>

#include <SFML/Graphics/RenderStates.hpp>

#include "engine/display/cellBlock.h"

namespace gv {

namespace {

// Vertices per draw call: whole quads, and few enough that a software rasteriser (Mesa's) takes
// each call in one piece. A quad split between two pieces is rasterised as two loose triangles,
// slower than as the rectangle it is and rounded differently from a text drawn on its own.
constexpr std::size_t MAX_VERTICES_PER_DRAW = 32 * 6;

sf::FloatRect viewArea(const sf::View& view) {
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f corner = view.getCenter() - size / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

} // namespace

CharacterBatch::CharacterBatch(Glyphs& glyphs, sf::Vector2f cellSize, const sf::View& view)
    : glyphs_(glyphs), cellSize_(cellSize), visibleArea_(viewArea(view)),
      clipSpaceView_(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(2.0f, -2.0f)) {
    const float* matrix = view.getTransform().getMatrix();
    std::copy(matrix, matrix + 16, projection_.begin());
}

CharacterBatch::Edges CharacterBatch::blockEdges(sf::Vector2f position) const {
    // The block is placed as a cell-sized sf::RectangleShape would be.
    const float blockLeft = position.x - cellSize_.x / BLOCK_LEFT_DIVISOR;
    const float blockTop = position.y + cellSize_.y / BLOCK_DOWN_DIVISOR;
    return {blockLeft, blockTop, cellSize_.x + blockLeft, cellSize_.y + blockTop};
}

sf::FloatRect CharacterBatch::blockArea(sf::Vector2f position) const {
    const Edges block = blockEdges(position);
    return {block.left, block.top, block.right - block.left, block.bottom - block.top};
}

void CharacterBatch::addBlock(sf::Vector2f position, sf::Color color) {
    const Edges block = blockEdges(position);
    if (isVisible(block)) {
        constexpr float WHITE = Glyphs::WHITE_TEXEL;
        appendQuad(block, {0.0f, 0.0f}, 1.0f, {WHITE, WHITE, WHITE, WHITE}, color, Glyphs::MAIN_FONT);
    }
}

void CharacterBatch::addGlyph(sf::Vector2f position, char32_t character, sf::Color color) {
    const Glyphs::Glyph& glyph = glyphs_.get(character);
    if (glyph.quads.empty() || !isVisible(inkEdges(glyph, position))) {
        return;
    }
    for (const Glyphs::Quad& quad : glyph.quads) {
        sf::Color covered = color;
        covered.a = static_cast<sf::Uint8>(color.a * quad.coverage / 255);
        appendQuad(quad.position, position, quad.widthScale, quad.texture, covered, glyph.font);
    }
}

bool CharacterBatch::glyphArea(sf::Vector2f position, char32_t character, sf::FloatRect& area) {
    const Glyphs::Glyph& glyph = glyphs_.get(character);
    if (glyph.quads.empty()) {
        return false;
    }
    const Edges ink = inkEdges(glyph, position);
    area = {ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top};
    return isVisible(ink);
}

CharacterBatch::Edges CharacterBatch::inkEdges(const Glyphs::Glyph& glyph, sf::Vector2f position) {
    return {glyph.bounds.left + position.x, glyph.bounds.top + position.y, glyph.bounds.right + position.x,
            glyph.bounds.bottom + position.y};
}

void CharacterBatch::appendQuad(const Edges& position, sf::Vector2f origin, float widthScale,
                                const Edges& texture, sf::Color color, Glyphs::FontIndex font) {
    if (runs_.empty() || runs_.back().font != font) {
        runs_.push_back({font, vertices_.size()});
    }
    // Projected here with the same float operations the GPU applies to an sf::Text at `origin`
    // (its position folded into the projection matrix, then each corner projected), so that both
    // give the rasteriser the very same coordinates.
    const float originX = projection_[0] * origin.x + projection_[12];
    const float originY = projection_[5] * origin.y + projection_[13];
    // The text's scale, like its position, is part of the matrix the GPU applies.
    const float scaleX = projection_[0] * widthScale;
    const float left = scaleX * position.left + originX;
    const float right = scaleX * position.right + originX;
    const float top = projection_[5] * position.top + originY;
    const float bottom = projection_[5] * position.bottom + originY;
    // Two triangles in the order sf::Text uses.
    const sf::Vertex topLeft({left, top}, color, {texture.left, texture.top});
    const sf::Vertex topRight({right, top}, color, {texture.right, texture.top});
    const sf::Vertex bottomLeft({left, bottom}, color, {texture.left, texture.bottom});
    const sf::Vertex bottomRight({right, bottom}, color, {texture.right, texture.bottom});
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
}

void CharacterBatch::submit(sf::RenderTarget& target, const sf::BlendMode& blend) {
    if (vertices_.empty()) {
        return;
    }
    const sf::View view = target.getView();
    clipSpaceView_.setViewport(view.getViewport());
    target.setView(clipSpaceView_);
    for (std::size_t run = 0; run < runs_.size(); run++) {
        const std::size_t end = run + 1 < runs_.size() ? runs_[run + 1].first : vertices_.size();
        drawVertices(target, sf::RenderStates(blend), runs_[run].font, runs_[run].first,
                     end - runs_[run].first);
    }
    target.setView(view);
    vertices_.clear();
    runs_.clear();
}

void CharacterBatch::drawVertices(sf::RenderTarget& target, sf::RenderStates states, Glyphs::FontIndex font,
                                  std::size_t first, std::size_t count) {
    states.texture = &glyphs_.getTexture(font);
    for (std::size_t drawn = 0; drawn < count; drawn += MAX_VERTICES_PER_DRAW) {
        target.draw(&vertices_[first + drawn], std::min(MAX_VERTICES_PER_DRAW, count - drawn), sf::Triangles,
                    states);
    }
}

bool CharacterBatch::isVisible(const Edges& area) const {
    // No pixel centre lies inside a quad that ends on or before an edge of the visible area.
    return area.right > visibleArea_.left && area.left < visibleArea_.left + visibleArea_.width &&
           area.bottom > visibleArea_.top && area.top < visibleArea_.top + visibleArea_.height;
}

} // namespace gv
