#pragma once

#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include "engine/display/Keyboard.h"
#include "engine/display/Mouse.h"
#include "engine/world/Vector.h"

namespace gv {

class Shape;

// One thing the player did, in engine terms: a key, a mouse action, or a request to close.
struct InputRecord {
    enum Kind : int {
        KEYBOARD,
        MOUSE,
        CLOSE, // the player asked the game to end (the window's close button)
        TYPED, // a keystroke, held-key repeats included, beside the key's Press, Hold and Release
    };

    static InputRecord keyboard(Keyboard::KeyCode key, Keyboard::KeyAction action);
    static InputRecord mouse(Mouse::MouseAction action, Mouse::MouseButton button, Vector position);
    static InputRecord close();
    static InputRecord typed(Keyboard::KeyCode key);

    bool operator==(const InputRecord& other) const;

    Kind kind = CLOSE;
    Keyboard::KeyCode key = Keyboard::NoKey;
    Keyboard::KeyAction keyAction = Keyboard::NoKeyAction;
    Mouse::MouseAction mouseAction = Mouse::NoMouseAction;
    Mouse::MouseButton button = Mouse::NoButton;
    // In character cells from the view's top-left corner (view coordinates); not clamped to the view.
    Vector position;
};

// What every back end is opened with: all it needs, so that no back end asks the configuration
// or the managers. What a window needs besides is given to the window back end when it is made
// (see WindowSettings).
struct GridSettings {
    int columns = 80;
    int rows = 24;
    // One cell of the window in pixels. Shapes are sized in these pixels, so back ends without
    // pixels use it to find the cells a shape covers.
    sf::Vector2f cellPixels{12.8f, 32.0f};
    // The characters' size as a share of the smaller cell side; shapes are sized by it too.
    float fontScale = 1.0f;
    // What an undrawn cell shows.
    sf::Color background = sf::Color::Black;
};

// Where the display and input managers draw and read: the character grid on some output device
// and the player's keys and mouse on it. The managers own one back end, chosen once at start-up
// (see makeDisplayBackend) or handed to DisplayManager::startUp, and know it only through this
// class. Positions are view coordinates in cells; fractional ones count for the nearest cell,
// except where a back end can show them (the window places glyphs by pixel). What only a window
// has is not here: a back end with one implements PixelWindow as well.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // Opens the output for a grid of the given size. Returns 0, or -1 after logging (and, for
    // causes the player can fix, reporting as the start-up failure) why it cannot open.
    virtual int open(const GridSettings& settings) = 0;
    // Draws `character` (a code point) in `foreground` on a block of `background` at `position`, over
    // whatever the cell showed earlier in the frame. Returns 0, or -1 when this back end draws nothing.
    virtual int drawCell(Vector position, char32_t character, sf::Color foreground, sf::Color background) = 0;
    // Draws `shape` (its type, size, colour and opacity) with its anchor at `position`, over the
    // cells drawn so far. Back ends without pixels fill the cells the shape covers. Returns 0, or
    // -1 when this back end draws nothing.
    virtual int drawShape(Shape& shape, Vector position) = 0;
    // Shows the frame drawn since the last call, then starts the next one on a blank grid.
    // Returns 0, or -1 when nothing could be shown.
    virtual int present() = 0;
    // Appends what happened since the last poll, in this order: closing, key presses and
    // releases, keystrokes (TYPED) and mouse moves and clicks in the order they happened; then one mouse Hold
    // per held button (Left, Right, Middle) at the mouse's position; then one key Hold per held key.
    virtual void pollInput(std::vector<InputRecord>& records) = 0;
    // Turns the device's own key repeat on or off; false when the device cannot. With repeat
    // off a held key gives one Press and then Holds.
    virtual bool setKeyRepeat(bool enabled) = 0;
    // Closes the output and gives the device back as it was found. Safe to call when not open.
    virtual void close() = 0;

    // Whether this back end shows anything; false headless.
    virtual bool isVisible() const;
};

} // namespace gv
