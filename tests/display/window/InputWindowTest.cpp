// Real keyboard and mouse input injected into the window on the test display, and what objects
// receive from it frame by frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/EventKeyTyped.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/core/GameManager.h"
#include "engine/display/InputManager.h"
#include "engine/display/keyTable.h"
#include "engine/display/window/windowKeys.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TempFile.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/inputDriver.h"

namespace {

const char* const KEY_ACTIONS[] = {"Press", "Release", "Hold"};
const char* const MOUSE_ACTIONS[] = {"Click", "Hold", "Move"};
const char* const BUTTONS[] = {"None", "Left", "Right", "Middle"};

// Writes down every input event that reaches it, one line each.
class Recorder : public gv::Object {
public:
    int eventHandler(const gv::Event* event) override {
        if (const auto* key = dynamic_cast<const gv::EventKeyboard*>(event)) {
            events.push_back(std::string(KEY_ACTIONS[key->getKeyboardAction()]) + " " +
                             std::to_string(key->getKey()));
        } else if (const auto* typed = dynamic_cast<const gv::EventKeyTyped*>(event)) {
            events.push_back("Typed " + std::to_string(typed->getKey()));
        } else if (const auto* mouse = dynamic_cast<const gv::EventMouse*>(event)) {
            char position[64];
            std::snprintf(position, sizeof position, "(%.2f,%.2f)", mouse->getMousePosition().getX(),
                          mouse->getMousePosition().getY());
            events.push_back(std::string(MOUSE_ACTIONS[mouse->getMouseAction()]) + " " +
                             BUTTONS[mouse->getMouseButton() + 1] + " " + position);
        }
        return 1;
    }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class InputWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startDisplay());
        ASSERT_EQ(input.startUp(), 0);
        ASSERT_EQ(world.startUp(), 0);
        recorder = new Recorder(); // the world deletes it
        ASSERT_TRUE(gvtest::giveFocus(window()));
        // Whatever the window was told while it opened is not part of any test.
        input.getInput();
    }
    void TearDown() override {
        // Nothing stays pressed for the next test on this display.
        for (const char* key : {"a", "b", "F11", "Alt_L", "0", "BackSpace"}) {
            gvtest::releaseKey(gvtest::keyNamed(key));
        }
        gvtest::releaseButton(1);
        gvtest::releaseButton(3);
        world.shutDown();
        input.shutDown();
        gv::GameManager::getInstance().setGameOver(false);
        WindowFixture::TearDown();
    }

    sf::RenderWindow& window() { return *display().getRenderWindow(); }
    void listenTo(const std::string& type) { ASSERT_EQ(recorder->registerInterest(type), 0); }
    void press(const std::string& key) { ASSERT_TRUE(gvtest::pressKey(gvtest::keyNamed(key))) << key; }
    void release(const std::string& key) { ASSERT_TRUE(gvtest::releaseKey(gvtest::keyNamed(key))) << key; }
    void moveMouse(int x, int y) { ASSERT_TRUE(gvtest::moveMouse(window(), x, y)) << x << "," << y; }

    // One frame of input: what reached the recorder.
    Events frame() {
        recorder->events.clear();
        input.getInput();
        return recorder->events;
    }
    // The first frame in which anything arrives (within two seconds).
    Events nextEvents() {
        for (int i = 0; i < 200; i++) {
            const Events events = frame();
            if (!events.empty()) {
                return events;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    gv::InputManager& input = gv::InputManager::getInstance();
    gv::WorldManager& world = gv::WorldManager::getInstance();
    Recorder* recorder = nullptr;
};

struct KeyCase {
    const char* name; // as X names it
    int code;
    bool held; // polled for Hold while down
};

bool contains(const Events& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

const KeyCase KEYS[] = {
    {"a", gv::Keyboard::A, true},
    {"0", gv::Keyboard::Num0, true},
    {"BackSpace", gv::Keyboard::Backspace, true},
    {"F11", gv::Keyboard::F11, false},
    {"Alt_L", 136, false}, // outside the table: the SFML code (39) + 97
};

} // namespace

// Press then Hold in the first frame, Hold while held, Release (and no Hold) when let go.
TEST_F(InputWindowTest, KeysArePressedHeldAndReleased) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::KEYBOARD_EVENT));
    for (const KeyCase& key : KEYS) {
        const std::string code = std::to_string(key.code);
        const Events held = key.held ? Events{"Hold " + code} : Events{};
        press(key.name);
        Events first{"Press " + code};
        first.insert(first.end(), held.begin(), held.end());
        EXPECT_EQ(nextEvents(), first) << key.name;
        EXPECT_EQ(frame(), held) << key.name;
        EXPECT_EQ(frame(), held) << key.name;
        release(key.name);
        EXPECT_EQ(nextEvents(), Events{"Release " + code}) << key.name;
        EXPECT_EQ(frame(), Events{}) << key.name;
    }
}

