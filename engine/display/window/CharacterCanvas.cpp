#include "engine/display/window/CharacterCanvas.h"

#include <algorithm>
#include <cstring>

namespace gv {

namespace {

// `value` times `scale`, both 0 to 255 standing for 0 to 1, rounded the way the driver does:
// not always to the nearest (128 past a multiple of 255 rounds down).
unsigned scaled(unsigned value, unsigned scale) {
    const unsigned product = value * scale;
    return (product + (product >> 8) + 0x80) >> 8;
}

// A source channel over a destination channel by the source's alpha, as the driver blends.
sf::Uint8 blended(unsigned source, unsigned destination, unsigned alpha) {
    return static_cast<sf::Uint8>(std::min(255u, scaled(source, alpha) + scaled(destination, 255 - alpha)));
}

// Blends `rows` rows of `bytes` source bytes over the pixels by the alpha bytes, each row
// `pixelStride` and `alphaStride` bytes after the one before. Built twice, the processor's wider
// vectors chosen where it has them: they blend twice the bytes at once, and blending is most of a
// full redraw's time. The choice is made here rather than by the loader, which not every system's
// executables can ask (Windows' cannot).
inline __attribute__((always_inline)) void blendRowsBody(sf::Uint8* pixels, std::size_t pixelStride,
                                                         const sf::Uint8* alpha, std::size_t alphaStride,
                                                         const sf::Uint8* source, std::size_t bytes,
                                                         int rows) {
    for (int row = 0; row < rows; row++, pixels += pixelStride, alpha += alphaStride) {
        for (std::size_t i = 0; i < bytes; i++) {
            pixels[i] = blended(source[i], pixels[i], alpha[i]);
        }
    }
}

__attribute__((target("avx2"))) void blendRowsWide(sf::Uint8* pixels, std::size_t pixelStride,
                                                   const sf::Uint8* alpha, std::size_t alphaStride,
                                                   const sf::Uint8* source, std::size_t bytes, int rows) {
    blendRowsBody(pixels, pixelStride, alpha, alphaStride, source, bytes, rows);
}

void blendRowsPlain(sf::Uint8* pixels, std::size_t pixelStride, const sf::Uint8* alpha,
                    std::size_t alphaStride, const sf::Uint8* source, std::size_t bytes, int rows) {
    blendRowsBody(pixels, pixelStride, alpha, alphaStride, source, bytes, rows);
}

void blendRows(sf::Uint8* pixels, std::size_t pixelStride, const sf::Uint8* alpha, std::size_t alphaStride,
               const sf::Uint8* source, std::size_t bytes, int rows) {
    static const auto chosen = __builtin_cpu_supports("avx2") ? blendRowsWide : blendRowsPlain;
    chosen(pixels, pixelStride, alpha, alphaStride, source, bytes, rows);
}

} // namespace

void CharacterCanvas::create(sf::Vector2u size) {
    size_ = size;
    pixels_.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
}

void CharacterCanvas::fill(const sf::IntRect& area, sf::Color color) {
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    const sf::Uint8 pixel[4] = {color.b, color.g, color.r, color.a};
    sf::Uint8* first = pixelAt(area.left, area.top);
    for (int x = 0; x < area.width; x++) {
        std::copy(pixel, pixel + 4, first + 4 * x);
    }
    const std::size_t bytes = static_cast<std::size_t>(area.width) * 4;
    for (int y = area.top + 1; y < area.top + area.height; y++) {
        std::memcpy(pixelAt(area.left, y), first, bytes);
    }
}

void CharacterCanvas::blend(const GlyphTiles::Tile& tile, sf::Color color, const sf::IntRect& clip) {
    sf::IntRect area;
    if (!tile.area.intersects(clip, area)) {
        return;
    }
    // Alpha blends as a channel whose source is opaque: the driver adds the source alpha whole.
    // A row of source bytes lets the blending go byte by byte, which compilers vectorise.
    const std::size_t bytes = static_cast<std::size_t>(area.width) * 4;
    source_.resize(bytes);
    for (std::size_t i = 0; i < bytes; i += 4) {
        source_[i] = color.b;
        source_[i + 1] = color.g;
        source_[i + 2] = color.r;
        source_[i + 3] = 255;
    }
    const int tilePixel = (area.top - tile.area.top) * tile.area.width + area.left - tile.area.left;
    blendRows(pixelAt(area.left, area.top), static_cast<std::size_t>(size_.x) * 4,
              &tile.alpha[static_cast<std::size_t>(tilePixel) * 4],
              static_cast<std::size_t>(tile.area.width) * 4, source_.data(), bytes, area.height);
}

} // namespace gv
