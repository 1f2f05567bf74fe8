// The input manager without a window: its event types, the key table, start-up order and headless mode.
#include <gtest/gtest.h>

#include <map>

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

// Every SFML key with an engine code of its own.
const std::map<Key, K::KeyCode> KEY_TABLE = {
    {Key::Space, K::Space},
    {Key::Enter, K::Enter},
    {Key::Escape, K::Escape},
    {Key::Tab, K::Tab},
    {Key::Left, K::Left},
    {Key::Right, K::Right},
    {Key::Up, K::Up},
    {Key::Down, K::Down},
    {Key::Pause, K::Pause},
    {Key::Subtract, K::Subtract},
    {Key::Add, K::Add},
    {Key::Tilde, K::Tilde},
    {Key::Period, K::Period},
    {Key::Comma, K::Comma},
    {Key::Slash, K::Slash},
    {Key::Equal, K::Equal},
    {Key::Backslash, K::Backslash},
    {Key::Multiply, K::Multiply},
    {Key::Quote, K::Quote},
    {Key::Semicolon, K::Semicolon},
    {Key::LControl, K::LControl},
    {Key::RControl, K::RControl},
    {Key::LShift, K::LShift},
    {Key::RShift, K::RShift},
    {Key::Num0, K::Num0},
    {Key::Backspace, K::Backspace},
};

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
    int eventHandler(const gv::Event*) override { return ++received; }
    int received = 0;
};

} // namespace

TEST_F(InputTest, AcceptsKeyboardAndMouseOnly) {
    EXPECT_TRUE(input.isValid(gv::KEYBOARD_EVENT));
    EXPECT_TRUE(input.isValid(gv::MOUSE_EVENT));
    for (const char* type :
         {"gv-step", "gv-collision", "gv-keyboard-network", "playerevent", "gv-undefined"}) {
        EXPECT_FALSE(input.isValid(type)) << type;
    }
}

TEST_F(InputTest, EveryKeyMapsByTheTable) {
    for (int k = Key::Unknown; k < Key::KeyCount; k++) {
        const Key key = static_cast<Key>(k);
        int expected = k + 97;
        if (const auto row = KEY_TABLE.find(key); row != KEY_TABLE.end()) {
            expected = row->second;
        } else if (key >= Key::A && key <= Key::Z) {
            expected = K::A + (k - Key::A);
        } else if (key >= Key::Num1 && key <= Key::Num9) {
            expected = K::Num1 + (k - Key::Num1);
        } else if (key >= Key::F1 && key <= Key::F12) {
            expected = K::F1 + (k - Key::F1);
        }
        EXPECT_EQ(gv::InputManager::toKeyCode(key), expected) << "SFML key " << k;
    }
    EXPECT_EQ(gv::InputManager::toKeyCode(Key::LAlt), 136);
    EXPECT_EQ(gv::InputManager::toKeyCode(Key::Unknown), 96);
    EXPECT_EQ(gv::InputManager::toKeyCode(Key::Numpad0), Key::Numpad0 + 97);
}

TEST_F(InputTest, KeyboardEventFromAKeyEventHasNoActionYet) {
    gvtest::LogCapture log(15);
    sf::Event pressed;
    pressed.type = sf::Event::KeyPressed;
    pressed.key = {Key::A, true, false, false, false};
    const gv::EventKeyboard event = gv::InputManager::toEventKeyboard(pressed);
    EXPECT_EQ(event.getType(), gv::KEYBOARD_EVENT);
    EXPECT_EQ(event.getKey(), K::A);
    EXPECT_EQ(event.getKeyboardAction(), K::NoKeyAction);
    // A's engine code, 36, printed as a character.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"InputManager::toEventKeyboard(): Keyboard event '$' (0)"});
}

TEST_F(InputTest, NeedsTheDisplayStartedFirst) {
    gvtest::LogCapture log;
    ASSERT_FALSE(gv::DisplayManager::getInstance().isStarted());
    EXPECT_EQ(input.startUp(), -1);
    EXPECT_FALSE(input.isStarted());
    EXPECT_TRUE(log.contains(
        "InputManager::startUp(): Error starting InputManager. DisplayManager must be started first."));
}

TEST_F(InputTest, HeadlessStartsWithoutADisplayAndDeliversNothing) {
    gvtest::LogCapture log(1);
    gv::Config::getInstance().loadConfig("headless:true,");
    EXPECT_EQ(input.startUp(), 0);
    EXPECT_TRUE(input.isStarted());
    EXPECT_TRUE(log.contains("InputManager::startUp(): not doing input since in headless mode."));
    input.getInput();
    EXPECT_FALSE(log.text().find("null window") != std::string::npos);
}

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
