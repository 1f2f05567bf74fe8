#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <SFML/Config.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "engine/display/window/CharacterBatch.h"
#include "engine/display/window/GlyphGrid.h"

namespace gv {

// How much of each pixel a glyph (or a cell's background block) covers where it is drawn, exactly
// as the driver draws it: the source alpha of every pixel around the glyph, drawn once by OpenGL
// without blending onto transparency, read back, and kept for every later frame that draws the
// same glyph at the same place. Blending these on the processor gives OpenGL's own picture without
// its per-pixel cost.
class GlyphTiles {
public:
    // The pixels a glyph inks, `area` of the picture (empty for none), and their alpha row by
    // row, each four times over, once per channel, so that blending goes byte by byte.
    struct Tile {
        sf::IntRect area;
        std::vector<sf::Uint8> alpha;
    };

    // `batch` draws the glyphs and must outlive the tiles.
    explicit GlyphTiles(CharacterBatch& batch);

    // Forgets every tile: from now on they lie within a picture of `size`.
    void reset(sf::Vector2u size);
    // The tile of `character`'s glyph, whose glyph must show (CharacterBatch::glyphArea). A tile
    // not kept yet is empty until `drawWanted` draws it; the reference stays valid until the
    // tiles are forgotten.
    const Tile& want(const PlacedGlyph& character);
    // The same for the background block of a character whose glyph origin is at `pixel`.
    const Tile& wantBlock(sf::Vector2f pixel);
    // Draws the tiles wanted and not kept yet, using `scratch` (the picture's size), whose picture
    // is then lost.
    void drawWanted(sf::RenderTexture& scratch);
    // Forgets every tile once they take more memory than they are worth; call before wanting a
    // frame's tiles.
    void forgetIfFull();

private:
    // A glyph at a place: the pixel position exactly, the character, and the alpha of its colour
    // (the only part of the colour that changes the source alpha).
    struct Key {
        float x;
        float y;
        char32_t character;
        sf::Uint8 alpha;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Wanted {
        Key key;
        sf::Vector2f pixel;
        sf::IntRect area;
    };

    // The key's character for a block: no code point.
    static constexpr char32_t BLOCK = 0xFFFFFFFF;

    static Key keyOf(const PlacedGlyph& character);
    // The tile of `key`, the glyph at `pixel` whose pixels lie within `area()`, asked only for a
    // tile not kept yet.
    template <class Area> const Tile& want(const Key& key, sf::Vector2f pixel, Area area);
    // Splits the wanted tiles into passes in which no two overlap, so that drawn unblended none
    // overwrites another.
    std::vector<std::vector<const Wanted*>> passes() const;
    void drawPass(const std::vector<const Wanted*>& pass, sf::RenderTexture& scratch);
    // Reads the alpha of `area` of the scratch picture, row by row from the top.
    void readAlpha(sf::RenderTexture& scratch, const sf::IntRect& area);
    // Makes the tile of the read `area` of the scratch picture, `bounds`.
    Tile cut(const sf::IntRect& area, const sf::IntRect& bounds) const;

    CharacterBatch& batch_;
    sf::Vector2u size_;
    std::unordered_map<Key, Tile, KeyHash> tiles_;
    std::vector<Wanted> wanted_;
    std::size_t keptBytes_ = 0;
    // The last area read back, row by row from the top.
    std::vector<sf::Uint8> readBack_;
};

} // namespace gv
