#include "engine/display/terminal/TerminalBackend.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/Shape.h"
#include "engine/display/terminal/shapeCells.h"
#include "engine/display/terminal/terminalKeys.h"
#include "engine/display/terminal/terminalMouse.h"
#include "engine/display/terminal/terminalType.h"
#include "engine/platform/terminalRestore.h"
#include "engine/text/asciiApproximation.h"

// Last, and without its function-like macros, which would rename ordinary member calls.
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace gv {

namespace {

// How long a lone Escape waits for the rest of a key sequence.
constexpr int ESCAPE_DELAY_MILLISECONDS = 25;
// Mouse reports of presses and releases and of any motion, in the SGR encoding where the terminal
// has it (the old one where not), and every tracking mode turned off. Asked for here, not by the
// terminal library, which reads only the encoding its terminal description names.
const char* const MOUSE_ON = "\033[?1000h\033[?1003h\033[?1006h";
const char* const MOUSE_OFF = "\033[?1003l\033[?1006l\033[?1002l\033[?1000l";
// A report cut short this long or longer waits for its rest until the next poll; shorter, it may
// be a key typed with Alt or Escape and is read as keys.
constexpr std::size_t CARRIED_REPORT_LENGTH = 3;
constexpr char32_t FIRST_PRINTABLE = U' ';
constexpr char32_t LAST_ASCII = U'~';
constexpr char32_t FIRST_LATIN1_PRINTABLE = 0xA0;

// The buttons, in the order their Holds are delivered.
const Mouse::MouseButton BUTTONS[] = {Mouse::Left, Mouse::Right, Mouse::Middle};

// The character the terminal shows for a cell's code point: printable ASCII as it is, control
// characters as blanks, and the rest as itself where the locale's character set can carry it
// (`wide`), or else as its ASCII stand-in, never as bytes the terminal would misread.
wchar_t glyphFor(char32_t character, bool wide) {
    if (character >= FIRST_PRINTABLE && character <= LAST_ASCII) {
        return static_cast<wchar_t>(character);
    }
    if (character < FIRST_LATIN1_PRINTABLE) {
        return L' ';
    }
    return wide ? static_cast<wchar_t>(character) : static_cast<wchar_t>(asciiApproximation(character));
}

std::FILE* orStandard(std::FILE* stream, std::FILE* standard) { return stream ? stream : standard; }

} // namespace

void TerminalBackend::writeToTerminal(const char* sequence) const {
    // Straight to the terminal: the library sends its own buffer at every refresh.
    std::FILE* output = orStandard(options_.output, stdout);
    std::fputs(sequence, output);
    std::fflush(output);
}

TerminalBackend::TerminalBackend(TerminalOptions options, TimeSource& clock)
    : options_(std::move(options)), keys_(clock, options_.keyQuietMilliseconds) {}

TerminalBackend::~TerminalBackend() { close(); }

std::vector<std::string> TerminalBackend::tooSmallMessage(int columns, int rows, int viewColumns,
                                                          int viewRows) {
    return {"The terminal is " + std::to_string(columns) + " x " + std::to_string(rows) + ";",
            "this game needs " + std::to_string(viewColumns) + " x " + std::to_string(viewRows) + ".",
            "Enlarge the terminal to play."};
}

int TerminalBackend::open(const GridSettings& settings) {
    if (screen_ != nullptr) {
        LogManager::getInstance().writeLog("TerminalBackend::open(): Already open.");
        return 0;
    }
    settings_ = settings;
    if (openScreen() != 0) {
        return -1;
    }
    setUpInput();
    setUpColors();
    grid_.reset(settings.columns, settings.rows, settings.background);
    placeView();
    return 0;
}

int TerminalBackend::openScreen() {
    std::FILE* input = orStandard(options_.input, stdin);
    std::FILE* output = orStandard(options_.output, stdout);
    if (options_.output == nullptr && !(isTerminal(fileno(input)) && isTerminal(fileno(output)))) {
        reportStartUpFailure("TerminalBackend::open(): Error! standard input and output must be a terminal.");
        return -1;
    }
    // Characters past ASCII need the locale's character set, which comes from the environment as
    // the player set it. Numbers stay in the C form: settings and logs read and write them so.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    wideCharacters_ = MB_CUR_MAX > 1;
    const char* type = options_.terminalType.empty() ? nullptr : options_.terminalType.c_str();
    const TerminalTypeCheck check = checkTerminalType(type, fileno(output));
    if (!check.problem.empty()) {
        const char* named = type ? type : std::getenv("TERM");
        reportStartUpFailure(std::string("TerminalBackend::open(): Error! terminal type '") +
                             (named ? named : "") + "' " + check.problem +
                             "; set TERM to the terminal's type.");
        return -1;
    }
    // Armed first, so the terminal library finds the stop signals taken and leaves them to us, and
    // with the whole reset sequence, so that a signal during the opening gives the terminal back.
    armTerminalRestore(fileno(input), fileno(output), MOUSE_OFF + check.resetSequence);
    screen_ = newterm(type, output, input);
    if (screen_ == nullptr) {
        disarmTerminalRestore();
        reportStartUpFailure("TerminalBackend::open(): Error! the terminal cannot be opened.");
        return -1;
    }
    set_term(screen_);
    return 0;
}

void TerminalBackend::setUpInput() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    leaveok(stdscr, TRUE);
    curs_set(0);
    set_escdelay(ESCAPE_DELAY_MILLISECONDS);
    // The reports come through as characters, for decodeTerminalMouse.
    keyok(KEY_MOUSE, FALSE);
    mouseReports_ = !terminalCapability("kmous").empty();
    if (mouseReports_) {
        writeToTerminal(MOUSE_ON);
    }
}

