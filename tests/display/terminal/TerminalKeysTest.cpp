/*
 * Checks that keysForTerminalCode turns each curses input code into the engine's modifier and key
 * pair, by running every entry of one case table through it and comparing both halves. A shifted
 * character comes back as LShift plus its unshifted key, and a control code comes back as LControl
 * plus a letter. A code with no engine key gives NoKey for both halves.
 */
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "engine/display/InputManager.h"
#include "engine/display/terminal/terminalKeys.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace {

namespace Keyboard = gv::Keyboard;

// One curses input code and the pair it must give; modifier is NONE where no modifier key is
// expected.
struct KeyCase {
    int code;
    Keyboard::KeyCode modifier;
    Keyboard::KeyCode key;
};

// Stands for both "no modifier" and "no key", since the engine uses one NoKey value for each.
const Keyboard::KeyCode NONE = Keyboard::NoKey;

// Worked examples from the table: 'W' gives LShift + W, and 1 gives LControl + A while 26 gives
// LControl + Z, so control codes count letters from 1. KEY_F(13) gives LShift + F1, so function
// keys past twelve read as shifted F1 to F12. Keys outside the engine's own table expect whatever
// InputManager::toKeyCode gives for the SFML key, so these cases follow that mapping rather than
// fixed numbers.
const KeyCase KEYS[] = {
    {'w', NONE, Keyboard::W},
    {'W', Keyboard::LShift, Keyboard::W},
    {'a', NONE, Keyboard::A},
    {'z', NONE, Keyboard::Z},
    {'1', NONE, Keyboard::Num1},
    {'9', NONE, Keyboard::Num9},
    {'0', NONE, Keyboard::Num0},
    {' ', NONE, Keyboard::Space},
    {'\r', NONE, Keyboard::Enter},
    {'\n', NONE, Keyboard::Enter},
    {KEY_ENTER, NONE, Keyboard::Enter},
    {'\t', NONE, Keyboard::Tab},
    {KEY_BTAB, Keyboard::LShift, Keyboard::Tab},
    {27, NONE, Keyboard::Escape},
    {127, NONE, Keyboard::Backspace},
    {KEY_BACKSPACE, NONE, Keyboard::Backspace},
    {KEY_UP, NONE, Keyboard::Up},
    {KEY_DOWN, NONE, Keyboard::Down},
    {KEY_LEFT, NONE, Keyboard::Left},
    {KEY_RIGHT, NONE, Keyboard::Right},
    {KEY_SR, Keyboard::LShift, Keyboard::Up},
    {KEY_SLEFT, Keyboard::LShift, Keyboard::Left},
    {KEY_F(1), NONE, Keyboard::F1},
    {KEY_F(12), NONE, Keyboard::F12},
    {KEY_F(13), Keyboard::LShift, Keyboard::F1},
    {1, Keyboard::LControl, Keyboard::A},
    {26, Keyboard::LControl, Keyboard::Z},
    {'-', NONE, Keyboard::Subtract},
    {'+', NONE, Keyboard::Add},
    {'*', NONE, Keyboard::Multiply},
    {'`', NONE, Keyboard::Tilde},
    {'~', Keyboard::LShift, Keyboard::Tilde},
    {'.', NONE, Keyboard::Period},
    {',', NONE, Keyboard::Comma},
    {'/', NONE, Keyboard::Slash},
    {'=', NONE, Keyboard::Equal},
    {'\\', NONE, Keyboard::Backslash},
    {'\'', NONE, Keyboard::Quote},
    {';', NONE, Keyboard::Semicolon},
    {':', Keyboard::LShift, Keyboard::Semicolon},
    {'!', Keyboard::LShift, Keyboard::Num1},
    // Keys outside the engine's table get the codes the window gives them.
    {KEY_HOME, NONE, gv::InputManager::toKeyCode(sf::Keyboard::Home)},
    {KEY_DC, NONE, gv::InputManager::toKeyCode(sf::Keyboard::Delete)},
    {'[', NONE, gv::InputManager::toKeyCode(sf::Keyboard::LBracket)},
    {'_', Keyboard::LShift, gv::InputManager::toKeyCode(sf::Keyboard::Hyphen)},
    // Codes that are no key.
    {KEY_MOUSE, NONE, NONE},
    {KEY_RESIZE, NONE, NONE},
    {0xC3, NONE, NONE},
};

TEST(TerminalKeysTest, TerminalCodesGiveTheEngineKeysTheyWereTypedWith) {
    for (const KeyCase& c : KEYS) {
        // EXPECT rather than ASSERT, so one run reports every failing code, each tagged with its
        // number.
        const gv::TerminalKeys keys = gv::keysForTerminalCode(c.code);
        EXPECT_EQ(keys.modifier, c.modifier) << "code " << c.code;
        EXPECT_EQ(keys.key, c.key) << "code " << c.code;
    }
}

} // namespace
