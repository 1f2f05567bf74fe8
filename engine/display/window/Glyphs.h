#pragma once

#include <array>
#include <memory>
#include <vector>

#include <SFML/Config.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

namespace gv {

// How every character looks in the window, decided here and nowhere else: the bold glyph of the
// font, narrowed to the cell's width where the font sets it wider; the fallback font's glyph for a
// character the font lacks; the visible replacement (U+FFFD), logged the first time, for one that
// neither has; and box drawing lines, blocks and shades drawn from the cell's own shape (see
// cellShape), so that they join across cells at every size. A glyph is a few quads placed relative
// to its origin, where sf::Text puts a one-character string's position, each textured from one
// font's glyph texture; it is worked out once per code point.
class Glyphs {
public:
    // Glyphs are drawn bold.
    static constexpr bool BOLD = true;
    // A point inside the opaque white square at the top-left of every SFML font texture: quads
    // textured there take their vertices' colour, as an untextured shape would.
    static constexpr float WHITE_TEXEL = 1.0f;
    // The fonts whose textures quads sample.
    enum FontIndex : int { MAIN_FONT, FALLBACK_FONT };

    // An axis-aligned quad by its edges. Kept as edges, not as corner and size, so that every
    // coordinate is computed with the same float operations as SFML's own drawables.
    struct Edges {
        float left, top, right, bottom;
    };
    struct Quad {
        // Relative to the glyph origin, before the narrowing.
        Edges position;
        Edges texture;
        // How much the quad is narrowed about the origin: the glyphs' scale, or 1 for cell shapes.
        float widthScale;
        // The share of the colour's opacity the quad takes (255 whole).
        sf::Uint8 coverage;
    };
    struct Glyph {
        bool loaded = false;
        // Neither font has the character: this is the replacement's glyph.
        bool replaced = false;
        FontIndex font = MAIN_FONT;
        // None for the whitespace sf::Text draws nothing for.
        std::vector<Quad> quads;
        // Around every quad as drawn, relative to the origin.
        Edges bounds{};
    };

    // Both fonts (the fallback may be null) must outlive the glyphs. `characterSize` is in points.
    Glyphs(const sf::Font& font, const sf::Font* fallback, unsigned int characterSize, sf::Vector2f cellSize);

    // The glyph of `character` (a code point).
    const Glyph& get(char32_t character);
    const sf::Texture& getTexture(FontIndex font) const;
    // How far from its origin, in pixels and in any direction, the glyph of a character of the
    // first 256 code points, box drawing, blocks or shades, or the replacement can reach.
    float getReach() const;

    unsigned int getCharacterSize() const { return characterSize_; }
    float getWidthScale() const { return widthScale_; }

private:
    Glyph load(char32_t character) const;
    Glyph fromFont(FontIndex index, char32_t character) const;
    Glyph fromCellShape(char32_t character) const;
    const sf::Font* font(FontIndex index) const { return index == MAIN_FONT ? &font_ : fallback_; }
    // Whether `font` has no glyph of its own for `character`.
    bool lacks(const sf::Font& font, char32_t character) const;

    const sf::Font& font_;
    const sf::Font* fallback_;
    unsigned int characterSize_;
    sf::Vector2f cellSize_;
    float widthScale_;
    // The glyphs met so far, in pages of 256 code points made as needed: two steps to any glyph,
    // whatever its code point.
    using GlyphPage = std::array<Glyph, 256>;
    std::vector<std::unique_ptr<GlyphPage>> pages_;
};

} // namespace gv
