#pragma once

#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Window/Event.hpp>

#include "engine/display/DisplayBackend.h"
#include "engine/display/PixelWindow.h"
#include "engine/display/window/BackBufferCopy.h"
#include "engine/display/window/CharacterBatch.h"
#include "engine/display/window/CharacterLayer.h"
#include "engine/display/window/DisplayConnection.h"
#include "engine/display/window/DrawingModes.h"
#include "engine/display/window/GlyphGrid.h"
#include "engine/display/window/Glyphs.h"
#include "engine/display/window/WindowInputState.h"

namespace gv {

struct WindowKey;

// What a window needs besides the grid: its size in pixels, which the grid keeps as its
// coordinates however the window is sized; its title and style (SFML's style flags); whether the
// mouse cursor shows; the TrueType font of the characters; the font for the characters it lacks
// (none if empty).
struct WindowSettings {
    int horizontalPixels = 1024;
    int verticalPixels = 768;
    std::string title = "Gravlen";
    unsigned int style = 5;
    bool showCursor = true;
    std::string fontFile;
    std::string fallbackFontFile;
};

// Plays in a desktop window: every character is an opaque block in its background colour under its
// glyph (see Glyphs). Characters are collected during the
// frame and drawn together, all blocks before any glyph so that no block cuts off a wide glyph
// beside it, and a later character in a cell replaces an earlier one. The characters drawn before
// anything else in a frame form a layer that is kept between frames and redrawn only where cells
// changed; shapes, direct drawing and the characters after them are drawn over it every frame.
//
// The grid keeps the configured pixel size as its own coordinates and is scaled to fit the window
// whatever its size, centred with bars of the background colour along the longer sides. Input is
// the window's event queue, then the keys and mouse buttons that are down.
class WindowBackend : public DisplayBackend, public PixelWindow {
public:
    explicit WindowBackend(WindowSettings settings = {});
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window its settings describe (size, title, style, mouse cursor, font) for the
    // grid, centred on the desktop.
    int open(const GridSettings& settings) override;
    int drawCell(Vector position, char32_t character, sf::Color foreground, sf::Color background) override;
    int drawShape(Shape& shape, Vector position) override;
    int present() override;
    void pollInput(std::vector<InputRecord>& records) override;
    bool setKeyRepeat(bool enabled) override;
    void close() override;

    int drawPixelShape(const sf::Shape& shape) override;
    void flushCharacters() override;
    // The window, or null when not open. Whoever has it may draw into it or show it, so from then
    // on every frame is drawn whole.
    sf::RenderWindow* getRenderWindow() override;
    sf::Image capturePicture() override;
    const sf::Font* getFont() const override { return &font_; }
    // Point size of the glyphs; 0 before the window was opened.
    unsigned int getCharacterSize() const;
    // How much the glyphs are narrowed to fit their cells (1 where they fit).
    float getGlyphWidthScale() const;
    // Cells of a point of the window in the window's own pixels, whatever size the window has now.
    Vector windowPixelsToSpaces(int x, int y);
    // Off, the kept layer is redrawn whole every frame, the picture damage tracking must equal.
    void setDamageTracking(bool on);
    // Off, OpenGL draws every glyph of the kept layer, the picture painting it must equal.
    void setCompositing(bool on);
    long getLayerRedrawnPixels() const { return layer_ ? layer_->getRedrawnPixels() : 0; }
    // Whether a fallback font was named and loaded.
    bool hasFallbackFont() const { return hasFallbackFont_; }

private:
    // The grid's pixel at view position `position`.
    sf::Vector2f toPixels(Vector position) const;
    int openWindow();
    // Loads the font, then the fallback font if one is named; only the font is required.
    int loadFont();
    void loadFallbackFont();
    int createDrawing();
    // Fits the grid to the window's current size.
    void fitToWindow();
    // Shows the layer's characters; later characters of the frame are drawn over it.
    void closeLayer();
    // Notes pixels drawn over the layer, which the next frame must restore when it starts from
    // this one's picture.
    void cover(const sf::FloatRect& area);
    // Whether this frame is shown by copying the back buffer, which then keeps its picture.
    bool keepsBackBuffer() const;
    void submitLaterCharacters();
    // Appends the window queue's events; false when the window asked to close.
    bool readQueuedEvents(std::vector<InputRecord>& records);
    // A key press from the window's queue: a keystroke every time, and a Press the first time (or
    // every time, when the engine asked for repeats).
    void appendKeyPress(sf::Keyboard::Key key, std::vector<InputRecord>& records);
    void appendHeldButtons(std::vector<InputRecord>& records);
    void appendHeldKeys(std::vector<InputRecord>& records);
    // Where the pointer is, in the window's pixels; reads the buttons too.
    sf::Vector2i readPointer();
    // Whether a button or key was down when the pointer or keys were last read.
    bool isHeld(Mouse::MouseButton button) const;
    bool isHeld(const WindowKey& key) const;

    GridSettings settings_;
    WindowSettings windowSettings_;
    // Keeps the X server from resetting while the window opens and lives; see DisplayConnection.
    DisplayConnection displayConnection_;
    sf::Font font_;
    sf::Font fallbackFont_;
    bool hasFallbackFont_ = false;
    std::unique_ptr<sf::RenderWindow> window_;
    // The window's own key repeat stays on, so that keystrokes come at the system's rate; whether
    // its repeats also count as presses is the engine's choice (setKeyRepeat).
    bool repeatPresses_ = true;
    // The keys whose press came and whose release has not, by the window's queue.
    std::bitset<sf::Keyboard::KeyCount> keysDown_;
    std::unique_ptr<Glyphs> glyphs_;
    std::unique_ptr<CharacterBatch> characters_;
    std::unique_ptr<CharacterLayer> layer_;
    // This frame's characters before anything else was drawn, and after.
    GlyphGrid layerCharacters_;
    GlyphGrid laterCharacters_;
    bool layerOpen_ = true;
    DrawingModes modes_;
    sf::Vector2u fittedSize_;
    // Shows frames without swapping buffers, where the driver can.
    BackBufferCopy backBufferCopy_;
    // Whether the back buffer holds the picture last shown, unscaled.
    bool backBufferKept_ = false;
    // Pixels drawn over the layer in this frame and in the one shown last.
    std::vector<sf::IntRect> covered_;
    std::vector<sf::IntRect> lastCovered_;
    // Every shape is drawn through this one polygon.
    sf::CircleShape circle_;
    // Held keys and buttons, asked of the system once per frame.
    WindowInputState input_;
};

} // namespace gv
