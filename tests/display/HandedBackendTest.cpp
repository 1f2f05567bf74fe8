// A back end from outside the engine, handed to the display manager: what the managers ask of it,
// and what the window-only calls answer without a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/CircleShape.hpp>

#include "engine/core/Config.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/GameManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/InputManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/display/RecordingBackend.h"
#include "tests/support/VectorExpect.h"

namespace {

// Fixture that starts the display manager on a RecordingBackend writing into the recording member,
// then resets every singleton it touched so the next test starts from defaults.
class HandedBackendTest : public ::testing::Test {
protected:
    // Not headless, so that nothing but the handed back end stands between the managers and it.
    int start(const std::string& settings = "") {
        // Resetting first keeps settings loaded by an earlier test out of this load, and each
        // test's extra settings are appended after headless:false in the same comma-ended form.
        gv::Config::getInstance().resetToDefaults();
        gv::Config::getInstance().loadConfig("headless:false," + settings);
        // The back end keeps a reference to recording, a fixture member, so the recording stays
        // readable after the display manager deletes the back end at shut-down.
        return display.startUp(std::make_unique<gvtest::RecordingBackend>(recording));
    }
    // Input and world go down before the display, the reverse of the start order the input manager
    // needs, and the game-over flag is cleared because a close record in one test sets it.
    void TearDown() override {
        gv::InputManager::getInstance().shutDown();
        gv::WorldManager::getInstance().shutDown();
        display.shutDown();
        gv::GameManager::getInstance().setGameOver(false);
        gv::Config::getInstance().resetToDefaults();
    }

    gvtest::Recording recording;
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
};

// Keeps every keyboard and mouse event that reaches it, as text.
class InputListener : public gv::Object {
public:
    // Registering for both types lets eventHandler treat every event that is not a keyboard event
    // as a mouse event.
    InputListener() {
        registerInterest(gv::KEYBOARD_EVENT);
        registerInterest(gv::MOUSE_EVENT);
    }
    int eventHandler(const gv::Event* event) override {
        if (event->getType() == gv::KEYBOARD_EVENT) {
            const auto* key = static_cast<const gv::EventKeyboard*>(event);
            heard.push_back("key " + std::to_string(key->getKey()) + " " +
                            std::to_string(key->getKeyboardAction()));
        } else {
            const auto* mouse = static_cast<const gv::EventMouse*>(event);
            heard.push_back("mouse " + std::to_string(mouse->getMouseAction()) + " " +
                            std::to_string(mouse->getMouseButton()));
        }
        return 1;
    }
    std::vector<std::string> heard;
};

} // namespace

// Zero window pixels and a window display would matter only to a window, yet start still returns
// 0, and the cell height is 768 split over the 12 configured rows, 64 pixels each.
TEST_F(HandedBackendTest, IsOpenedWithTheConfiguredGridInsteadOfTheConfiguredDisplay) {
    // The configured display and its pixel sizes are a window's: neither applies to this back end.
    ASSERT_EQ(start("display:window,window_horizontal_chars:40,window_vertical_chars:12,font_scale:1.5,"
                    "window_background_color:blue,window_horizontal_pixels:0,"),
              0);
    EXPECT_TRUE(recording.opened);
    EXPECT_EQ(display.getBackend()->isVisible(), true);
    EXPECT_EQ(recording.settings.columns, 40);
    EXPECT_EQ(recording.settings.rows, 12);
    EXPECT_FLOAT_EQ(recording.settings.fontScale, 1.5f);
    EXPECT_EQ(recording.settings.background, sf::Color::Blue);
    EXPECT_FLOAT_EQ(recording.settings.cellPixels.y, 768.0f / 12.0f);
}

