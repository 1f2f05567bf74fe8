#pragma once

#include <memory>
#include <string>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shape.hpp>

#include "engine/core/Manager.h"
#include "engine/display/CellMirror.h"
#include "engine/display/Color.h"
#include "engine/display/DisplayBackend.h"
#include "engine/world/Vector.h"

namespace gv {

class Shape;
class WindowBackend;

// How drawText places a string relative to its position. Other values act as ALIGN_LEFT.
enum TextAlign : int {
    ALIGN_LEFT = 0,
    ALIGN_CENTER,
    ALIGN_RIGHT,
};

// Owns what the game is shown on and turns the engine's character grid into it: a desktop window
// (WindowBackend) or a text terminal (TerminalBackend), chosen once at start-up by the `display`
// setting; nothing in headless mode. Keeps a text copy of every presented frame, whatever shows it.
class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    // Opens the configured display (a window or the terminal); in headless mode opens nothing.
    int startUp() override;
    // Closes the display and gives it back as it was found.
    void shutDown() override;

    // Draws `character` at world position `position`. Returns 0, or -1 when nothing can be drawn
    // (not started, headless, no display).
    int drawCharacter(Vector position, char character, Color color);
    int drawCharacter(Vector position, char character, unsigned char r, unsigned char g, unsigned char b);
    // One character per byte, placed by `align` around `position`.
    int drawText(Vector position, std::string text, TextAlign align, Color color);
    // Draws `shape` with its anchor at view position `position` over what was drawn so far (in the
    // terminal: the cells it covers). Returns -1 when nothing can be drawn, also in a terminal
    // whose window pixel sizes (in which shapes are sized) are out of range.
    int drawShape(Shape& shape, Vector position);
    // Draws an SFML shape (in pixels) over the characters drawn so far; only in a window.
    int drawShape(const sf::Shape& shape);
    // Submits the characters collected so far. Call it before drawing into the window directly.
    void flushCharacters();
    // Shows the frame drawn since the last call, then clears it to the background colour.
    int presentFrame();
    // What draws and reads input, or null (headless, or not started).
    DisplayBackend* getBackend() const { return backend_.get(); }

    int getWindowHorizontalChars() const { return horizontalChars_; }
    int getWindowVerticalChars() const { return verticalChars_; }
    int getWindowHorizontalPixels() const { return horizontalPixels_; }
    int getWindowVerticalPixels() const { return verticalPixels_; }
    // Point size of the glyphs; 0 before a window was opened.
    unsigned int getCharacterSize() const;
    // How much the glyphs are narrowed to fit their cells (1 where they fit); 1 before a window was opened.
    float getGlyphWidthScale() const;
    // The window, or null (headless, in a terminal). Draw into it directly only after
    // flushCharacters(), and leave its view as it is: it maps the configured pixel size onto the
    // part of the window the grid fills.
    sf::RenderWindow* getRenderWindow() const;
    // The picture drawn so far in this frame, as presenting it will show it; empty without a window.
    sf::Image capturePicture();
    // The font the window's characters are drawn with; loaded at start-up.
    const sf::Font& getFont() const;

    Vector spacesToPixels(Vector spaces) const;
    Vector pixelsToSpaces(Vector pixels) const;
    // Cells of a point of the window in the window's own pixels, whatever size the window has now.
    Vector windowPixelsToSpaces(int x, int y);

    // Off, the kept layer is redrawn whole every frame, the picture damage tracking must equal.
    void setDamageTracking(bool on);
    // Off, OpenGL draws every glyph of the kept layer, the picture painting it on the processor
    // must equal.
    void setCompositing(bool on);
    // Pixels of the kept layer redrawn for the last frame (0 without a window).
    long getLayerRedrawnPixels() const;

    // What the last presented frame showed in window cell (x, y), as text: the character drawn
    // there last and its colour; a space in the background colour where nothing was drawn. Kept in
    // headless mode too. Characters drawn at fractional positions count for the nearest cell.
    char getCellCharacter(int x, int y) const { return cells_.getCharacter(x, y); }
    sf::Color getCellColor(int x, int y) const { return cells_.getColor(x, y); }
    std::string getCellRow(int y) const { return cells_.getRow(y); }

private:
    DisplayManager();

    void copyWindowSize();
    // Creates and opens the back end `display` names; -1 if it cannot open.
    int openBackend(const std::string& display);
    int logNotStarted() const;

    std::unique_ptr<DisplayBackend> backend_;
    // The back end when it is the window, for what only a window has.
    WindowBackend* window_ = nullptr;
    int horizontalPixels_ = 0;
    int verticalPixels_ = 0;
    int horizontalChars_ = 0;
    int verticalChars_ = 0;
    sf::Color backgroundColor_ = sf::Color::Black;
    bool damageTracking_ = true;
    bool compositing_ = true;
    // Whether the window's pixel sizes are out of range, which leaves shapes without a size.
    bool shapesUnsized_ = false;
    CellMirror cells_;
};

// Size of one character cell in pixels, from the display manager's window settings.
float cellWidth();
float cellHeight();

} // namespace gv
