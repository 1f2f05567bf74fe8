#pragma once

#include <array>
#include <memory>
#include <vector>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>

namespace gv {

// Collects characters' background blocks and glyphs into one vertex array and submits it all at
// once (in a few draw calls of whole quads), giving exactly the picture that drawing each block as
// a cell-sized rectangle and each glyph as a one-character bold sf::Text would give, at a fraction
// of the cost. The caller decides the order: blocks first, then glyphs, so that no block cuts off
// the overhang of a wide glyph beside it. Glyphs may be narrowed, as by an sf::Text scaled in x
// only, so that they fit their cells.
//
// All quads are textured from the font's glyph texture; the blocks use its opaque white corner.
// Vertices are stored already projected to clip space and drawn through a view that leaves them
// as they are. Quads wholly outside the visible area are left out.
class CharacterBatch {
public:
    // `font` must outlive the batch. Glyphs are `glyphWidthScale` times their width. `view` is the
    // targets' view (its viewport may differ).
    CharacterBatch(const sf::Font& font, unsigned int characterSize, float glyphWidthScale,
                   sf::Vector2f cellSize, sf::Color backgroundColor, const sf::View& view);

    // Queues the background block of a character whose glyph origin is at pixel `position`.
    void addBlock(sf::Vector2f position);
    // The pixels that block covers.
    sf::FloatRect blockArea(sf::Vector2f position) const;
    // Queues the glyph of `character` (a code point) with its origin (as sf::Text's position) at
    // pixel `position`. A character the font has no glyph for is drawn as U+FFFD (or, without
    // that, as the font's missing-glyph box), and logged the first time.
    void addGlyph(sf::Vector2f position, char32_t character, sf::Color color);
    // Draws the queued quads into `target` in the order queued, blended by `blend`, and empties
    // the queue.
    void submit(sf::RenderTarget& target, const sf::BlendMode& blend = sf::BlendAlpha);

    // The pixels the glyph of `character` at `position` can change lie within `area`. False when it
    // changes none: whitespace, or wholly outside the visible area.
    bool glyphArea(sf::Vector2f position, char32_t character, sf::FloatRect& area);

    // How far from its origin, in pixels and in any direction, the glyph of a character of the
    // first 256 code points, box drawing, blocks or shades can reach.
    float getGlyphReach();

    unsigned int getCharacterSize() const { return characterSize_; }
    float getGlyphWidthScale() const { return glyphWidthScale_; }
    // Quads queued since the last submit, blocks and glyphs together.
    std::size_t getQueuedQuadCount() const { return vertices_.size() / VERTICES_PER_QUAD; }

private:
    static constexpr std::size_t VERTICES_PER_QUAD = 6;

    // An axis-aligned quad by its edges. Kept as edges, not as corner and size, so that every
    // coordinate is computed with the same float operations as SFML's own drawables.
    struct Edges {
        float left, top, right, bottom;
    };

    // A glyph's quad relative to the glyph origin, as sf::Text lays out a one-character string.
    struct GlyphQuad {
        bool loaded = false;
        bool replaced = false; // the font lacks the character: its replacement's glyph
        bool inked = false;    // false for the whitespace that sf::Text gives no quad
        Edges position{};
        Edges texture{};
    };

    const GlyphQuad& glyphFor(char32_t character);
    GlyphQuad loadGlyph(char32_t character) const;
    // Whether the font has no glyph of its own for `character`.
    bool fontLacks(char32_t character) const;
    // Appends a quad whose edges, `widthScale` times as wide, are relative to `origin`, all in pixels.
    void appendQuad(const Edges& position, sf::Vector2f origin, float widthScale, const Edges& texture,
                    sf::Color color);
    bool isVisible(const Edges& area) const;
    Edges blockEdges(sf::Vector2f position) const;

    const sf::Font& font_;
    unsigned int characterSize_;
    float glyphWidthScale_;
    sf::Vector2f cellSize_;
    sf::Color backgroundColor_;
    sf::FloatRect visibleArea_;
    // The targets' projection (column-major 4 by 4), applied here rather than on the GPU.
    std::array<float, 16> projection_{};
    // Draws vertices given in clip space unchanged.
    sf::View clipSpaceView_;
    // The glyphs met so far, in pages of 256 code points made as needed: two steps to any glyph,
    // whatever its code point.
    using GlyphPage = std::array<GlyphQuad, 256>;
    std::vector<std::unique_ptr<GlyphPage>> glyphPages_;
    std::vector<sf::Vertex> vertices_;
};

} // namespace gv
