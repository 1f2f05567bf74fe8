#include "engine/display/window/CharacterBatch.h"

#include <algorithm>

#include <SFML/Graphics/RenderStates.hpp>

#include "engine/core/LogManager.h"
#include "engine/display/cellBlock.h"
#include "engine/text/utf8.h"

namespace gv {

namespace {

// sf::Text widens every glyph quad by one pixel of transparent texture on each side.
constexpr float GLYPH_PADDING = 1.0f;
// Vertices per draw call: whole quads, and few enough that a software rasteriser (Mesa's) takes
// each call in one piece. A quad split between two pieces is rasterised as two loose triangles,
// slower than as the rectangle it is and rounded differently from a text drawn on its own.
constexpr std::size_t MAX_VERTICES_PER_DRAW = 32 * 6;
constexpr char32_t GLYPHS_PER_PAGE = 256;
// Box drawing, then block elements and shades: characters that reach the edges of their cells.
constexpr char32_t FIRST_BOX_DRAWING = 0x2500;
constexpr char32_t LAST_BLOCK_ELEMENT = 0x259F;
// A noncharacter: fonts map nothing to it.
constexpr char32_t NO_FONT_HAS = 0x10FFFF;
// A point inside the opaque white square at the top-left of every SFML font texture.
constexpr float WHITE_TEXEL = 1.0f;

sf::FloatRect viewArea(const sf::View& view) {
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f corner = view.getCenter() - size / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

bool isWhitespace(sf::Uint32 codePoint) {
    return codePoint == U' ' || codePoint == U'\n' || codePoint == U'\t' || codePoint == U'\r';
}

} // namespace

CharacterBatch::CharacterBatch(const sf::Font& font, unsigned int characterSize, float glyphWidthScale,
                               sf::Vector2f cellSize, sf::Color backgroundColor, const sf::View& view)
    : font_(font), characterSize_(characterSize), glyphWidthScale_(glyphWidthScale), cellSize_(cellSize),
      backgroundColor_(backgroundColor), visibleArea_(viewArea(view)),
      clipSpaceView_(sf::Vector2f(0.0f, 0.0f), sf::Vector2f(2.0f, -2.0f)) {
    const float* matrix = view.getTransform().getMatrix();
    std::copy(matrix, matrix + 16, projection_.begin());
}

const CharacterBatch::GlyphQuad& CharacterBatch::glyphFor(char32_t character) {
    // Past the last code point (never drawn: the display manager replaces them) as U+FFFD.
    const char32_t shown = character <= MAX_CODE_POINT ? character : REPLACEMENT_CHARACTER;
    const std::size_t page = shown / GLYPHS_PER_PAGE;
    if (glyphPages_.size() <= page) {
        glyphPages_.resize(page + 1);
    }
    if (!glyphPages_[page]) {
        glyphPages_[page] = std::make_unique<GlyphPage>();
    }
    GlyphQuad& quad = (*glyphPages_[page])[shown % GLYPHS_PER_PAGE];
    if (!quad.loaded) {
        quad = loadGlyph(shown);
        if (quad.replaced) {
            LogManager::getInstance().writeLog("CharacterBatch: the font has no glyph for %s; drawn as %s.",
                                               codePointName(shown).c_str(),
                                               codePointName(REPLACEMENT_CHARACTER).c_str());
        }
    }
    return quad;
}

bool CharacterBatch::fontLacks(char32_t character) const {
    if (character < 0x80) {
        return false;
    }
    // The font keeps one glyph per glyph of its own, so every character it lacks gets its
    // missing-glyph box: the glyph of a code point no font has.
    const sf::IntRect missing = font_.getGlyph(NO_FONT_HAS, characterSize_, true).textureRect;
    return font_.getGlyph(character, characterSize_, true).textureRect == missing;
}

CharacterBatch::GlyphQuad CharacterBatch::loadGlyph(char32_t character) const {
    GlyphQuad quad;
    quad.loaded = true;
    quad.replaced = fontLacks(character);
    const sf::Uint32 codePoint = quad.replaced ? REPLACEMENT_CHARACTER : character;
    if (isWhitespace(codePoint)) {
        return quad;
    }
    const sf::Glyph& glyph = font_.getGlyph(codePoint, characterSize_, true);
    // sf::Text puts the first glyph's origin on the baseline, one character size below its position.
    const float baseline = static_cast<float>(characterSize_);
    quad.inked = true;
    quad.position = {glyph.bounds.left - GLYPH_PADDING, baseline + (glyph.bounds.top - GLYPH_PADDING),
                     glyph.bounds.left + glyph.bounds.width + GLYPH_PADDING,
                     baseline + (glyph.bounds.top + glyph.bounds.height + GLYPH_PADDING)};
    const sf::IntRect& rect = glyph.textureRect;
    quad.texture = {static_cast<float>(rect.left) - GLYPH_PADDING,
                    static_cast<float>(rect.top) - GLYPH_PADDING,
                    static_cast<float>(rect.left + rect.width) + GLYPH_PADDING,
                    static_cast<float>(rect.top + rect.height) + GLYPH_PADDING};
    return quad;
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

void CharacterBatch::addBlock(sf::Vector2f position) {
    const Edges block = blockEdges(position);
    if (isVisible(block)) {
        appendQuad(block, {0.0f, 0.0f}, 1.0f, {WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL},
                   backgroundColor_);
    }
}

void CharacterBatch::addGlyph(sf::Vector2f position, char32_t character, sf::Color color) {
    sf::FloatRect area;
    if (glyphArea(position, character, area)) {
        const GlyphQuad& glyph = glyphFor(character);
        appendQuad(glyph.position, position, glyphWidthScale_, glyph.texture, color);
    }
}

bool CharacterBatch::glyphArea(sf::Vector2f position, char32_t character, sf::FloatRect& area) {
    const GlyphQuad& glyph = glyphFor(character);
    if (!glyph.inked) {
        return false;
    }
    const Edges ink{glyph.position.left * glyphWidthScale_ + position.x, glyph.position.top + position.y,
                    glyph.position.right * glyphWidthScale_ + position.x, glyph.position.bottom + position.y};
    area = {ink.left, ink.top, ink.right - ink.left, ink.bottom - ink.top};
    return isVisible(ink);
}

float CharacterBatch::getGlyphReach() {
    float reach = 0.0f;
    // Measured without keeping or reporting: a glyph the font lacks is reported when drawn.
    const auto reachOf = [&](char32_t first, char32_t last) {
        for (char32_t character = first; character <= last; character++) {
            const GlyphQuad glyph = loadGlyph(character);
            if (glyph.inked) {
                reach = std::max({reach, -glyph.position.left * glyphWidthScale_,
                                  glyph.position.right * glyphWidthScale_, -glyph.position.top,
                                  glyph.position.bottom});
            }
        }
    };
    reachOf(0, GLYPHS_PER_PAGE - 1);
    reachOf(FIRST_BOX_DRAWING, LAST_BLOCK_ELEMENT);
    reachOf(REPLACEMENT_CHARACTER, REPLACEMENT_CHARACTER);
    return reach;
}

void CharacterBatch::appendQuad(const Edges& position, sf::Vector2f origin, float widthScale,
                                const Edges& texture, sf::Color color) {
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
    sf::RenderStates states(blend);
    states.texture = &font_.getTexture(characterSize_);
    const sf::View view = target.getView();
    clipSpaceView_.setViewport(view.getViewport());
    target.setView(clipSpaceView_);
    for (std::size_t first = 0; first < vertices_.size(); first += MAX_VERTICES_PER_DRAW) {
        const std::size_t count = std::min(MAX_VERTICES_PER_DRAW, vertices_.size() - first);
        target.draw(&vertices_[first], count, sf::Triangles, states);
    }
    target.setView(view);
    vertices_.clear();
}

bool CharacterBatch::isVisible(const Edges& area) const {
    // No pixel centre lies inside a quad that ends on or before an edge of the visible area.
    return area.right > visibleArea_.left && area.left < visibleArea_.left + visibleArea_.width &&
           area.bottom > visibleArea_.top && area.top < visibleArea_.top + visibleArea_.height;
}

} // namespace gv
