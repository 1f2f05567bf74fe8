/*
 * Turns one key code read through curses into the engine's key and the modifier it was typed with.
 * keysForTerminalCode tries, in order, letters, digits, function keys, a few control characters,
 * the other Control-letter codes, and then two tables searched one after the other: punctuation,
 * then curses key constants. Each table entry is built with plain or shifted, which pair a key
 * with no modifier or with LShift. A code that matches nothing gives a TerminalKeys whose key and
 * modifier are both NoKey.
 */
#include "engine/display/terminal/terminalKeys.h"

#include <iterator>

#include <SFML/Window/Keyboard.hpp>

#include "engine/display/keyTable.h"

// Last, and without its function-like macros, which would rename ordinary member calls.
#define NCURSES_NOMACROS
#include <curses.h>

namespace gv {

namespace {

// DEL, which many terminals send for the Backspace key, so it is read as Backspace just as '\b'
// is.
constexpr int DELETE_CODE = 127;
constexpr int ESCAPE_CODE = 27;
// Function keys the engine has. curses codes from F13 to F24 are read as shifted F1 to F12.
constexpr int FUNCTION_KEYS = 12;

using Keyboard::KeyCode;

TerminalKeys plain(KeyCode key) { return {Keyboard::NoKey, key}; }
TerminalKeys shifted(KeyCode key) { return {Keyboard::LShift, key}; }
// For a key that Keyboard::KeyCode does not name, this takes the code keyCodeOf gives the window's
// key.
KeyCode unlisted(sf::Keyboard::Key key) { return keyCodeOf(key); }

// Takes Keyboard::A to Z as consecutive values: offset 0 is A and offset 25 is Z.
KeyCode letter(int offset) { return static_cast<KeyCode>(Keyboard::A + offset); }

KeyCode digit(int value) {
    // Num1 to Num9 are taken as consecutive, and Num0 is named on its own. A value of 5 gives Num1
    // + 4, which is Num5.
    return value == 0 ? Keyboard::Num0 : static_cast<KeyCode>(Keyboard::Num1 + value - 1);
}

struct CharacterKey {
    int character;
    TerminalKeys keys;
};

// Printable characters other than letters and digits, with the key they are typed on.
const CharacterKey PUNCTUATION[] = {
    {' ', plain(Keyboard::Space)},
    {'-', plain(Keyboard::Subtract)},
    {'+', plain(Keyboard::Add)},
    {'*', plain(Keyboard::Multiply)},
    {'`', plain(Keyboard::Tilde)},
    {'~', shifted(Keyboard::Tilde)},
    {'.', plain(Keyboard::Period)},
    {'>', shifted(Keyboard::Period)},
    {',', plain(Keyboard::Comma)},
    {'<', shifted(Keyboard::Comma)},
    {'/', plain(Keyboard::Slash)},
    {'?', shifted(Keyboard::Slash)},
    {'=', plain(Keyboard::Equal)},
    {'\\', plain(Keyboard::Backslash)},
    {'|', shifted(Keyboard::Backslash)},
    {'\'', plain(Keyboard::Quote)},
    {'"', shifted(Keyboard::Quote)},
    {';', plain(Keyboard::Semicolon)},
    {':', shifted(Keyboard::Semicolon)},
    {'!', shifted(Keyboard::Num1)},
    {'@', shifted(Keyboard::Num2)},
    {'#', shifted(Keyboard::Num3)},
    {'$', shifted(Keyboard::Num4)},
    {'%', shifted(Keyboard::Num5)},
    {'^', shifted(Keyboard::Num6)},
    {'&', shifted(Keyboard::Num7)},
    {'(', shifted(Keyboard::Num9)},
    {')', shifted(Keyboard::Num0)},
    {'[', plain(unlisted(sf::Keyboard::LBracket))},
    {'{', shifted(unlisted(sf::Keyboard::LBracket))},
    {']', plain(unlisted(sf::Keyboard::RBracket))},
    {'}', shifted(unlisted(sf::Keyboard::RBracket))},
    {'_', shifted(unlisted(sf::Keyboard::Hyphen))},
};

// Key constants of the terminal library.
const CharacterKey NAMED_KEYS[] = {
    {KEY_UP, plain(Keyboard::Up)},
    {KEY_DOWN, plain(Keyboard::Down)},
    {KEY_LEFT, plain(Keyboard::Left)},
    {KEY_RIGHT, plain(Keyboard::Right)},
    {KEY_SR, shifted(Keyboard::Up)},
    {KEY_SF, shifted(Keyboard::Down)},
    {KEY_SLEFT, shifted(Keyboard::Left)},
    {KEY_SRIGHT, shifted(Keyboard::Right)},
    {KEY_ENTER, plain(Keyboard::Enter)},
    {KEY_BACKSPACE, plain(Keyboard::Backspace)},
    {KEY_BTAB, shifted(Keyboard::Tab)},
    {KEY_HOME, plain(unlisted(sf::Keyboard::Home))},
    {KEY_END, plain(unlisted(sf::Keyboard::End))},
    {KEY_PPAGE, plain(unlisted(sf::Keyboard::PageUp))},
    {KEY_NPAGE, plain(unlisted(sf::Keyboard::PageDown))},
    {KEY_IC, plain(unlisted(sf::Keyboard::Insert))},
    {KEY_DC, plain(unlisted(sf::Keyboard::Delete))},
};

// Linear search in which the first match wins. On a miss, `keys` is left as it was and false is
// returned.
bool lookUp(const CharacterKey* table, std::size_t size, int code, TerminalKeys& keys) {
    for (std::size_t i = 0; i < size; i++) {
        if (table[i].character == code) {
            keys = table[i].keys;
            return true;
        }
    }
    return false;
}

} // namespace

TerminalKeys keysForTerminalCode(int code) {
    if (code >= 'a' && code <= 'z') {
        return plain(letter(code - 'a'));
    }
    if (code >= 'A' && code <= 'Z') {
        return shifted(letter(code - 'A'));
    }
    if (code >= '0' && code <= '9') {
        return plain(digit(code - '0'));
    }
    // Function keys 13 to 24 are how terminals send Shift with F1 to F12.
    if (code >= KEY_F(1) && code <= KEY_F(2 * FUNCTION_KEYS)) {
        // For example, F14 gives number 13. Then 13 % 12 = 1 selects F2, and because 13 >= 12 the
        // key is shifted.
        const int number = code - KEY_F(1);
        const KeyCode key = static_cast<KeyCode>(Keyboard::F1 + number % FUNCTION_KEYS);
        return number < FUNCTION_KEYS ? plain(key) : shifted(key);
    }
    switch (code) {
    case '\n':
    case '\r':
        return plain(Keyboard::Enter);
    case '\t':
        return plain(Keyboard::Tab);
    case '\b':
    case DELETE_CODE:
        return plain(Keyboard::Backspace);
    case ESCAPE_CODE:
        return plain(Keyboard::Escape);
    // NUL is what terminals send for Control-Space.
    case 0:
        return {Keyboard::LControl, Keyboard::Space};
    default:
        break;
    }
    // Control-A is 1, Control-Z 26; the ones that are also Tab, Enter and Backspace went above.
    if (code >= 1 && code <= 26) {
        // Code 3 gives letter(2), C, with LControl. Codes 8, 9, 10 and 13 never get here because
        // the switch above has already returned for them.
        return {Keyboard::LControl, letter(code - 1)};
    }
    TerminalKeys keys;
    if (lookUp(PUNCTUATION, std::size(PUNCTUATION), code, keys) ||
        lookUp(NAMED_KEYS, std::size(NAMED_KEYS), code, keys)) {
        return keys;
    }
    // Both members are NoKey, for codes that stand for no key.
    return {};
}

} // namespace gv