void TerminalBackend::setUpColors() {
    if (has_colors()) {
        start_color();
    }
    depth_ = colorDepthFor(has_colors(), COLORS, tigetflag("RGB") > 0);
    LogManager::getInstance().writeLog(1, "TerminalBackend::open(): %d colours, %d colour pairs.", COLORS,
                                       COLOR_PAIRS);
}

void TerminalBackend::close() {
    if (screen_ == nullptr) {
        return;
    }
    if (mouseReports_) {
        writeToTerminal(MOUSE_OFF);
    }
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    disarmTerminalRestore();
    keys_.clear();
    pendingCodes_.clear();
    mouseKnown_ = false;
    std::fill(std::begin(buttonHeld_), std::end(buttonHeld_), false);
}

void TerminalBackend::placeView() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    fits_ = columns >= settings_.columns && rows >= settings_.rows;
    left_ = std::max(0, (columns - settings_.columns) / 2);
    top_ = std::max(0, (rows - settings_.rows) / 2);
    wclear(stdscr);
    grid_.invalidate();
    messageShown_ = false;
}

int TerminalBackend::drawCell(Vector position, char32_t character, sf::Color foreground,
                              sf::Color background) {
    grid_.draw(position, GridCell{character, foreground, background});
    return 0;
}

int TerminalBackend::drawShape(Shape& shape, Vector position) {
    const sf::Vector2f anchor(position.getX() * settings_.cellPixels.x,
                              position.getY() * settings_.cellPixels.y);
    const ShapeFootprint footprint = shapeFootprint(shape, anchor, settings_.fontScale);
    for (const CellPosition& cell :
         cellsCoveredBy(footprint.outline, settings_.cellPixels, {settings_.columns, settings_.rows})) {
        grid_.paint(cell.column, cell.row, footprint.fill);
    }
    return 0;
}

int TerminalBackend::present() {
    if (screen_ == nullptr) {
        return -1;
    }
    if (fits_) {
        for (int index : grid_.changedCells()) {
            writeCell(index);
        }
    } else if (!messageShown_) {
        showTooSmallMessage();
    }
    grid_.present();
    wrefresh(stdscr);
    return 0;
}

void TerminalBackend::writeCell(int index) {
    const GridCell& cell = grid_.drawn(index);
    int pair = 0;
    if (depth_ != ColorDepth::MONOCHROME) {
        pair = std::max(
            0, alloc_pair(terminalColor(cell.foreground, depth_), terminalColor(cell.background, depth_)));
    }
    const wchar_t text[] = {glyphFor(cell.character, wideCharacters_), L'\0'};
    cchar_t wide;
    setcchar(&wide, text, A_NORMAL, 0, &pair);
    const int column = index % settings_.columns;
    const int row = index / settings_.columns;
    // The bottom-right cell is written although the cursor cannot move past it, which reports an error.
    mvwadd_wch(stdscr, top_ + row, left_ + column, &wide);
}

