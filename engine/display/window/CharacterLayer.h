#pragma once

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "engine/display/window/CharacterBatch.h"
#include "engine/display/window/CharacterCanvas.h"
#include "engine/display/window/DrawingModes.h"
#include "engine/display/window/GlyphGrid.h"
#include "engine/display/window/GlyphTiles.h"

namespace gv {

// The picture of a frame's grid of characters, kept from one frame to the next in a texture the
// size of the drawing area. Each update redraws only the pixels that a changed cell's block or
// glyph touched before or touches now; everything else already shows what a full redraw would
// paint there. The picture is the background colour, then the block of every cell whose
// background differs from it, then every glyph, each in cell order (row by row, left to right),
// which makes it a function of the grid alone.
//
// The picture is painted on the processor from glyph tiles that OpenGL drew once, and copied into
// a texture in the window's pixel order: a software renderer fills pixels many times slower than
// the processor blends them, and copies such a texture to the window as plain memory. With
// compositing off, or where the driver blends differently, OpenGL draws every glyph into a texture
// itself: the picture the painted one must equal.
class CharacterLayer {
public:
    // `batch` draws the glyphs, `modes` say how; both must outlive the layer.
    CharacterLayer(CharacterBatch& batch, const DrawingModes& modes, sf::Color background,
                   sf::Vector2f cellSize);

    // Makes the textures of `size` pixels for a grid shaped like `grid`, and asks the driver how it
    // blends. False if a texture cannot be made.
    bool create(sf::Vector2u size, const GlyphGrid& grid);
    // Brings the picture up to the characters of `frame`, which is left holding the previous ones.
    void update(GlyphGrid& frame);
    // Draws the picture over the window's view area, replacing what was there.
    void draw(sf::RenderWindow& window);
    // Draws only what the last update changed, and the `covered` areas (pixels drawn over since
    // the picture was last shown), into a window that still shows the picture as it stood before
    // that update, unscaled from its upper-left corner.
    void drawChanges(sf::RenderWindow& window, const std::vector<sf::IntRect>& covered);
    // Filtered when the picture is shown scaled.
    void setSmooth(bool smooth) {
        texture_.setSmooth(smooth);
        painted_.setSmooth(smooth);
    }

    // Whether the picture is painted: compositing is on and the driver blends like the canvas.
    bool paints() const { return modes_.compositing && paintable_; }
    // Pixels cleared and redrawn by the last update.
    long getRedrawnPixels() const { return redrawnPixels_; }

private:
    // Activates the texture in the current context, giving that context SFML's drawing states if
    // the layer has not drawn in it before: SFML sets them once per target, in the context where
    // the target first draws, but the texture draws in whichever context is active.
    void prepareContext();
    // Collects the areas to redraw for `frame`; false when so much changed that a full redraw is cheaper.
    bool collectDamage(const GlyphGrid& frame);
    void addDamage(const PlacedGlyph& character);
    void redrawAll(const GlyphGrid& frame);
    void redrawArea(const GlyphGrid& frame, const sf::IntRect& area);
    // The characters of `frame` whose blocks, and those whose glyphs, touch `area`, in cell order.
    void cellsOver(const GlyphGrid& frame, const sf::IntRect& area, std::vector<const PlacedGlyph*>& blocks,
                   std::vector<const PlacedGlyph*>& glyphs);
    // Paints `areas` of the picture and copies them into the texture.
    void compose(const GlyphGrid& frame, const std::vector<sf::IntRect>& areas);
    // Copies `area` of the painted picture into the texture.
    void upload(const sf::IntRect& area);
    // Gives the painted picture's texture the window's pixel order (blue first), so that copying
    // it is a plain copy. Only there: OpenGL rounds some glyph pixels differently when drawing
    // into such a texture than into the window.
    void useWindowPixelOrder();
    sf::RenderTexture& shownTexture() { return topRowFirst_ ? painted_ : texture_; }
    // Whether two cells look the same: the same block or none, and both without ink or the same
    // glyph, place and colour.
    bool looksSame(const PlacedGlyph& a, const PlacedGlyph& b);
    bool shows(const PlacedGlyph& character);
    // Whether the cell's block differs from the background it is drawn on.
    bool hasBlock(const PlacedGlyph& character) const {
        return character.used && character.background != background_;
    }
    // The texture rectangle an sf::Sprite shows `area` of the picture by.
    sf::IntRect textureArea(const sf::IntRect& area) const;
    // Copies an area of the picture to the same place in the window.
    void drawArea(sf::RenderWindow& window, const sf::IntRect& area);
    // Copies the picture's area `from` to the window's area `to` with a framebuffer blit, filtered
    // when `smooth`; false where the driver cannot.
    bool blit(sf::RenderWindow& window, const sf::IntRect& from, const sf::IntRect& to, bool smooth);
    // Whether OpenGL's framebuffer operations are there, looked up the first time.
    bool lookUpFramebufferFunctions();
    // Makes the window the target of the current context again, with its own framebuffer bound.
    void returnToWindow(sf::RenderWindow& window);

    CharacterBatch& batch_;
    const DrawingModes& modes_;
    sf::Color background_;
    sf::Vector2f cellSize_;
    // OpenGL draws glyphs here: the picture itself with compositing off, the tiles with it on.
    sf::RenderTexture texture_;
    // The painted picture, in the window's pixel order; only copied to, never drawn in.
    sf::RenderTexture painted_;
    sf::Vector2u size_;
    // What the texture shows, once `valid_`.
    GlyphGrid shown_;
    bool valid_ = false;
    // The context the drawing states were last set in; 0 before any.
    sf::Uint64 statesContext_ = 0;
    bool paintable_ = false;
    CharacterCanvas canvas_;
    GlyphTiles tiles_;
    // Whether the picture shown is the painted one, whose top row is its texture's first, or
    // OpenGL's drawing, whose top row is its last. The other keeps an older picture.
    bool topRowFirst_ = false;
    std::vector<const PlacedGlyph*> blocks_;
    std::vector<const PlacedGlyph*> glyphs_;
    // The blocks and the glyphs over each area being painted.
    std::vector<std::vector<const PlacedGlyph*>> areaBlocks_;
    std::vector<std::vector<const PlacedGlyph*>> areaGlyphs_;
    std::vector<const GlyphTiles::Tile*> glyphTiles_;
    long redrawnPixels_ = 0;
    // The areas the last update redrew, unless it redrew the whole picture.
    std::vector<sf::IntRect> damage_;
    bool wholeChanged_ = true;
    // OpenGL 3's framebuffer operations, looked up on the first blit; null where missing.
    bool blitLookedUp_ = false;
    void (*bindFramebuffer_)(unsigned int, unsigned int) = nullptr;
    void (*blitFramebuffer_)(int, int, int, int, int, int, int, int, unsigned int, unsigned int) = nullptr;
};

} // namespace gv
