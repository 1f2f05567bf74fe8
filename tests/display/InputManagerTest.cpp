// The input manager without a window: its event types, the key table, start-up order and headless mode.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/core/Config.h"
#include "engine/core/EventKeyboard.h"
#include "engine/core/EventMouse.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/InputManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogCapture.h"

namespace {

using Key = sf::Keyboard::Key;
namespace K = gv::Keyboard;

// Input goes down before the display, and the config is reset because one test loads
// headless:true.
class InputTest : public ::testing::Test {
protected:
    void TearDown() override {
        input.shutDown();
        gv::DisplayManager::getInstance().shutDown();
        gv::Config::getInstance().resetToDefaults();
    }

    gv::InputManager& input = gv::InputManager::getInstance();
};

// Counts the input events that reach it.
class Listener : public gv::Object {
public:
    // Returns the new count, so every call returns nonzero.
    int eventHandler(const gv::Event*) override { return ++received; }
    int received = 0;
};

} // namespace

// Only the two input event types are valid; step, collision, a name that merely starts like the
// keyboard type, a user-defined name and undefined are all refused.
TEST_F(InputTest, AcceptsKeyboardAndMouseOnly) {
    EXPECT_TRUE(input.isValid(gv::KEYBOARD_EVENT));
    EXPECT_TRUE(input.isValid(gv::MOUSE_EVENT));
    for (const char* type :
         {"gv-step", "gv-collision", "gv-keyboard-network", "playerevent", "gv-undefined"}) {
        EXPECT_FALSE(input.isValid(type)) << type;
    }
}

// No two window keys are taken for one another, and every key the engine names can be typed.
TEST_F(InputTest, EveryWindowKeyHasACodeOfItsOwnAndEveryEngineKeyIsReached) {
    // Maps each engine code to the first SFML key that gave it; emplace refuses a second key with
    // the same code, and the message names both keys.
    std::map<int, int> keyOfCode;
    for (int k = Key::Unknown; k < Key::KeyCount; k++) {
        const int code = gv::InputManager::toKeyCode(static_cast<Key>(k));
        const auto [earlier, first] = keyOfCode.emplace(code, k);
        EXPECT_TRUE(first) << "SFML keys " << earlier->second << " and " << k << " both give " << code;
    }
    // The loop takes Space through Backspace as the range of engine codes, and each one must come
    // from exactly one SFML key.
    for (int code = K::Space; code <= K::Backspace; code++) {
        EXPECT_EQ(keyOfCode.count(code), 1u) << "no window key gives engine key " << code;
    }
}

// The keys a player reads off the keyboard arrive as the engine keys of the same name; a key the
// engine does not name arrives as its SFML code + 97, clear of the named ones.
TEST_F(InputTest, KeysArriveAsTheEngineKeysOfTheirName) {
    // Unnamed keys follow the +97 rule: Unknown, -1 in SFML, gives 96, and LAlt, which the engine
    // does not name, comes out as 136.
    const std::pair<Key, int> cases[] = {
        {Key::A, K::A},
        {Key::Z, K::Z},
        {Key::Num1, K::Num1},
        {Key::Num9, K::Num9},
        {Key::Num0, K::Num0},
        {Key::F1, K::F1},
        {Key::F12, K::F12},
        {Key::Space, K::Space},
        {Key::Enter, K::Enter},
        {Key::Escape, K::Escape},
        {Key::Left, K::Left},
        {Key::Down, K::Down},
        {Key::LShift, K::LShift},
        {Key::RControl, K::RControl},
        {Key::Backspace, K::Backspace},
        {Key::LAlt, 136},
        {Key::Unknown, 96},
        {Key::Numpad0, Key::Numpad0 + 97},
    };
    for (const auto& [key, code] : cases) {
        EXPECT_EQ(gv::InputManager::toKeyCode(key), code) << "SFML key " << key;
    }
}

TEST_F(InputTest, KeyboardEventFromAKeyEventHasNoActionYet) {
    gvtest::LogCapture log(15);
    sf::Event pressed;
    pressed.type = sf::Event::KeyPressed;
    pressed.key = {Key::A, true, false, false, false};
    const gv::EventKeyboard event = gv::InputManager::toEventKeyboard(pressed);
    EXPECT_EQ(event.getType(), gv::KEYBOARD_EVENT);
    EXPECT_EQ(event.getKey(), K::A);
    // The conversion sets only the key, and the action stays NoKeyAction for the caller to fill in
    // from the event type.
    EXPECT_EQ(event.getKeyboardAction(), K::NoKeyAction);
    // A's engine code, 36, printed as a character.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"InputManager::toEventKeyboard(): Keyboard event '$' (0)"});
}

// Checking that the display is stopped first guards against a display left running by another
// test; start-up then fails with -1 and logs why.
TEST_F(InputTest, NeedsTheDisplayStartedFirst) {
    gvtest::LogCapture log;
    ASSERT_FALSE(gv::DisplayManager::getInstance().isStarted());
    EXPECT_EQ(input.startUp(), -1);
    EXPECT_FALSE(input.isStarted());
    EXPECT_TRUE(log.contains(
        "InputManager::startUp(): Error starting InputManager. DisplayManager must be started first."));
}

// Headless start-up succeeds without the display, and getInput then returns without reaching for a
// window, so no null-window message is logged.
TEST_F(InputTest, HeadlessStartsWithoutADisplayAndDeliversNothing) {
    gvtest::LogCapture log(1);
    gv::Config::getInstance().loadConfig("headless:true,");
    EXPECT_EQ(input.startUp(), 0);
    EXPECT_TRUE(input.isStarted());
    EXPECT_TRUE(log.contains("InputManager::startUp(): not doing input since in headless mode."));
    input.getInput();
    EXPECT_FALSE(log.text().find("null window") != std::string::npos);
}

// onEvent returns how many objects got the event; the listener registered its interest with the
// input manager, so the world manager delivers the keyboard event to nobody and the count stays 2.
TEST_F(InputTest, ObjectsRegisterForInputWithTheInputManager) {
    gv::WorldManager& world = gv::WorldManager::getInstance();
    ASSERT_EQ(world.startUp(), 0);
    {
        Listener listener;
        ASSERT_EQ(listener.registerInterest(gv::KEYBOARD_EVENT), 0);
        ASSERT_EQ(listener.registerInterest(gv::MOUSE_EVENT), 0);
        const gv::EventKeyboard key;
        const gv::EventMouse mouse;
        EXPECT_EQ(input.onEvent(&key), 1);
        EXPECT_EQ(input.onEvent(&mouse), 1);
        EXPECT_EQ(world.onEvent(&key), 0);
        EXPECT_EQ(listener.received, 2);
    }
    // The destructor unregistered it.
    const gv::EventKeyboard key;
    EXPECT_EQ(input.onEvent(&key), 0);
    world.shutDown();
}
