/*
 * Checks whether the driver's OpenGL blending matches CharacterCanvas bit for bit. A 256-by-256
 * picture, whose column x holds destination colour x, is covered by rows of one source colour at
 * alpha y. This is done once by OpenGL into a render texture and once by the canvas, and the two
 * pictures are compared pixel by pixel for each probe source value. The render texture and the
 * destination texture are made once and reused for every source. Failing to create either, or any
 * mismatch, gives false.
 */
#include "engine/display/window/blendProbe.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include "engine/display/window/CharacterCanvas.h"

namespace gv {

namespace {

// Every destination value across, every alpha down.
constexpr unsigned int PROBE_SIZE = 256;
// Source values that reach every rounding case of the arithmetic with the destinations and alphas.
const sf::Uint8 PROBE_SOURCES[] = {0, 1, 77, 128, 254, 255};

// The colour of destination column `x`, different in each channel.
sf::Color destination(unsigned int x) {
    // Blue wraps modulo 256, so it runs through many values as red rises and green falls: x = 40
    // gives 280 − 256 = 24.
    const auto value = static_cast<sf::Uint8>(x);
    return {value, static_cast<sf::Uint8>(255 - value), static_cast<sf::Uint8>(value * 7), 255};
}

sf::Color source(sf::Uint8 value) {
    // Blue stays between 64 and 191: a value of 255 gives 127 + 64.
    return {value, static_cast<sf::Uint8>(255 - value), static_cast<sf::Uint8>(value / 2 + 64), 255};
}

// Rows of `color` at the row's alpha, blended by OpenGL over the destination columns.
sf::Image drawnProbe(sf::RenderTexture& probe, const sf::Texture& destinations, sf::Color color) {
    probe.clear(sf::Color::Transparent);
    // BlendNone copies the destination columns exactly, so only the rows' draw below blends.
    probe.draw(sf::Sprite(destinations), sf::RenderStates(sf::BlendNone));
    sf::VertexArray rows(sf::Triangles);
    const float width = static_cast<float>(PROBE_SIZE);
    for (unsigned int y = 0; y < PROBE_SIZE; y++) {
        // Row y has alpha y, from 0 in the top row to 255 in the bottom one.
        const sf::Color rowColor(color.r, color.g, color.b, static_cast<sf::Uint8>(y));
        const float top = static_cast<float>(y);
        const float bottom = top + 1.0f;
        // Two triangles cover the row, one pixel high across the whole width.
        for (const sf::Vector2f corner :
             {sf::Vector2f(0.0f, top), sf::Vector2f(width, top), sf::Vector2f(0.0f, bottom),
              sf::Vector2f(0.0f, bottom), sf::Vector2f(width, top), sf::Vector2f(width, bottom)}) {
            rows.append(sf::Vertex(corner, rowColor));
        }
    }
    probe.draw(rows);
    probe.display();
    return probe.getTexture().copyToImage();
}

// The same rows blended by the canvas.
CharacterCanvas paintedProbe(const GlyphTiles::Tile& rows, sf::Color color) {
    CharacterCanvas canvas;
    canvas.create({PROBE_SIZE, PROBE_SIZE});
    for (unsigned int x = 0; x < PROBE_SIZE; x++) {
        // One-pixel-wide fills give the canvas the same columns as the OpenGL destination texture.
        canvas.fill({static_cast<int>(x), 0, 1, static_cast<int>(PROBE_SIZE)}, destination(x));
    }
    canvas.blend(rows, color, rows.area);
    return canvas;
}

bool samePicture(const sf::Image& drawn, const CharacterCanvas& painted) {
    const sf::Uint8* rgba = drawn.getPixelsPtr();
    const sf::Uint8* bgra = painted.getPixels();
    for (std::size_t pixel = 0; pixel < PROBE_SIZE * PROBE_SIZE; pixel++) {
        const std::size_t at = pixel * 4;
        // The image is RGBA and the canvas BGRA, so red and blue are compared crosswise; the first
        // differing pixel ends the check.
        if (rgba[at] != bgra[at + 2] || rgba[at + 1] != bgra[at + 1] || rgba[at + 2] != bgra[at] ||
            rgba[at + 3] != bgra[at + 3]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool blendsLikeCanvas() {
    sf::RenderTexture probe;
    sf::Image columns;
    columns.create(PROBE_SIZE, PROBE_SIZE);
    for (unsigned int y = 0; y < PROBE_SIZE; y++) {
        for (unsigned int x = 0; x < PROBE_SIZE; x++) {
            columns.setPixel(x, y, destination(x));
        }
    }
    sf::Texture destinations;
    if (!probe.create(PROBE_SIZE, PROBE_SIZE) || !destinations.loadFromImage(columns)) {
        return false;
    }
    GlyphTiles::Tile rows;
    rows.area = {0, 0, static_cast<int>(PROBE_SIZE), static_cast<int>(PROBE_SIZE)};
    for (unsigned int y = 0; y < PROBE_SIZE; y++) {
        // Each row gets PROBE_SIZE * 4 alpha bytes, all equal to y, matching drawnProbe's row
        // alphas.
        rows.alpha.insert(rows.alpha.end(), PROBE_SIZE * 4, static_cast<sf::Uint8>(y));
    }
    // Each source colour starts afresh, because drawnProbe clears the shared render texture first.
    for (const sf::Uint8 value : PROBE_SOURCES) {
        if (!samePicture(drawnProbe(probe, destinations, source(value)), paintedProbe(rows, source(value)))) {
            return false;
        }
    }
    return true;
}

} // namespace gv
