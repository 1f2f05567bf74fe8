/*
 * Keeps the character layer's picture current from frame to frame and shows it in the window.
 * update compares the new grid with the shown one through collectDamage. It then either paints the
 * changed areas on the processor (compose, then upload into painted_) or has OpenGL draw them into
 * texture_ (redrawAll, redrawArea). topRowFirst_ records which of the two textures holds the
 * current picture; changing the way forces a whole redraw, since the other texture is stale. draw
 * and drawChanges copy that texture to the window, by framebuffer blit where the driver allows,
 * else by sprite, and afterwards leave the window's own framebuffer bound.
 */
#include "engine/display/window/CharacterLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Context.hpp>

#include "engine/display/window/blendProbe.h"
#include "engine/display/window/confinedDrawing.h"
#include "engine/display/window/openGl.h"
#include "engine/display/window/pixelAreas.h"

namespace gv {

namespace {

// Beyond this many separate areas, or this share of the picture, one full redraw costs less.
constexpr std::size_t MAX_DAMAGE_AREAS = 48;
// A share of one half: collectDamage keeps partial redraws while twice the damaged pixel count is
// at most the picture's, so an 800 by 600 picture (480000 pixels) allows up to 240000 damaged
// pixels.
constexpr long MAX_DAMAGE_SHARE = 2;

// Runs `use` with `texture` bound, then binds what was bound before: SFML keeps its own account
// of the bound texture.
template <class Use>
void withTextureBound(const sf::Texture& texture, Use use) {
    // The binding is read before being replaced, so the restore puts back whatever SFML last bound
    // and the driver agrees with SFML's record again.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
    use();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// Strict comparisons: a glyph that only touches the area's edge does not overlap it, so a glyph
// ending at x 40 misses an area starting at 40.
bool overlaps(const sf::FloatRect& glyph, const sf::IntRect& area) {
    return glyph.left < static_cast<float>(area.left + area.width) &&
           glyph.left + glyph.width > static_cast<float>(area.left) &&
           glyph.top < static_cast<float>(area.top + area.height) &&
           glyph.top + glyph.height > static_cast<float>(area.top);
}

} // namespace

// tiles_ is built on the same batch the layer draws with.
CharacterLayer::CharacterLayer(CharacterBatch& batch, const DrawingModes& modes, sf::Color background,
                               sf::Vector2f cellSize)
    : batch_(batch), modes_(modes), background_(background), cellSize_(cellSize), tiles_(batch) {}

bool CharacterLayer::create(sf::Vector2u size, const GlyphGrid& grid) {
    // Both textures are made, because update can switch between painting and OpenGL drawing from
    // one frame to the next as modes_.compositing changes.
    if (!texture_.create(size.x, size.y) || !painted_.create(size.x, size.y)) {
        return false;
    }
    size_ = size;
    paintable_ = blendsLikeCanvas();
    // Must follow painted_.create and the setting of size_: it respecifies that texture's storage
    // at size_.
    useWindowPixelOrder();
    canvas_.create(size);
    tiles_.reset(size);
    // Copied only for its shape and margin, then emptied: collectDamage indexes shown_'s cells by
    // the frame's, so both need the same cell count.
    shown_ = grid;
    shown_.clear();
    // Nothing is drawn yet, so the next update redraws everything whatever changed.
    valid_ = false;
    return true;
}

void CharacterLayer::useWindowPixelOrder() {
    if (!painted_.setActive(true)) {
        return;
    }
    withTextureBound(painted_.getTexture(), [this]() {
        // Given blue-first pixels, the driver keeps them blue-first.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(size_.x), static_cast<GLsizei>(size_.y),
                     0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    });
}

void CharacterLayer::update(GlyphGrid& frame) {
    prepareContext();
    const bool painting = paints();
    // The other way keeps its picture in the other texture, which is out of date.
    const bool sameWay = painting == topRowFirst_;
    // A partial redraw needs an earlier picture, the same way as last frame, damage tracking on,
    // and little enough damage. collectDamage runs only when the first three hold; otherwise
    // damage_ keeps stale areas, which drawChanges ignores because wholeChanged_ is then true.
    wholeChanged_ = !(valid_ && sameWay && modes_.damageTracking && collectDamage(frame));
    if (painting) {
        const sf::IntRect whole(0, 0, static_cast<int>(size_.x), static_cast<int>(size_.y));
        // A whole redraw is passed as one area covering the picture, so compose handles both
        // cases.
        compose(frame, wholeChanged_ ? std::vector<sf::IntRect>{whole} : damage_);
    } else if (wholeChanged_) {
        redrawAll(frame);
    } else {
        // Reset here because redrawArea adds to it one area at a time.
        redrawnPixels_ = 0;
        for (const sf::IntRect& area : damage_) {
            redrawArea(frame, area);
        }
    }
    // Set before shownTexture is called, so this and later draws use the texture just written.
    topRowFirst_ = painting;
    shownTexture().display();
    // The swap keeps the new cells as shown_ without copying them and leaves the old ones in
    // frame.
    std::swap(shown_, frame);
    valid_ = true;
}

void CharacterLayer::compose(const GlyphGrid& frame, const std::vector<sf::IntRect>& areas) {
    tiles_.forgetIfFull();
    areaBlocks_.resize(areas.size());
    areaGlyphs_.resize(areas.size());
    // The tiles in the order they are blended, area after area: its blocks, then its glyphs.
    glyphTiles_.clear();
    // Two passes: every tile is wanted first so drawWanted can draw the missing ones into texture_
    // in one call, then the canvas blends them; glyphTiles_ carries the tiles across in the order
    // they were wanted.
    for (std::size_t i = 0; i < areas.size(); i++) {
        cellsOver(frame, areas[i], areaBlocks_[i], areaGlyphs_[i]);
        for (const PlacedGlyph* character : areaBlocks_[i]) {
            glyphTiles_.push_back(&tiles_.wantBlock(character->pixel));
        }
        for (const PlacedGlyph* character : areaGlyphs_[i]) {
            glyphTiles_.push_back(&tiles_.want(*character));
        }
    }
    tiles_.drawWanted(texture_);
    redrawnPixels_ = 0;
    // tile advances in step with loops that visit blocks, then glyphs, area by area, exactly as
    // the first pass did; changing either order hands characters the wrong tiles.
    auto tile = glyphTiles_.begin();
    for (std::size_t i = 0; i < areas.size(); i++) {
        const sf::IntRect& area = areas[i];
        // Each area starts from the background, then blocks, then glyphs, the order of a full
        // redraw; blending is clipped to the area so pixels outside keep their earlier paint.
        canvas_.fill(area, background_);
        for (const PlacedGlyph* character : areaBlocks_[i]) {
            canvas_.blend(**tile++, character->background, area);
        }
        for (const PlacedGlyph* character : areaGlyphs_[i]) {
            canvas_.blend(**tile++, character->color, area);
        }
        redrawnPixels_ += static_cast<long>(area.width) * area.height;
        upload(area);
    }
}

void CharacterLayer::upload(const sf::IntRect& area) {
    withTextureBound(painted_.getTexture(), [&]() {
        // Row length and skips pick the area out of the whole canvas in place: for an area at (10,
        // 20) in a 640-wide canvas, reading starts 20 rows of 640 pixels plus 10 pixels in.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(size_.x));
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, area.left);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, area.top);
        // The painted rows go in from the top, so the texture's first row is the picture's top.
        glTexSubImage2D(GL_TEXTURE_2D, 0, area.left, area.top, area.width, area.height, GL_BGRA,
                        GL_UNSIGNED_BYTE, canvas_.getPixels());
        // Back to the defaults, so later uploads, SFML's included, read tightly packed data from
        // the start.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    });
}

void CharacterLayer::prepareContext() {
    if (!texture_.setActive(true)) {
        return;
    }
    // Comparing context ids resets the states once per new context rather than every frame.
    const sf::Uint64 context = sf::Context::getActiveContextId();
    if (context != statesContext_) {
        texture_.resetGLStates();
        statesContext_ = context;
    }
}

void CharacterLayer::draw(sf::RenderWindow& window) {
    const sf::IntRect whole(0, 0, static_cast<int>(size_.x), static_cast<int>(size_.y));
    const sf::IntRect area = window.getViewport(window.getView());
    // A viewport of another size than the picture means it is stretched, so the blit filters.
    const bool scaled = area.width != whole.width || area.height != whole.height;
    // A software renderer copies pixels far faster than it draws a window-sized textured quad.
    if (!blit(window, whole, area, scaled)) {
        // With blending off the sprite replaces the window's pixels; textureArea turns the painted
        // texture's rows over.
        window.draw(sf::Sprite(shownTexture().getTexture(), textureArea(whole)),
                    sf::RenderStates(sf::BlendNone));
    }
}

void CharacterLayer::drawChanges(sf::RenderWindow& window, const std::vector<sf::IntRect>& covered) {
    // After a whole redraw damage_ does not describe the change, so the whole picture goes out.
    if (wholeChanged_) {
        draw(window);
        return;
    }
    // Overlaps between damage and covered areas only copy the same pixels twice.
    for (const std::vector<sf::IntRect>* areas : {&std::as_const(damage_), &covered}) {
        for (const sf::IntRect& area : *areas) {
            drawArea(window, area);
        }
    }
    // Leaves the window's framebuffer bound whichever way the copies went.
    returnToWindow(window);
}

void CharacterLayer::drawArea(sf::RenderWindow& window, const sf::IntRect& area) {
    if (!blit(window, area, area, false)) {
        sf::Sprite part(shownTexture().getTexture(), textureArea(area));
        part.setPosition(static_cast<float>(area.left), static_cast<float>(area.top));
        window.draw(part, sf::RenderStates(sf::BlendNone));
    }
}

bool CharacterLayer::blit(sf::RenderWindow& window, const sf::IntRect& from, const sf::IntRect& to,
                          bool smooth) {
    if (!window.setActive(true)) {
        return false;
    }
    // Activating the shown texture binds its framebuffer in this context, which the query reads
    // back; 0 means there is none to read from, and the caller draws a sprite.
    if (!lookUpFramebufferFunctions() || !shownTexture().setActive(true)) {
        return false;
    }
    GLint layerFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &layerFramebuffer);
    if (layerFramebuffer != 0) {
        // OpenGL counts rows from the bottom. A painted picture lies the other way up: copied
        // upside down to OpenGL, its rows go over in the order they lie in memory, a plain copy.
        const int layerHeight = static_cast<int>(size_.y);
        const int windowHeight = static_cast<int>(window.getSize().y);
        // In a 600-high layer, rows 100 to 150 from the top read as source rows 150 down to 100
        // from the painted texture, turning it over, and 450 up to 500 from OpenGL's.
        const int fromBottom = topRowFirst_ ? from.top + from.height : layerHeight - from.top - from.height;
        const int fromTop = topRowFirst_ ? from.top : layerHeight - from.top;
        bindFramebuffer_(GL_READ_FRAMEBUFFER, static_cast<GLuint>(layerFramebuffer));
        bindFramebuffer_(GL_DRAW_FRAMEBUFFER, 0);
        // Window rows count from the bottom: an area with top 100 and height 50 in a 600-high
        // window lands on rows 450 to 500.
        blitFramebuffer_(from.left, fromBottom, from.left + from.width, fromTop, to.left,
                         windowHeight - to.top - to.height, to.left + to.width, windowHeight - to.top,
                         GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST);
    }
    // Runs on both outcomes, since activating the texture above left its framebuffer bound.
    returnToWindow(window);
    return layerFramebuffer != 0;
}

bool CharacterLayer::lookUpFramebufferFunctions() {
    // Looked up only once, found or not: a missing function stays null and every later call
    // answers false at once.
    if (!blitLookedUp_) {
        blitLookedUp_ = true;
        bindFramebuffer_ = lookUpGlFunction<decltype(bindFramebuffer_)>("glBindFramebuffer");
        blitFramebuffer_ = lookUpGlFunction<decltype(blitFramebuffer_)>("glBlitFramebuffer");
    }
    return bindFramebuffer_ && blitFramebuffer_;
}

void CharacterLayer::returnToWindow(sf::RenderWindow& window) {
    // Taken for active in the window's context, the texture leaves its framebuffer bound there,
    // and a plain window's reads (a capture) would read the layer instead. SFML's own account of
    // what is active goes back to the window too.
    if (window.setActive(true) && lookUpFramebufferFunctions()) {
        bindFramebuffer_(GL_FRAMEBUFFER, 0);
    }
}

sf::IntRect CharacterLayer::textureArea(const sf::IntRect& area) const {
    // OpenGL's drawing passes unchanged. For the painted texture, an area with top 100 and height
    // 50 in a 600-high picture becomes top 500 with height -50, the negative height turning the
    // rows over.
    if (!topRowFirst_) {
        return area;
    }
    // SFML counts a render texture's rows from its last, where a painted picture has its bottom.
    return {area.left, static_cast<int>(size_.y) - area.top, area.width, -area.height};
}

bool CharacterLayer::shows(const PlacedGlyph& character) {
    sf::FloatRect area;
    // Ink needs a used cell that the batch gives a glyph area; the area itself is discarded.
    return character.used && batch_.glyphArea(character.pixel, character.character, area);
}

bool CharacterLayer::looksSame(const PlacedGlyph& a, const PlacedGlyph& b) {
    // Most cells are as they were: that is quick to see.
    if (a == b) {
        return true;
    }
    // Block colour and place matter only when both cells have a block; two blockless cells match
    // whatever their backgrounds, since neither paints one.
    const bool aHasBlock = hasBlock(a);
    if (aHasBlock != hasBlock(b) || (aHasBlock && (a.background != b.background || a.pixel != b.pixel))) {
        return false;
    }
    const bool aShows = shows(a);
    if (aShows != shows(b)) {
        return false;
    }
    // Two cells without ink match whatever their characters or colours.
    return !aShows || (a.character == b.character && a.color == b.color && a.pixel == b.pixel);
}

bool CharacterLayer::collectDamage(const GlyphGrid& frame) {
    damage_.clear();
    const std::vector<PlacedGlyph>& now = frame.getCells();
    const std::vector<PlacedGlyph>& before = shown_.getCells();
    for (std::size_t i = 0; i < now.size(); i++) {
        if (!looksSame(before[i], now[i])) {
            // Both cells are added: the old one's pixels must be cleared, the new one's painted.
            addDamage(before[i]);
            addDamage(now[i]);
            // Stops once the unmerged areas exceed 192, four times the limit, so a frame where
            // most cells changed costs little before the full redraw.
            if (damage_.size() > 4 * MAX_DAMAGE_AREAS) {
                return false;
            }
        }
    }
    mergeTouchingAreas(damage_);
    long damaged = 0;
    for (const sf::IntRect& area : damage_) {
        damaged += static_cast<long>(area.width) * area.height;
    }
    const long whole = static_cast<long>(size_.x) * size_.y;
    return damage_.size() <= MAX_DAMAGE_AREAS && damaged * MAX_DAMAGE_SHARE <= whole;
}

void CharacterLayer::addDamage(const PlacedGlyph& character) {
    sf::FloatRect glyph;
    // A cell adds up to two areas: its glyph's when it shows ink, its block's when its background
    // differs from the layer's.
    if (character.used && batch_.glyphArea(character.pixel, character.character, glyph)) {
        addArea(damage_, pixelsAround(glyph, size_));
    }
    if (hasBlock(character)) {
        addArea(damage_, pixelsAround(batch_.blockArea(character.pixel), size_));
    }
}

void CharacterLayer::redrawAll(const GlyphGrid& frame) {
    texture_.clear(background_);
    // Two passes put every block under every glyph; in one pass, a glyph reaching into a
    // neighbouring cell would be covered by that cell's block.
    for (const PlacedGlyph& character : frame.getCells()) {
        if (hasBlock(character)) {
            batch_.addBlock(character.pixel, character.background);
        }
    }
    for (const PlacedGlyph& character : frame.getCells()) {
        if (character.used) {
            batch_.addGlyph(character.pixel, character.character, character.color);
        }
    }
    batch_.submit(texture_);
    redrawnPixels_ = static_cast<long>(size_.x) * size_.y;
}

void CharacterLayer::cellsOver(const GlyphGrid& frame, const sf::IntRect& area,
                               std::vector<const PlacedGlyph*>& blocks,
                               std::vector<const PlacedGlyph*>& glyphs) {
    blocks.clear();
    glyphs.clear();
    // A glyph or block reaches at most the grid's margin from its cell, so only cells that near
    // the area can touch it.
    const int margin = frame.getMargin();
    // The end is widened by twice the margin plus one: with cells 10 pixels wide, margin 1 and an
    // area from x 25 to 45, columns 2 up to but not including 8 are searched.
    const auto firstCell = [](int pixel, float cell) {
        return std::max(0, static_cast<int>(std::floor(static_cast<float>(pixel) / cell)));
    };
    const auto endCell = [margin](int pixel, float cell, int count) {
        return std::min(count,
                        static_cast<int>(std::ceil(static_cast<float>(pixel) / cell)) + 2 * margin + 1);
    };
    const int firstColumn = firstCell(area.left, cellSize_.x);
    const int endColumn = endCell(area.left + area.width, cellSize_.x, frame.getColumns());
    const int firstRow = firstCell(area.top, cellSize_.y);
    const int endRow = endCell(area.top + area.height, cellSize_.y, frame.getRows());
    const std::vector<PlacedGlyph>& cells = frame.getCells();
    for (int row = firstRow; row < endRow; row++) {
        for (int column = firstColumn; column < endColumn; column++) {
            const PlacedGlyph& character = cells[static_cast<std::size_t>(row * frame.getColumns() + column)];
            // Each candidate is still tested against the area, so the wide range costs only time,
            // not extra drawing.
            if (hasBlock(character) && overlaps(batch_.blockArea(character.pixel), area)) {
                blocks.push_back(&character);
            }
            sf::FloatRect glyph;
            if (character.used && batch_.glyphArea(character.pixel, character.character, glyph) &&
                overlaps(glyph, area)) {
                glyphs.push_back(&character);
            }
        }
    }
}

void CharacterLayer::redrawArea(const GlyphGrid& frame, const sf::IntRect& area) {
    cellsOver(frame, area, blocks_, glyphs_);
    for (const PlacedGlyph* character : blocks_) {
        batch_.addBlock(character->pixel, character->background);
    }
    for (const PlacedGlyph* character : glyphs_) {
        batch_.addGlyph(character->pixel, character->character, character->color);
    }
    // The batch is filled first and submitted only inside drawConfined, which confines the clear
    // and the drawing to the area.
    drawConfined(texture_, area, [this]() {
        texture_.clear(background_);
        batch_.submit(texture_);
    });
    redrawnPixels_ += static_cast<long>(area.width) * area.height;
}

} // namespace gv
