#include "engine/display/window/Glyphs.h"

#include <algorithm>

#include "engine/core/LogManager.h"
#include "engine/display/cellBlock.h"
#include "engine/display/window/cellShape.h"
#include "engine/text/utf8.h"

namespace gv {

namespace {

// sf::Text widens every glyph quad by one pixel of transparent texture on each side.
constexpr float GLYPH_PADDING = 1.0f;
constexpr char32_t GLYPHS_PER_PAGE = 256;
// Box drawing, then block elements and shades: characters that reach the edges of their cells.
constexpr char32_t FIRST_BOX_DRAWING = 0x2500;
constexpr char32_t LAST_BLOCK_ELEMENT = 0x259F;
// A noncharacter: fonts map nothing to it.
constexpr char32_t NO_FONT_HAS = 0x10FFFF;

bool isWhitespace(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\n' || codePoint == U'\t' || codePoint == U'\r';
}

// How much a monospaced font's glyphs are narrowed so that none is wider than its cell and
// covers part of its neighbour.
float widthScaleFor(const sf::Font& font, unsigned int characterSize, float cellWidth) {
    const float advance = font.getGlyph(U'M', characterSize, Glyphs::BOLD).advance;
    return advance > cellWidth ? cellWidth / advance : 1.0f;
}

} // namespace

Glyphs::Glyphs(const sf::Font& font, const sf::Font* fallback, unsigned int characterSize,
               sf::Vector2f cellSize)
    : font_(font), fallback_(fallback), characterSize_(characterSize), cellSize_(cellSize),
      widthScale_(widthScaleFor(font, characterSize, cellSize.x)) {}

const Glyphs::Glyph& Glyphs::get(char32_t character) {
    // Past the last code point (never drawn: the display manager replaces them) as U+FFFD.
    const char32_t shown = character <= MAX_CODE_POINT ? character : REPLACEMENT_CHARACTER;
    const std::size_t page = shown / GLYPHS_PER_PAGE;
    if (pages_.size() <= page) {
        pages_.resize(page + 1);
    }
    if (!pages_[page]) {
        pages_[page] = std::make_unique<GlyphPage>();
    }
    Glyph& glyph = (*pages_[page])[shown % GLYPHS_PER_PAGE];
    if (!glyph.loaded) {
        glyph = load(shown);
        if (glyph.replaced) {
            LogManager::getInstance().writeLog(
                "Glyphs::get(): %s for %s; drawn as %s.",
                fallback_ ? "neither the font nor the fallback font has a glyph" : "the font has no glyph",
                codePointName(shown).c_str(), codePointName(REPLACEMENT_CHARACTER).c_str());
        }
    }
    return glyph;
}

const sf::Texture& Glyphs::getTexture(FontIndex index) const {
    return font(index)->getTexture(characterSize_);
}

Glyphs::Glyph Glyphs::load(char32_t character) const {
    if (!cellShape(character, cellSize_).empty()) {
        return fromCellShape(character);
    }
    if (!lacks(font_, character)) {
        return fromFont(MAIN_FONT, character);
    }
    if (fallback_ && !lacks(*fallback_, character)) {
        return fromFont(FALLBACK_FONT, character);
    }
    // Without a replacement character of its own, the font draws its missing-glyph box.
    Glyph glyph =
        character == REPLACEMENT_CHARACTER ? fromFont(MAIN_FONT, character) : load(REPLACEMENT_CHARACTER);
    glyph.replaced = true;
    return glyph;
}

bool Glyphs::lacks(const sf::Font& font, char32_t character) const {
    if (character < 0x80) {
        return false;
    }
    // The font keeps one glyph per glyph of its own, so every character it lacks gets its
    // missing-glyph box: the glyph of a code point no font has.
    const sf::IntRect missing = font.getGlyph(NO_FONT_HAS, characterSize_, BOLD).textureRect;
    return font.getGlyph(character, characterSize_, BOLD).textureRect == missing;
}

Glyphs::Glyph Glyphs::fromFont(FontIndex index, char32_t character) const {
    Glyph glyph;
    glyph.loaded = true;
    glyph.font = index;
    if (isWhitespace(character)) {
        return glyph;
    }
    const sf::Glyph& drawn = font(index)->getGlyph(character, characterSize_, BOLD);
    // sf::Text puts the first glyph's origin on the baseline, one character size below its position.
    const float baseline = static_cast<float>(characterSize_);
    const Edges position{drawn.bounds.left - GLYPH_PADDING, baseline + (drawn.bounds.top - GLYPH_PADDING),
                         drawn.bounds.left + drawn.bounds.width + GLYPH_PADDING,
                         baseline + (drawn.bounds.top + drawn.bounds.height + GLYPH_PADDING)};
    const sf::IntRect& rect = drawn.textureRect;
    const Edges texture{static_cast<float>(rect.left) - GLYPH_PADDING,
                        static_cast<float>(rect.top) - GLYPH_PADDING,
                        static_cast<float>(rect.left + rect.width) + GLYPH_PADDING,
                        static_cast<float>(rect.top + rect.height) + GLYPH_PADDING};
    glyph.quads.push_back({position, texture, widthScale_, 255});
    glyph.bounds = {position.left * widthScale_, position.top, position.right * widthScale_, position.bottom};
    return glyph;
}

Glyphs::Glyph Glyphs::fromCellShape(char32_t character) const {
    Glyph glyph;
    glyph.loaded = true;
    // The cell is the character's block, which lies this far from the glyph origin.
    const float left = -cellSize_.x / BLOCK_LEFT_DIVISOR;
    const float top = cellSize_.y / BLOCK_DOWN_DIVISOR;
    const Edges white{WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL, WHITE_TEXEL};
    glyph.bounds = {left + cellSize_.x, top + cellSize_.y, left, top};
    for (const CellPiece& piece : cellShape(character, cellSize_)) {
        const Edges position{left + piece.left, top + piece.top, left + piece.right, top + piece.bottom};
        glyph.quads.push_back({position, white, 1.0f, piece.coverage});
        glyph.bounds = {std::min(glyph.bounds.left, position.left), std::min(glyph.bounds.top, position.top),
                        std::max(glyph.bounds.right, position.right),
                        std::max(glyph.bounds.bottom, position.bottom)};
    }
    return glyph;
}

float Glyphs::getReach() const {
    float reach = 0.0f;
    // Measured without keeping or reporting: a glyph the fonts lack is reported when drawn.
    const auto reachOf = [&](char32_t first, char32_t last) {
        for (char32_t character = first; character <= last; character++) {
            const Glyph glyph = load(character);
            if (!glyph.quads.empty()) {
                reach = std::max(
                    {reach, -glyph.bounds.left, glyph.bounds.right, -glyph.bounds.top, glyph.bounds.bottom});
            }
        }
    };
    reachOf(0, GLYPHS_PER_PAGE - 1);
    reachOf(FIRST_BOX_DRAWING, LAST_BLOCK_ELEMENT);
    reachOf(REPLACEMENT_CHARACTER, REPLACEMENT_CHARACTER);
    return reach;
}

} // namespace gv