TEST_F(HandedBackendTest, DrawsEveryCallOfTheFrameAndKeepsTheTextCopy) {
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(display.drawCharacter(gv::Vector(2, 3), 'x', gv::RED), 0);
    // Right alignment ends the text at column 10, so "ab" starts at 10 - 2 = 8: 'a' lands at 8 and
    // 'b' at 9, the second and third recorded cells.
    EXPECT_EQ(display.drawText(gv::Vector(10, 5), "ab", gv::ALIGN_RIGHT, gv::GREEN), 0);
    gv::Shape shape;
    shape.setType(gv::SQUARE);
    // The shape goes through the display manager to the back end's drawShape, which records only
    // its type and position.
    shape.draw(gv::Vector(4, 6));
    EXPECT_EQ(display.presentFrame(), 0);

    ASSERT_EQ(recording.cells.size(), 3u);
    gvtest::expectVector(recording.cells[0].position, gv::Vector(2, 3), "x");
    EXPECT_EQ(recording.cells[0].character, U'x');
    EXPECT_EQ(recording.cells[0].foreground, sf::Color::Red);
    EXPECT_EQ(recording.cells[0].background, sf::Color::Black);
    gvtest::expectVector(recording.cells[1].position, gv::Vector(8, 5), "a, right-aligned");
    EXPECT_EQ(recording.cells[2].character, U'b');
    ASSERT_EQ(recording.shapes.size(), 1u);
    EXPECT_EQ(recording.shapes[0].type, gv::SQUARE);
    gvtest::expectVector(recording.shapes[0].position, gv::Vector(4, 6), "square");
    EXPECT_EQ(recording.presented, 1);
    // Besides drawing through the back end, the display manager keeps a text copy of the grid, so
    // row 5 reads "ab" at columns 8 and 9.
    EXPECT_EQ(display.getCellCharacter(2, 3), 'x');
    EXPECT_EQ(display.getCellRow(5).substr(8, 2), "ab");

    display.shutDown();
    EXPECT_TRUE(recording.closed);
    // getBackend still returns a back end after shut-down, but it reports itself not visible.
    EXPECT_FALSE(display.getBackend()->isVisible()) << "headless again after shut-down";
}

// With a handed back end there is no SFML window, so getRenderWindow is null, drawShape returns
// -1, the picture is 0 by 0, the font has no family, and flushCharacters sends nothing to the back
// end.
TEST_F(HandedBackendTest, WindowOnlyCallsAnswerAsWithoutAWindow) {
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(display.getRenderWindow(), nullptr);
    EXPECT_EQ(display.drawShape(sf::CircleShape(3.0f)), -1);
    EXPECT_EQ(display.capturePicture().getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(display.getFont().getInfo().family, "");
    display.flushCharacters();
    EXPECT_TRUE(recording.cells.empty());
}

TEST_F(HandedBackendTest, ItsInputReachesObjectsThroughTheInputManager) {
    ASSERT_EQ(start(), 0);
    ASSERT_EQ(gv::WorldManager::getInstance().startUp(), 0);
    gv::InputManager& input = gv::InputManager::getInstance();
    ASSERT_EQ(input.startUp(), 0);
    // Starting input turns key repeat off on the back end, and shutting it down appends true.
    EXPECT_EQ(recording.keyRepeat, std::vector<bool>{false});
    InputListener listener;
    recording.input = {gv::InputRecord::keyboard(gv::Keyboard::Q, gv::Keyboard::Press),
                       gv::InputRecord::mouse(gv::Mouse::Click, gv::Mouse::Left, gv::Vector(1, 2)),
                       gv::InputRecord::keyboard(gv::Keyboard::Q, gv::Keyboard::Hold)};
    // One getInput drains the whole queue, and the listener hears the three records in their
    // queued order, without checking the mouse position.
    input.getInput();
    const std::vector<std::string> expected = {
        "key " + std::to_string(gv::Keyboard::Q) + " " + std::to_string(gv::Keyboard::Press),
        "mouse " + std::to_string(gv::Mouse::Click) + " " + std::to_string(gv::Mouse::Left),
        "key " + std::to_string(gv::Keyboard::Q) + " " + std::to_string(gv::Keyboard::Hold)};
    EXPECT_EQ(listener.heard, expected);

    // A close record sets the game-over flag, which TearDown clears again.
    recording.input = {gv::InputRecord::close()};
    input.getInput();
    EXPECT_TRUE(gv::GameManager::getInstance().getGameOver());
    input.shutDown();
    EXPECT_EQ(recording.keyRepeat, (std::vector<bool>{false, true}));
}

// When open fails, start returns -1, the display stays stopped, the back end reports not visible
// and drawing fails with -1.
TEST_F(HandedBackendTest, OneThatCannotOpenLeavesTheDisplayStopped) {
    recording.opens = false;
    EXPECT_EQ(start(), -1);
    EXPECT_FALSE(display.isStarted());
    EXPECT_FALSE(display.getBackend()->isVisible());
    EXPECT_EQ(display.drawCharacter(gv::Vector(1, 1), 'x', gv::RED), -1);
}

// A zero column count is rejected before open is ever called, so the back end never records an
// open.
TEST_F(HandedBackendTest, TheGridSettingsAreStillChecked) {
    EXPECT_EQ(start("window_horizontal_chars:0,"), -1);
    EXPECT_FALSE(recording.opened);
    EXPECT_FALSE(display.isStarted());
}
