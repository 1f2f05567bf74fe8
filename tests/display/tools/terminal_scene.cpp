// Draws a known scene through the terminal back end, 80 by 24 cells, and shows the input it reads
// on its last rows, until Q is pressed; C stops it as a crash does (abort), X with exit(3). The log goes
// where GRAVLEN_LOG says. Used by the terminal tests, which run it inside a terminal multiplexer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/Color.h"
#include "engine/display/Shape.h"
#include "engine/display/terminal/TerminalBackend.h"
#include "engine/platform/TimeSource.h"

namespace {

// Pause between presenting a frame and polling input, so each loop takes at least 20 ms.
constexpr int FRAME_MILLISECONDS = 20;
// The status rows sit below the shapes on row 6 and above the END marker on row 23.
constexpr int LAST_KEY_ROW = 20;
constexpr int HELD_KEYS_ROW = 21;
constexpr int MOUSE_ROW = 22;

// Both arrays are indexed directly by the record's action value, so their order must follow that
// enum's values.
const char* const KEY_ACTIONS[] = {"press", "release", "hold"};
const char* const MOUSE_ACTIONS[] = {"click", "hold", "move"};

// One char goes to one cell, left to right from `column`, each on a black background.
void drawText(gv::TerminalBackend& terminal, int column, int row, const std::string& text, sf::Color color) {
    for (std::size_t i = 0; i < text.size(); i++) {
        terminal.drawCell(
            gv::Vector(static_cast<float>(column) + static_cast<float>(i), static_cast<float>(row)), text[i],
            color, sf::Color::Black);
    }
}

// Only type and colour are set; every other shape property keeps the Shape default.
void drawShape(gv::TerminalBackend& terminal, gv::ShapeType type, gv::Color color, gv::Vector position) {
    gv::Shape shape;
    shape.setType(type);
    shape.setColor(color);
    terminal.drawShape(shape, position);
}

// Carried across polls: lastKey and mouse keep their last value until new input replaces it, while
// heldKeys is rebuilt on every poll.
struct Status {
    std::string lastKey = "none";
    std::string heldKeys;
    std::string mouse = "none";
};

// The whole scene is drawn again every frame, status rows included.
void drawScene(gv::TerminalBackend& terminal, const Status& status) {
    drawText(terminal, 0, 0, "Gravlen terminal scene", sf::Color::White);
    const char* const names[] = {"red", "green", "yellow", "blue", "magenta", "cyan", "white"};
    int column = 0;
    // names[color - 1] needs RED to be 1 and WHITE to be 7. The columns then run red 0, green 4,
    // yellow 10, blue 17, magenta 22, cyan 30, white 35.
    for (int color = gv::RED; color <= gv::WHITE; color++) {
        drawText(terminal, column, 2, names[color - 1], gv::colorToSFML(static_cast<gv::Color>(color)));
        column += static_cast<int>(std::string(names[color - 1]).size()) + 1;
    }
    drawText(terminal, 0, 4, "over", sf::Color::White);
    // This is drawn over column 0 of "over", so the cell should show a yellow O followed by a
    // white "ver".
    drawText(terminal, 0, 4, "O", sf::Color::Yellow);
    drawText(terminal, 0, 6, "box:", sf::Color::White);
    drawShape(terminal, gv::SQUARE, gv::BLUE, gv::Vector(5.0f, 6.0f));
    drawText(terminal, 20, 6, "circle:", sf::Color::White);
    drawShape(terminal, gv::CIRCLE, gv::GREEN, gv::Vector(28.0f, 6.0f));
    drawText(terminal, 40, 6, "triangle:", sf::Color::White);
    drawShape(terminal, gv::TRIANGLE, gv::RED, gv::Vector(50.0f, 6.0f));
    drawText(terminal, 0, LAST_KEY_ROW, "key: " + status.lastKey, sf::Color::Cyan);
    drawText(terminal, 0, HELD_KEYS_ROW, "held:" + status.heldKeys, sf::Color::Cyan);
    drawText(terminal, 0, MOUSE_ROW, "mouse: " + status.mouse, sf::Color::Cyan);
    // Columns 77 to 79 of row 23 mark the bottom-right corner of the 80 by 24 grid.
    drawText(terminal, 77, 23, "END", sf::Color::Magenta);
}

// Takes in one poll's input; false when the scene should end.
bool takeInput(const std::vector<gv::InputRecord>& records, Status& status) {
    // Cleared on every poll, so the row lists only keys this poll reported as held.
    status.heldKeys.clear();
    for (const gv::InputRecord& record : records) {
        if (record.kind == gv::InputRecord::MOUSE) {
            status.mouse = std::string(MOUSE_ACTIONS[record.mouseAction]) + " " +
                           std::to_string(record.button) + " at " +
                           std::to_string(static_cast<int>(record.position.getX())) + "," +
                           std::to_string(static_cast<int>(record.position.getY()));
        } else if (record.keyAction == gv::Keyboard::Hold) {
            status.heldKeys += " " + std::to_string(record.key);
        } else if (record.kind == gv::InputRecord::KEYBOARD) {
            status.lastKey = std::string(KEY_ACTIONS[record.keyAction]) + " " + std::to_string(record.key);
            // C, X and Q act as soon as they are met, so any later records in the same poll are
            // never taken in.
            if (record.keyAction == gv::Keyboard::Press && record.key == gv::Keyboard::C) {
                std::abort();
            }
            if (record.keyAction == gv::Keyboard::Press && record.key == gv::Keyboard::X) {
                std::exit(3);
            }
            if (record.keyAction == gv::Keyboard::Press && record.key == gv::Keyboard::Q) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

int main() {
    gv::LogManager& log = gv::LogManager::getInstance();
    // Flushing keeps what was logged before an abort or exit(3), since shutDown is never reached
    // then.
    log.setFlush(true);
    log.startUp();
    gv::TerminalBackend terminal;
    // On failure the reason is printed and the program returns 1 without shutting the log down.
    if (terminal.open(gv::GridSettings()) != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        return 1;
    }
    Status status;
    std::vector<gv::InputRecord> records;
    // A do-while loop, so the scene is drawn once with the initial status before any input is
    // read.
    do {
        drawScene(terminal, status);
        terminal.present();
        gv::TimeSource::current().sleepMilliseconds(FRAME_MILLISECONDS);
        // Cleared first so takeInput sees only this poll's records.
        records.clear();
        terminal.pollInput(records);
    } while (takeInput(records, status));
    terminal.close();
    log.writeLog("terminal_scene: done");
    log.shutDown();
    return 0;
}
