#pragma once

#include <vector>

#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include "engine/display/window/GlyphTiles.h"

namespace gv {

// The picture of the character layer, painted on the processor: blue, green, red and alpha bytes,
// rows from the top, the order in which the texture and the window keep them so that showing it
// is a copy. Glyphs are blended with the 8-bit arithmetic of OpenGL's drawing here, so the
// picture is the one OpenGL draws.
class CharacterCanvas {
public:
    void create(sf::Vector2u size);
    // Paints `area` in `color`.
    void fill(const sf::IntRect& area, sf::Color color);
    // Blends the glyph of `tile` in `color` over the picture, within `clip` only.
    void blend(const GlyphTiles::Tile& tile, sf::Color color, const sf::IntRect& clip);

    const sf::Uint8* getPixels() const { return pixels_.data(); }
    sf::Vector2u getSize() const { return size_; }

private:
    sf::Uint8* pixelAt(int x, int y) {
        return &pixels_[(static_cast<std::size_t>(y) * size_.x + static_cast<std::size_t>(x)) * 4];
    }

    sf::Vector2u size_;
    std::vector<sf::Uint8> pixels_;
    // A row of a glyph's colour, as blended.
    std::vector<sf::Uint8> source_;
};

} // namespace gv