// A fast typist's keys, 30 ms apart, read by a game polling at 30 frames a second: every keystroke
// arrives as typed, in order, though a frame may hold several; the held-key events listen apart.
TEST_F(InputWindowTest, EveryKeystrokeArrivesAsTypedAtThirtyMillisecondSpacing) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::KEY_TYPED_EVENT));
    const std::string route = "ddddsssaawwd";
    Events typed;
    auto poll = [&] {
        const Events events = frame();
        typed.insert(typed.end(), events.begin(), events.end());
    };
    auto sinceStart = std::chrono::steady_clock::now();
    for (char key : route) {
        press(std::string(1, key));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        release(std::string(1, key));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::chrono::steady_clock::now() - sinceStart >= std::chrono::milliseconds(33)) {
            poll();
            sinceStart = std::chrono::steady_clock::now();
        }
    }
    for (int i = 0; i < 50 && typed.size() < route.size(); i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        poll();
    }
    Events expected;
    for (char key : route) {
        expected.push_back("Typed " + std::to_string(gv::Keyboard::A + (key - 'a')));
    }
    EXPECT_EQ(typed, expected);
}

// A key held down repeats as the system repeats keys: each repeat is a keystroke, while the held-key
// events still see one Press, Holds and one Release, as a game that walks while a key is held needs.
TEST_F(InputWindowTest, AHeldKeyRepeatsAsTypedButPressesOnce) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::KEY_TYPED_EVENT));
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::KEYBOARD_EVENT));
    const std::string code = std::to_string(gv::Keyboard::F);
    Events events;
    press("f");
    // Longer than the test display's delay before repeating (2 s), and a few repeats more.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
    while (std::chrono::steady_clock::now() < until) {
        const Events more = frame();
        events.insert(events.end(), more.begin(), more.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    release("f");
    for (int i = 0; i < 50 && std::count(events.begin(), events.end(), "Release " + code) == 0; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Events more = frame();
        events.insert(events.end(), more.begin(), more.end());
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "Press " + code), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Release " + code), 1);
    EXPECT_GE(std::count(events.begin(), events.end(), "Typed " + code), 3);
}

// Held keys are read from the system's key state by their system codes: each polled key, pressed
// by its own code, must be held under the same code the window's queue reports for its press.
TEST_F(InputWindowTest, EveryPolledKeyIsHeldUnderItsOwnCode) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::KEYBOARD_EVENT));
    const gv::WindowKey* keys = gv::polledWindowKeys();
    for (std::size_t i = 0; i < gv::POLLED_WINDOW_KEY_COUNT; i++) {
        const unsigned long key = keys[i].systemKey;
        const std::string code = std::to_string(gv::keyCodeOf(keys[i].sfmlKey));
        // The test server may press the left-hand modifier along with a right-hand one.
        ASSERT_TRUE(gvtest::pressKey(key)) << code;
        const Events down = nextEvents();
        EXPECT_TRUE(contains(down, "Press " + code) && contains(down, "Hold " + code))
            << code << ": " << testing::PrintToString(down);
        ASSERT_TRUE(gvtest::releaseKey(key)) << code;
        EXPECT_TRUE(contains(nextEvents(), "Release " + code)) << code;
    }
}

TEST_F(InputWindowTest, MouseMovesAreReportedInCells) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::MOUSE_EVENT));
    moveMouse(128, 160);
    const Events moves = nextEvents();
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), "Move None (10.00,5.00)");
    moveMouse(70, 50);
    EXPECT_EQ(nextEvents().back(), "Move None (5.47,1.56)");
}

TEST_F(InputWindowTest, ClicksCarryTheirButtonAndHeldButtonsRepeat) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::MOUSE_EVENT));
    moveMouse(128, 160);
    nextEvents();

    ASSERT_TRUE(gvtest::pressButton(3));
    EXPECT_EQ(nextEvents(), (Events{"Click Right (10.00,5.00)", "Hold Right (10.00,5.00)"}));
    EXPECT_EQ(frame(), (Events{"Hold Right (10.00,5.00)"}));
    ASSERT_TRUE(gvtest::pressButton(1));
    EXPECT_EQ(nextEvents(),
              (Events{"Click Left (10.00,5.00)", "Hold Left (10.00,5.00)", "Hold Right (10.00,5.00)"}));
    EXPECT_EQ(frame(), (Events{"Hold Left (10.00,5.00)", "Hold Right (10.00,5.00)"}));
    ASSERT_TRUE(gvtest::releaseButton(1) && gvtest::releaseButton(3));
    EXPECT_EQ(frame(), Events{}) << "releases are not reported";
    EXPECT_EQ(frame(), Events{});

    // Pressed and released before the frame looks: still a click of the left button.
    ASSERT_TRUE(gvtest::clickButton(1));
    EXPECT_EQ(nextEvents(), (Events{"Click Left (10.00,5.00)"}));
}

