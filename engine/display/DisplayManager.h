#pragma once

#include <memory>
#include <string>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shape.hpp>

#include "engine/core/Manager.h"
#include "engine/display/CellMirror.h"
#include "engine/display/CharacterBatch.h"
#include "engine/display/CharacterGrid.h"
#include "engine/display/CharacterLayer.h"
#include "engine/display/Color.h"
#include "engine/world/Vector.h"

namespace gv {

// How drawText places a string relative to its position. Other values act as ALIGN_LEFT.
enum TextAlign : int {
    ALIGN_LEFT = 0,
    ALIGN_CENTER,
    ALIGN_RIGHT,
};

// Owns the game window and turns the character grid into pixels: every character is an opaque
// block in the background colour under a bold glyph, narrowed to the cell's width if it is wider. Characters
// are collected during the frame and drawn together, all blocks before any glyph so that no block cuts off a
// wide glyph beside it, and a later character in a cell replaces an earlier one. The characters drawn before
// anything else in a frame form a layer that is kept between frames and redrawn only where cells changed;
// shapes, direct drawing and the characters after them are drawn over it every frame.
//
// The grid keeps the configured pixel size as its own coordinates and is scaled to fit the window
// whatever its size, centred with bars of the background colour along the longer sides.
class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    // Opens the window and loads the font as configured; in headless mode opens nothing.
    int startUp() override;
    // Closes and releases the window and the drawing state.
    void shutDown() override;

    // Draws `character` at world position `position`. Returns 0, or -1 when nothing can be drawn
    // (not started, headless, no window).
    int drawCharacter(Vector position, char character, Color color);
    int drawCharacter(Vector position, char character, unsigned char r, unsigned char g, unsigned char b);
    // One character per byte, placed by `align` around `position`.
    int drawText(Vector position, std::string text, TextAlign align, Color color);
    // Draws an SFML shape (in pixels) over the characters drawn so far.
    int drawShape(const sf::Shape& shape);
    // Submits the characters collected so far. Call it before drawing into the window directly.
    void flushCharacters();
    // Shows the frame drawn since the last call, then clears the window to the background colour.
    int presentFrame();

    int getWindowHorizontalChars() const { return horizontalChars_; }
    int getWindowVerticalChars() const { return verticalChars_; }
    int getWindowHorizontalPixels() const { return horizontalPixels_; }
    int getWindowVerticalPixels() const { return verticalPixels_; }
    // Point size of the glyphs; 0 before a window was opened.
    unsigned int getCharacterSize() const;
    // How much the glyphs are narrowed to fit their cells (1 where they fit); 1 before a window was opened.
    float getGlyphWidthScale() const;
    // The window, or null. Draw into it directly only after flushCharacters(), and leave its view as
    // it is: it maps the configured pixel size onto the part of the window the grid fills.
    sf::RenderWindow* getRenderWindow() const { return window_.get(); }
    // The font the characters are drawn with; loaded at start-up.
    const sf::Font& getFont() const { return font_; }

    Vector spacesToPixels(Vector spaces) const;
    Vector pixelsToSpaces(Vector pixels) const;
    // Cells of a point of the window in the window's own pixels, whatever size the window has now.
    Vector windowPixelsToSpaces(int x, int y);

    // Off, the kept layer is redrawn whole every frame, the picture damage tracking must equal.
    void setDamageTracking(bool on);
    // Pixels of the kept layer redrawn for the last frame (0 without a window).
    long getLayerRedrawnPixels() const { return layer_ ? layer_->getRedrawnPixels() : 0; }

    // What the last presented frame showed in window cell (x, y), as text: the character drawn
    // there last and its colour; a space in the background colour where nothing was drawn. Kept in
    // headless mode too. Characters drawn at fractional positions count for the nearest cell.
    char getCellCharacter(int x, int y) const { return cells_.getCharacter(x, y); }
    sf::Color getCellColor(int x, int y) const { return cells_.getColor(x, y); }
    std::string getCellRow(int y) const { return cells_.getRow(y); }

private:
    DisplayManager();

    void copyWindowSize();
    int openWindow();
    int createDrawing();
    int logNotStarted() const;
    // Fits the grid to the window's current size.
    void fitToWindow();
    // Shows the layer's characters; later characters of the frame are drawn over it.
    void closeLayer();
    void submitLaterCharacters();

    sf::Font font_;
    std::unique_ptr<sf::RenderWindow> window_;
    int horizontalPixels_ = 0;
    int verticalPixels_ = 0;
    int horizontalChars_ = 0;
    int verticalChars_ = 0;
    sf::Color backgroundColor_ = sf::Color::Black;
    std::unique_ptr<CharacterBatch> characters_;
    std::unique_ptr<CharacterLayer> layer_;
    // This frame's characters before anything else was drawn, and after.
    CharacterGrid layerCharacters_;
    CharacterGrid laterCharacters_;
    bool layerOpen_ = true;
    bool damageTracking_ = true;
    sf::Vector2u fittedSize_;
    CellMirror cells_;
};

// Size of one character cell in pixels, from the display manager's window settings.
float cellWidth();
float cellHeight();

} // namespace gv
