#pragma once

#include <array>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>

namespace gv {

// Collects a frame's characters into one vertex array and submits it all at once (in a few draw
// calls of whole quads), giving exactly the picture that drawing each character as a background
// rectangle followed by a bold sf::Text would give, at a fraction of the cost.
//
// Each character adds its background block and then its glyph, in drawing order, so a later block
// still covers the overhang of an earlier bold glyph. All quads are textured from the font's glyph
// texture; the background blocks use its opaque white corner. Vertices are stored already
// projected to clip space and drawn through a view that leaves them as they are.
//
// Work that cannot change a pixel is skipped: quads wholly outside the visible area, and the parts
// of background blocks over pixels that nothing but the clear and other background blocks has
// touched this frame (they would paint the background colour over the background colour).
class CharacterBatch {
public:
    // `font` must outlive the batch. `view` is the target's view, which must not change.
    CharacterBatch(const sf::Font& font, unsigned int characterSize, sf::Vector2f cellSize,
                   sf::Color backgroundColor, const sf::View& view);

    // Queues `character` with its glyph origin (as sf::Text's position) at pixel `position`.
    void addCharacter(sf::Vector2f position, char character, sf::Color color);
    // Draws the queued characters into `target` and empties the queue.
    void submit(sf::RenderTarget& target);

    // Something other than a character was drawn inside `area` this frame.
    void markDrawn(sf::FloatRect area);
    // Something may have been drawn anywhere (a direct draw into the window, or an uncleared buffer).
    void markAllDrawn();
    // The target was just cleared to the background colour: nothing is drawn any more.
    void startFrame();

    unsigned int getCharacterSize() const { return characterSize_; }
    // Quads queued since the last submit, background blocks and glyphs together.
    std::size_t getQueuedQuadCount() const { return vertices_.size() / VERTICES_PER_QUAD; }

private:
    static constexpr std::size_t VERTICES_PER_QUAD = 6;
    // Side of a square of the coverage grid, in pixels.
    static constexpr float COVERAGE_CELL = 2.0f;

    // An axis-aligned quad by its edges. Kept as edges, not as corner and size, so that every
    // coordinate is computed with the same float operations as SFML's own drawables.
    struct Edges {
        float left, top, right, bottom;
    };

    // A glyph's quad relative to the glyph origin, as sf::Text lays out a one-character string.
    struct GlyphQuad {
        bool loaded = false;
        bool inked = false; // false for the whitespace that sf::Text gives no quad
        Edges position{};
        Edges texture{};
    };

    const GlyphQuad& glyphFor(char character);
    // Appends a quad whose edges are relative to `origin`, all in pixels.
    void appendQuad(const Edges& position, sf::Vector2f origin, const Edges& texture, sf::Color color);
    bool isVisible(const Edges& area) const;
    // Index range of the coverage squares that a visible `area` touches, clamped to the grid.
    void coverageRange(const Edges& area, int& firstX, int& lastX, int& firstY, int& lastY) const;
    // The part of a visible background block that can change pixels: all of it, or the part over
    // coverage squares something was drawn in this frame. False when there is no such part.
    bool paintedPart(const Edges& block, Edges& part) const;
    void cover(const Edges& area);

    const sf::Font& font_;
    unsigned int characterSize_;
    sf::Vector2f cellSize_;
    sf::Color backgroundColor_;
    sf::FloatRect visibleArea_;
    // The target's projection (column-major 4 by 4), applied here rather than on the GPU.
    std::array<float, 16> projection_{};
    // Draws vertices given in clip space unchanged.
    sf::View clipSpaceView_;
    std::array<GlyphQuad, 256> glyphs_;
    std::vector<sf::Vertex> vertices_;

    int coverageWidth_;
    int coverageHeight_;
    std::vector<unsigned char> coverage_;
    bool allCovered_ = true;
};

} // namespace gv