// The grid keeps its aspect in a resized window: 1280 x 600 pixels show it at 800 x 600, centred
// between bars 240 pixels wide. The mouse still finds the cells, and the picture is there.
TEST_F(InputWindowTest, ResizedWindowScalesTheGridAndTheMouseFollows) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::MOUSE_EVENT));
    ASSERT_TRUE(gvtest::resizeWindow(window(), 1280, 600));
    for (int i = 0; i < 200 && window().getSize() != sf::Vector2u(1280, 600); i++) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(window().getSize(), sf::Vector2u(1280, 600));

    // The middle of cell (10, 5) is at grid pixel (134.4, 176): window pixel (240 + 105, 137.5).
    moveMouse(345, 137);
    EXPECT_EQ(nextEvents().back(), "Move None (10.50,5.48)");
    ASSERT_TRUE(gvtest::clickButton(1));
    EXPECT_EQ(nextEvents(), (Events{"Click Left (10.50,5.48)"}));

    display().presentFrame();
    display().drawText(gv::Vector(10, 5), "#", gv::ALIGN_LEFT, gv::RED);
    const sf::Image picture = capture();
    int red = 0, inBars = 0;
    for (unsigned int y = 0; y < 600; y++) {
        for (unsigned int x = 0; x < 1280; x++) {
            const bool bar = x < 240 || x >= 1040;
            const bool cell = x >= 240 + 100 && x < 240 + 110 && y >= 125 && y < 150;
            inBars += bar && picture.getPixel(x, y) != sf::Color::Black;
            red += cell && picture.getPixel(x, y).r > 128;
        }
    }
    EXPECT_EQ(inBars, 0);
    EXPECT_GT(red, 10);
}

TEST_F(InputWindowTest, CloseRequestEndsTheGameAndLeavesTheRestQueued) {
    ASSERT_NO_FATAL_FAILURE(listenTo(gv::KEYBOARD_EVENT));
    ASSERT_TRUE(gvtest::askToClose(window()));
    press("b");
    for (int i = 0; i < 200 && !gv::GameManager::getInstance().getGameOver(); i++) {
        EXPECT_EQ(frame(), Events{});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gv::GameManager::getInstance().getGameOver());
    EXPECT_TRUE(window().isOpen()) << "closing is the game's business";
    // The key pressed after the close request waited in the queue.
    const std::string b = std::to_string(gv::Keyboard::B);
    EXPECT_EQ(nextEvents(), (Events{"Press " + b, "Hold " + b}));
}

// The game loop with a real window: each frame presents and polls, and closing the window ends it.
TEST(GameLoopWindowTest, ClosingTheWindowEndsTheLoop) {
    std::string error;
    ASSERT_TRUE(useTestDisplay(error)) << error;
    gvtest::TempFile config("frame_time:10,\nwindow_horizontal_chars:64,\n");
    gvtest::TempFile log;
    gvtest::ScopedEnv configEnv("GRAVLEN_CONFIG", config.path());
    gvtest::ScopedEnv logEnv("GRAVLEN_LOG", log.path());
    gv::GameManager& game = gv::GameManager::getInstance();
    ASSERT_EQ(game.startUp(), 0);
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    ASSERT_NE(display.getRenderWindow(), nullptr);
    EXPECT_TRUE(gv::InputManager::getInstance().isStarted());
    EXPECT_FLOAT_EQ(gv::WorldManager::getInstance().getView().getHorizontal(), 64.0f);

    ASSERT_TRUE(gvtest::askToClose(*display.getRenderWindow()));
    game.run();
    EXPECT_GE(game.getStepCount(), 1);
    game.shutDown();
    EXPECT_EQ(display.getRenderWindow(), nullptr);
    EXPECT_FALSE(display.isStarted());
    EXPECT_FALSE(gv::InputManager::getInstance().isStarted());
    gv::Config::getInstance().resetToDefaults();
    game.setGameOver(false);
}
