#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/display/CellGrid.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/terminal/KeyHoldTracker.h"
#include "engine/display/terminal/terminalMouse.h"
#include "engine/display/terminal/terminalPalette.h"
#include "engine/platform/TimeSource.h"

// The terminal library's screen.
struct screen;

namespace gv {

// Where and how a terminal back end runs.
struct TerminalOptions {
    // The terminal's input and output; null for standard input and output, which must then
    // both be a terminal.
    std::FILE* input = nullptr;
    std::FILE* output = nullptr;
    // Its type, as the terminal database names it; empty for the one TERM names.
    std::string terminalType;
    // How long a key stays held without a repeat; see KeyHoldTracker.
    int keyQuietMilliseconds = KeyHoldTracker::DEFAULT_QUIET_MILLISECONDS;
};

// Plays in a text terminal: draws the character grid into it, centred, in the nearest colours
// the terminal has (true colour, 256 colours or the 8 basic ones), writing only the cells that
// changed since the last frame; reads its keys (see KeyHoldTracker for held keys) and its mouse
// (any motion where the terminal reports it, else while a button is down) in cells of the view.
// A terminal smaller than the view shows a message saying so instead of the view, until it is
// enlarged. A terminal type that cannot show the game (no cursor addressing, no clearing, colours
// it cannot set) is refused by open(), saying why. The terminal is given back as it was found on
// close, on exit, on a stop signal at any moment and on a crash. Only one terminal back end can
// be open at a time.
class TerminalBackend : public DisplayBackend {
public:
    // `clock` times held keys and must outlive the back end.
    explicit TerminalBackend(TerminalOptions options = {}, TimeSource& clock = TimeSource::current());
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    int open(const GridSettings& settings) override;
    int drawCell(Vector position, char32_t character, sf::Color foreground, sf::Color background) override;
    int drawShape(Shape& shape, Vector position) override;
    int present() override;
    void pollInput(std::vector<InputRecord>& records) override;
    // The terminal's own repeat is what tells a held key, so it stays as it is. Returns true.
    bool setKeyRepeat(bool enabled) override;
    void close() override;

    bool isOpen() const { return screen_ != nullptr; }
    ColorDepth getColorDepth() const { return depth_; }
    // Whether the terminal is big enough to show the whole view.
    bool fitsTerminal() const { return fits_; }
    // Row `row` of the view as the terminal last showed it.
    std::string shownRow(int row) const { return grid_.shownRow(row); }

    // The lines shown instead of the view by a terminal of `columns` by `rows` too small for a
    // view of `viewColumns` by `viewRows`.
    static std::vector<std::string> tooSmallMessage(int columns, int rows, int viewColumns, int viewRows);

private:
    int openScreen();
    void setUpInput();
    void setUpColors();
    // Sends a control sequence the terminal library has no call for.
    void writeToTerminal(const char* sequence) const;
    // Places the view in the terminal after a change of size, and redraws everything.
    void placeView();
    void showTooSmallMessage();
    void writeCell(int index);
    void readKey(int code, std::vector<InputRecord>& records);
    // Reads keys and mouse reports; a report cut short at the end waits for the next poll if
    // `mayCarry`, else is read as keys.
    void readCodes(const std::vector<int>& codes, bool mayCarry, std::vector<InputRecord>& records);
    void readMouseReport(const TerminalMouseReport& report, std::vector<InputRecord>& records);
    void appendButtonHolds(std::vector<InputRecord>& records) const;

    TerminalOptions options_;
    KeyHoldTracker keys_;
    ::screen* screen_ = nullptr;
    GridSettings settings_;
    CellGrid grid_;
    ColorDepth depth_ = ColorDepth::MONOCHROME;
    bool wideCharacters_ = false;
    bool mouseReports_ = false;
    // The start of a mouse report whose rest had not arrived at the last poll.
    std::vector<int> pendingCodes_;
    int left_ = 0;
    int top_ = 0;
    bool fits_ = true;
    bool messageShown_ = false;
    bool mouseKnown_ = false;
    Vector mousePosition_;
    // Indexed by Mouse::MouseButton.
    bool buttonHeld_[3] = {};
};

} // namespace gv
