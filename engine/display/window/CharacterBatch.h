#pragma once

#include <array>
#include <vector>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>

#include "engine/display/window/Glyphs.h"

namespace gv {

// Collects characters' background blocks and glyphs into one vertex array and submits it all at
// once (in a few draw calls of whole quads), giving exactly the picture that drawing each block as
// a cell-sized rectangle and each glyph's quads (see Glyphs) one by one would give, at a fraction
// of the cost. The caller decides the order: blocks first, then glyphs, so that no block cuts off
// the overhang of a wide glyph beside it.
//
// All quads are textured from a font's glyph texture; the blocks and cell shapes use its opaque
// white corner. Vertices are stored already projected to clip space and drawn through a view that
// leaves them as they are. Quads wholly outside the visible area are left out.
class CharacterBatch {
public:
    // `glyphs` must outlive the batch. `view` is the targets' view (its viewport may differ).
    CharacterBatch(Glyphs& glyphs, sf::Vector2f cellSize, const sf::View& view);

    // Queues the background block, in `color`, of a character whose glyph origin is at pixel `position`.
    void addBlock(sf::Vector2f position, sf::Color color);
    // The pixels that block covers.
    sf::FloatRect blockArea(sf::Vector2f position) const;
    // Queues the glyph of `character` (a code point) in `color` with its origin (as sf::Text's
    // position) at pixel `position`.
    void addGlyph(sf::Vector2f position, char32_t character, sf::Color color);
    // Draws the queued quads into `target` in the order queued, blended by `blend`, and empties
    // the queue.
    void submit(sf::RenderTarget& target, const sf::BlendMode& blend = sf::BlendAlpha);

    // The pixels the glyph of `character` at `position` can change lie within `area`. False when it
    // changes none: whitespace, or wholly outside the visible area.
    bool glyphArea(sf::Vector2f position, char32_t character, sf::FloatRect& area);

    // Quads queued since the last submit, blocks and glyphs together.
    std::size_t getQueuedQuadCount() const { return vertices_.size() / VERTICES_PER_QUAD; }

private:
    static constexpr std::size_t VERTICES_PER_QUAD = 6;
    using Edges = Glyphs::Edges;

    // Queued vertices from `first` on sample the texture of `font`.
    struct Run {
        Glyphs::FontIndex font;
        std::size_t first;
    };

    // Appends a quad whose edges, `widthScale` times as wide, are relative to `origin`, all in
    // pixels, textured from `font`.
    void appendQuad(const Edges& position, sf::Vector2f origin, float widthScale, const Edges& texture,
                    sf::Color color, Glyphs::FontIndex font);
    bool isVisible(const Edges& area) const;
    Edges blockEdges(sf::Vector2f position) const;
    // Around a glyph's quads when its origin is at `position`.
    static Edges inkEdges(const Glyphs::Glyph& glyph, sf::Vector2f position);
    // Draws `count` vertices from `first` on, textured from `font`.
    void drawVertices(sf::RenderTarget& target, sf::RenderStates states, Glyphs::FontIndex font,
                      std::size_t first, std::size_t count);

    Glyphs& glyphs_;
    sf::Vector2f cellSize_;
    sf::FloatRect visibleArea_;
    // The targets' projection (column-major 4 by 4), applied here rather than on the GPU.
    std::array<float, 16> projection_{};
    // Draws vertices given in clip space unchanged.
    sf::View clipSpaceView_;
    std::vector<sf::Vertex> vertices_;
    std::vector<Run> runs_;
};

} // namespace gv