void TerminalBackend::showTooSmallMessage() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    werase(stdscr);
    const std::vector<std::string> lines = tooSmallMessage(columns, rows, settings_.columns, settings_.rows);
    const int firstRow = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && firstRow + static_cast<int>(i) < rows; i++) {
        const std::string line = lines[i].substr(0, static_cast<std::size_t>(columns));
        const int column = std::max(0, (columns - static_cast<int>(line.size())) / 2);
        mvwaddnstr(stdscr, firstRow + static_cast<int>(i), column, line.c_str(), columns);
    }
    messageShown_ = true;
}

void TerminalBackend::pollInput(std::vector<InputRecord>& records) {
    if (screen_ == nullptr) {
        return;
    }
    keys_.releaseQuietKeys(records);
    std::vector<int> codes;
    codes.swap(pendingCodes_);
    const bool carried = !codes.empty();
    for (int code = wgetch(stdscr); code != ERR; code = wgetch(stdscr)) {
        if (code == KEY_RESIZE) {
            placeView();
        } else {
            codes.push_back(code);
        }
    }
    readCodes(codes, !carried, records);
    appendButtonHolds(records);
    keys_.appendHolds(records);
}

void TerminalBackend::readCodes(const std::vector<int>& codes, bool mayCarry,
                                std::vector<InputRecord>& records) {
    for (std::size_t i = 0; i < codes.size();) {
        TerminalMouseReport report;
        std::size_t length = 1;
        const MouseReportStart start = decodeTerminalMouse(codes, i, report, length);
        if (start == MouseReportStart::COMPLETE) {
            readMouseReport(report, records);
        } else if (start == MouseReportStart::PARTIAL && mayCarry &&
                   codes.size() - i >= CARRIED_REPORT_LENGTH) {
            pendingCodes_.assign(codes.begin() + static_cast<std::ptrdiff_t>(i), codes.end());
            return;
        } else {
            readKey(codes[i], records);
        }
        i += length;
    }
}

void TerminalBackend::readKey(int code, std::vector<InputRecord>& records) {
    const TerminalKeys keys = keysForTerminalCode(code);
    if (keys.modifier != Keyboard::NoKey) {
        keys_.keyReported(keys.modifier, records);
    }
    if (keys.key != Keyboard::NoKey) {
        keys_.keyReported(keys.key, records);
        // Each sequence read is one keystroke, a repeat of a held key included: the hold tracker
        // above merges quick ones into one held key, which a turn-based game must not.
        records.push_back(InputRecord::typed(keys.key));
    } else {
        LogManager::getInstance().writeLog(15, "TerminalBackend::pollInput(): no key for terminal code %d.",
                                           code);
    }
}

void TerminalBackend::readMouseReport(const TerminalMouseReport& report, std::vector<InputRecord>& records) {
    const Vector position(static_cast<float>(report.column - left_), static_cast<float>(report.row - top_));
    // Terminals without any-motion tracking tell where the mouse is only with its buttons.
    if (!mouseKnown_ || position != mousePosition_) {
        records.push_back(InputRecord::mouse(Mouse::Move, Mouse::NoButton, position));
        mousePosition_ = position;
        mouseKnown_ = true;
    }
    if (report.action == TerminalMouseReport::PRESS && report.button != Mouse::NoButton) {
        records.push_back(InputRecord::mouse(Mouse::Click, report.button, position));
        buttonHeld_[report.button] = true;
    } else if (report.action == TerminalMouseReport::RELEASE) {
        for (Mouse::MouseButton button : BUTTONS) {
            if (report.button == Mouse::NoButton || report.button == button) {
                buttonHeld_[button] = false;
            }
        }
    }
}

void TerminalBackend::appendButtonHolds(std::vector<InputRecord>& records) const {
    for (Mouse::MouseButton button : BUTTONS) {
        if (buttonHeld_[button]) {
            records.push_back(InputRecord::mouse(Mouse::Hold, button, mousePosition_));
        }
    }
}

bool TerminalBackend::setKeyRepeat(bool) { return true; }

} // namespace gv
