#include "engine/display/window/GlyphTiles.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/OpenGL.hpp>

#include "engine/display/window/confinedDrawing.h"
#include "engine/display/window/pixelAreas.h"

namespace gv {

namespace {

// Past this many bytes of tiles, all are forgotten and drawn again as needed: a bound for worlds
// that show many glyphs in many colours.
constexpr std::size_t MAX_TILE_BYTES = 48u << 20;
// Pixels in a vector of the processor's blending.
constexpr int VECTOR_PIXELS = 4;

std::size_t floatBits(float value) {
    sf::Uint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

bool GlyphTiles::Key::operator==(const Key& other) const {
    return x == other.x && y == other.y && character == other.character && alpha == other.alpha;
}

std::size_t GlyphTiles::KeyHash::operator()(const Key& key) const {
    const std::size_t glyph = (static_cast<std::size_t>(key.alpha) << 21) | key.character;
    return std::hash<std::size_t>()((floatBits(key.x) * 31 + floatBits(key.y)) * 65599 + glyph);
}

GlyphTiles::GlyphTiles(CharacterBatch& batch) : batch_(batch) {}

void GlyphTiles::reset(sf::Vector2u size) {
    size_ = size;
    tiles_.clear();
    wanted_.clear();
    keptBytes_ = 0;
}

GlyphTiles::Key GlyphTiles::keyOf(const PlacedGlyph& character) {
    return {character.pixel.x, character.pixel.y, character.character, character.color.a};
}

void GlyphTiles::forgetIfFull() {
    if (keptBytes_ > MAX_TILE_BYTES) {
        tiles_.clear();
        keptBytes_ = 0;
    }
}

const GlyphTiles::Tile& GlyphTiles::want(const PlacedGlyph& character) {
    return want(keyOf(character), character.pixel, [&]() {
        sf::FloatRect glyph;
        batch_.glyphArea(character.pixel, character.character, glyph);
        return glyph;
    });
}

const GlyphTiles::Tile& GlyphTiles::wantBlock(sf::Vector2f pixel) {
    return want({pixel.x, pixel.y, BLOCK, 255}, pixel, [&]() { return batch_.blockArea(pixel); });
}

template <class Area>
const GlyphTiles::Tile& GlyphTiles::want(const Key& key, sf::Vector2f pixel, Area area) {
    // The map's nodes stay where they are as it grows, so the tile can be drawn into later.
    const auto [tile, added] = tiles_.try_emplace(key);
    if (added) {
        wanted_.push_back({key, pixel, pixelsAround(area(), size_)});
    }
    return tile->second;
}

void GlyphTiles::drawWanted(sf::RenderTexture& scratch) {
    for (const std::vector<const Wanted*>& pass : passes()) {
        drawPass(pass, scratch);
    }
    wanted_.clear();
}

std::vector<std::vector<const GlyphTiles::Wanted*>> GlyphTiles::passes() const {
    std::vector<std::vector<const Wanted*>> passes;
    for (const Wanted& tile : wanted_) {
        const auto free = [&tile](const std::vector<const Wanted*>& pass) {
            return std::none_of(pass.begin(), pass.end(),
                                [&tile](const Wanted* other) { return other->area.intersects(tile.area); });
        };
        const auto pass = std::find_if(passes.begin(), passes.end(), free);
        if (pass == passes.end()) {
            passes.push_back({&tile});
        } else {
            pass->push_back(&tile);
        }
    }
    return passes;
}

void GlyphTiles::drawPass(const std::vector<const Wanted*>& pass, sf::RenderTexture& scratch) {
    sf::IntRect bounds = pass.front()->area;
    for (const Wanted* tile : pass) {
        if (tile->key.character == BLOCK) {
            batch_.addBlock(tile->pixel, sf::Color::White);
        } else {
            batch_.addGlyph(tile->pixel, tile->key.character, sf::Color(255, 255, 255, tile->key.alpha));
        }
        bounds = unite(bounds, tile->area);
    }
    // Clearing only what is read back spares a software renderer a whole picture's pixels.
    drawConfined(scratch, bounds, [&]() {
        scratch.clear(sf::Color::Transparent);
        batch_.submit(scratch, sf::BlendNone);
    });
    readAlpha(scratch, bounds);
    for (const Wanted* wanted : pass) {
        Tile& tile = tiles_[wanted->key];
        tile = cut(wanted->area, bounds);
        keptBytes_ += tile.alpha.size() + sizeof(Tile);
    }
}

GlyphTiles::Tile GlyphTiles::cut(const sf::IntRect& area, const sf::IntRect& bounds) const {
    // Outside the glyph's own area lie other glyphs of the pass.
    const auto alphaAt = [&](int x, int y) {
        return area.contains(x, y)
                   ? readBack_[static_cast<std::size_t>((y - bounds.top) * bounds.width + x - bounds.left)]
                   : sf::Uint8(0);
    };
    // Only the inked pixels are kept: the rest leave the picture as it is.
    int left = area.left + area.width;
    int top = area.top + area.height;
    int right = area.left;
    int bottom = area.top;
    for (int y = area.top; y < area.top + area.height; y++) {
        for (int x = area.left; x < area.left + area.width; x++) {
            if (alphaAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    Tile tile;
    if (right <= left) {
        return tile;
    }
    // Rows of whole vectors (four pixels of four bytes) blend fastest; the pixels added have no
    // ink, so blending leaves them as they are.
    const int padded = (right - left + VECTOR_PIXELS - 1) / VECTOR_PIXELS * VECTOR_PIXELS;
    right = std::min(static_cast<int>(size_.x), left + padded);
    left = std::max(0, right - padded);
    tile.area = {left, top, right - left, bottom - top};
    tile.alpha.reserve(static_cast<std::size_t>(tile.area.width * tile.area.height) * 4);
    for (int y = top; y < bottom; y++) {
        for (int x = left; x < right; x++) {
            tile.alpha.insert(tile.alpha.end(), 4, alphaAt(x, y));
        }
    }
    return tile;
}

void GlyphTiles::readAlpha(sf::RenderTexture& scratch, const sf::IntRect& area) {
    std::vector<sf::Uint8> upsideDown(static_cast<std::size_t>(area.width) *
                                      static_cast<std::size_t>(area.height));
    scratch.setActive(true);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom, and the scratch picture's top row is OpenGL's highest.
    glReadPixels(area.left, static_cast<GLint>(size_.y) - area.top - area.height, area.width, area.height,
                 GL_ALPHA, GL_UNSIGNED_BYTE, upsideDown.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    readBack_.resize(upsideDown.size());
    const std::size_t width = static_cast<std::size_t>(area.width);
    for (std::size_t row = 0; row < static_cast<std::size_t>(area.height); row++) {
        const std::size_t from = (static_cast<std::size_t>(area.height) - 1 - row) * width;
        std::copy(&upsideDown[from], &upsideDown[from] + width, &readBack_[row * width]);
    }
}

} // namespace gv
