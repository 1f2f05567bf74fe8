#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shape.hpp>

#include "engine/core/Manager.h"
#include "engine/display/CellGrid.h"
#include "engine/display/Color.h"
#include "engine/display/DisplayBackend.h"
#include "engine/world/Vector.h"

namespace gv {

class Config;
class PixelWindow;
class Shape;
struct TextCells;

// How drawText places a string relative to its position. Other values act as ALIGN_LEFT.
enum TextAlign : int {
    ALIGN_LEFT = 0,
    ALIGN_CENTER,
    ALIGN_RIGHT,
};

// Owns what the game is shown on and turns the engine's character grid into it: a desktop window
// or a text terminal, chosen once at start-up by the `display` setting (or a back end handed to
// startUp), or nothing in headless mode; each is a DisplayBackend, the only way this manager
// reaches it, and one with a window is a PixelWindow too. Keeps a text copy of every presented
// frame, whatever shows it.
class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();
    ~DisplayManager() override;

    // Opens the configured display (a window or the terminal); in headless mode opens nothing.
    int startUp() override;
    // The same on `backend` instead, whatever the configuration names (headless too): a back end
    // the engine does not list, such as a test's. Null stands for the configured one. The grid
    // settings are checked and the back end opened as for the configured ones.
    int startUp(std::unique_ptr<DisplayBackend> backend);
    // Closes the display and gives it back as it was found.
    void shutDown() override;

    // Draws `character` at world position `position`. Returns 0, or -1 when nothing can be drawn
    // (not started, headless, no display). A char is the code point of its byte. A code point no
    // cell can hold (wide, combining, control past ASCII, not a character) is drawn as U+FFFD
    // and logged the first time.
    int drawCharacter(Vector position, char character, Color color);
    int drawCharacter(Vector position, char character, unsigned char r, unsigned char g, unsigned char b);
    int drawCharacter(Vector position, char32_t character, Color color);
    int drawCharacter(Vector position, char32_t character, unsigned char r, unsigned char g, unsigned char b);
    // The same in any colour. Like the calls above, it leaves the cell's background as drawn so far
    // in this frame (the window's background colour where nothing set it).
    int drawCharacter(Vector position, char32_t character, sf::Color foreground);
    // The same on a block of `background`, which stays the cell's background for what is drawn
    // over it later in the frame without one. A fully transparent `background` (alpha 0,
    // NO_BACKGROUND) sets none and keeps the cell's.
    int drawCharacter(Vector position, char32_t character, sf::Color foreground, sf::Color background);
    // `text` as UTF-8, one cell per character (see textCells), placed by `align` around
    // `position`. Invalid UTF-8 is drawn as U+FFFD and logged, once per text, as an excerpt; a
    // character no cell holds is drawn as U+FFFD and logged the first time, as by drawCharacter.
    // The cells keep their backgrounds.
    int drawText(Vector position, std::string text, TextAlign align, Color color);
    // The same in any colour, on `background` unless it is NO_BACKGROUND (the cells keep theirs).
    int drawText(Vector position, std::string text, TextAlign align, sf::Color foreground,
                 sf::Color background = NO_BACKGROUND);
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
    // What draws and reads input: the headless back end when headless or not started.
    DisplayBackend* getBackend() const { return backend_.get(); }

    // What an undrawn cell shows.
    sf::Color getBackgroundColor() const { return backgroundColor_; }
    int getWindowHorizontalChars() const { return horizontalChars_; }
    int getWindowVerticalChars() const { return verticalChars_; }
    int getWindowHorizontalPixels() const { return horizontalPixels_; }
    int getWindowVerticalPixels() const { return verticalPixels_; }
    // The window, or null (headless, in a terminal). Draw into it directly only after
    // flushCharacters(), and leave its view as it is: it maps the configured pixel size onto the
    // part of the window the grid fills.
    sf::RenderWindow* getRenderWindow() const;
    // The picture drawn so far in this frame, as presenting it will show it; empty without a window.
    sf::Image capturePicture();
    // The font the window's characters are drawn with; loaded at start-up (an empty font without a window).
    const sf::Font& getFont() const;

    Vector spacesToPixels(Vector spaces) const;
    Vector pixelsToSpaces(Vector pixels) const;

    // What the last presented frame showed in window cell (x, y), as text: the character drawn
    // there last and its colour; a space in the background colour where nothing was drawn. Kept in
    // headless mode too. Characters drawn at fractional positions count for the nearest cell.
    // getCellCharacter gives ASCII as it is and the ASCII stand-in of anything else;
    // getCellCodePoint the character itself; getCellRow a row as UTF-8.
    char getCellCharacter(int x, int y) const;
    char32_t getCellCodePoint(int x, int y) const { return cells_.shown(x, y).character; }
    sf::Color getCellColor(int x, int y) const { return cells_.shown(x, y).foreground; }
    sf::Color getCellBackground(int x, int y) const { return cells_.shown(x, y).background; }
    std::string getCellRow(int y) const { return cells_.shownRow(y); }

private:
    DisplayManager();

    void copyWindowSize();
    // Opens `backend` for the configured grid and makes it the one drawn on; -1 if it cannot open.
    int openBackend(std::unique_ptr<DisplayBackend> backend, const Config& config);
    void useBackend(std::unique_ptr<DisplayBackend> backend);
    int logNotStarted() const;
    // Draws `shown`, a character a cell holds, at world position `position`.
    int drawCell(Vector position, char32_t shown, sf::Color foreground, sf::Color background);
    // `character`, or U+FFFD when no cell can hold it, logging that the first time.
    char32_t drawableCharacter(char32_t character);
    // Logs, the first time, that `method` drew `character` as U+FFFD.
    void logRefusedCharacter(const char* method, char32_t character);
    // Logs what drawing `text` as `cells` replaced: its invalid UTF-8 and the characters no cell holds.
    void logReplacements(const std::string& text, const TextCells& cells);

    std::unique_ptr<DisplayBackend> backend_;
    // The back end's window, or null when it has none.
    PixelWindow* window_ = nullptr;
    int horizontalPixels_ = 0;
    int verticalPixels_ = 0;
    int horizontalChars_ = 0;
    int verticalChars_ = 0;
    sf::Color backgroundColor_ = sf::Color::Black;
    // Whether the window's pixel sizes are out of range, which leaves shapes without a size.
    bool shapesUnsized_ = false;
    // The text copy of the frame being drawn and of the one shown.
    CellGrid cells_;
    // What was logged already as undrawable: code points, and excerpts of invalid texts.
    std::unordered_set<char32_t> loggedCharacters_;
    std::unordered_set<std::string> loggedTexts_;
};

// Size of one character cell in pixels, from the display manager's window settings.
float cellWidth();
float cellHeight();

} // namespace gv
