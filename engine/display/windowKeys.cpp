/*
 * Maps SFML keys to the engine's key codes and to the X key symbols that are polled for held keys.
 * Both come from one table whose order is the polling order. windowKeyCode answers from a lookup
 * array built on its first call: every SFML code first gets code + 97, then the table's entries
 * overwrite their own slots. polledWindowKeys hands out the table with F11 and F12 last, beyond
 * POLLED_WINDOW_KEY_COUNT, so a loop bounded by the count polls every entry but those two.
 */
#include "engine/display/windowKeys.h"

#include <array>
#include <iterator>

#include <X11/keysym.h>

namespace gv {

namespace {

// SFML codes outside the key table arrive shifted by this much.
constexpr int UNLISTED_KEY_OFFSET = 97;

// Every key of the table, in the order the held keys are polled; F11 and F12 come last and are
// reported only through the window's queue.
const WindowKey KEYS[] = {
    {sf::Keyboard::Up, Keyboard::Up, XK_Up},
    {sf::Keyboard::Down, Keyboard::Down, XK_Down},
    {sf::Keyboard::Left, Keyboard::Left, XK_Left},
    {sf::Keyboard::Right, Keyboard::Right, XK_Right},
    {sf::Keyboard::Space, Keyboard::Space, XK_space},
    {sf::Keyboard::Enter, Keyboard::Enter, XK_Return},
    {sf::Keyboard::Tab, Keyboard::Tab, XK_Tab},
    {sf::Keyboard::Escape, Keyboard::Escape, XK_Escape},
    {sf::Keyboard::Pause, Keyboard::Pause, XK_Pause},
    {sf::Keyboard::Subtract, Keyboard::Subtract, XK_KP_Subtract},
    {sf::Keyboard::Add, Keyboard::Add, XK_KP_Add},
    {sf::Keyboard::Tilde, Keyboard::Tilde, XK_grave},
    {sf::Keyboard::Period, Keyboard::Period, XK_period},
    {sf::Keyboard::Comma, Keyboard::Comma, XK_comma},
    {sf::Keyboard::Slash, Keyboard::Slash, XK_slash},
    {sf::Keyboard::Equal, Keyboard::Equal, XK_equal},
    {sf::Keyboard::Backslash, Keyboard::Backslash, XK_backslash},
    {sf::Keyboard::Multiply, Keyboard::Multiply, XK_KP_Multiply},
    {sf::Keyboard::Quote, Keyboard::Quote, XK_apostrophe},
    {sf::Keyboard::Semicolon, Keyboard::Semicolon, XK_semicolon},
    {sf::Keyboard::LControl, Keyboard::LControl, XK_Control_L},
    {sf::Keyboard::RControl, Keyboard::RControl, XK_Control_R},
    {sf::Keyboard::LShift, Keyboard::LShift, XK_Shift_L},
    {sf::Keyboard::RShift, Keyboard::RShift, XK_Shift_R},
    {sf::Keyboard::F1, Keyboard::F1, XK_F1},
    {sf::Keyboard::F2, Keyboard::F2, XK_F2},
    {sf::Keyboard::F3, Keyboard::F3, XK_F3},
    {sf::Keyboard::F4, Keyboard::F4, XK_F4},
    {sf::Keyboard::F5, Keyboard::F5, XK_F5},
    {sf::Keyboard::F6, Keyboard::F6, XK_F6},
    {sf::Keyboard::F7, Keyboard::F7, XK_F7},
    {sf::Keyboard::F8, Keyboard::F8, XK_F8},
    {sf::Keyboard::F9, Keyboard::F9, XK_F9},
    {sf::Keyboard::F10, Keyboard::F10, XK_F10},
    {sf::Keyboard::A, Keyboard::A, XK_a},
    {sf::Keyboard::B, Keyboard::B, XK_b},
    {sf::Keyboard::C, Keyboard::C, XK_c},
    {sf::Keyboard::D, Keyboard::D, XK_d},
    {sf::Keyboard::E, Keyboard::E, XK_e},
    {sf::Keyboard::F, Keyboard::F, XK_f},
    {sf::Keyboard::G, Keyboard::G, XK_g},
    {sf::Keyboard::H, Keyboard::H, XK_h},
    {sf::Keyboard::I, Keyboard::I, XK_i},
    {sf::Keyboard::J, Keyboard::J, XK_j},
    {sf::Keyboard::K, Keyboard::K, XK_k},
    {sf::Keyboard::L, Keyboard::L, XK_l},
    {sf::Keyboard::M, Keyboard::M, XK_m},
    {sf::Keyboard::N, Keyboard::N, XK_n},
    {sf::Keyboard::O, Keyboard::O, XK_o},
    {sf::Keyboard::P, Keyboard::P, XK_p},
    {sf::Keyboard::Q, Keyboard::Q, XK_q},
    {sf::Keyboard::R, Keyboard::R, XK_r},
    {sf::Keyboard::S, Keyboard::S, XK_s},
    {sf::Keyboard::T, Keyboard::T, XK_t},
    {sf::Keyboard::U, Keyboard::U, XK_u},
    {sf::Keyboard::V, Keyboard::V, XK_v},
    {sf::Keyboard::W, Keyboard::W, XK_w},
    {sf::Keyboard::X, Keyboard::X, XK_x},
    {sf::Keyboard::Y, Keyboard::Y, XK_y},
    {sf::Keyboard::Z, Keyboard::Z, XK_z},
    {sf::Keyboard::Num1, Keyboard::Num1, XK_1},
    {sf::Keyboard::Num2, Keyboard::Num2, XK_2},
    {sf::Keyboard::Num3, Keyboard::Num3, XK_3},
    {sf::Keyboard::Num4, Keyboard::Num4, XK_4},
    {sf::Keyboard::Num5, Keyboard::Num5, XK_5},
    {sf::Keyboard::Num6, Keyboard::Num6, XK_6},
    {sf::Keyboard::Num7, Keyboard::Num7, XK_7},
    {sf::Keyboard::Num8, Keyboard::Num8, XK_8},
    {sf::Keyboard::Num9, Keyboard::Num9, XK_9},
    {sf::Keyboard::Num0, Keyboard::Num0, XK_0},
    {sf::Keyboard::Backspace, Keyboard::Backspace, XK_BackSpace},
    {sf::Keyboard::F11, Keyboard::F11, XK_F11},
    {sf::Keyboard::F12, Keyboard::F12, XK_F12},
};
// Stops the build if the table and the header's count disagree. F11 and F12 must stay the last two
// entries for the count to exclude them.
static_assert(std::size(KEYS) == POLLED_WINDOW_KEY_COUNT + 2, "the polled keys and F11, F12");

// Engine key code by SFML key code.
std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> buildKeyTable() {
    // Every slot first gets the offset code, so that no SFML key is left without an engine code.
    // For example, SFML code 5 gives 102.
    std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> table{};
    for (std::size_t k = 0; k < table.size(); k++) {
        table[k] = static_cast<Keyboard::KeyCode>(static_cast<int>(k) + UNLISTED_KEY_OFFSET);
    }
    // The table's entries are written second, so they replace the offset code for their own keys.
    for (const WindowKey& entry : KEYS) {
        // Each entry's sfmlKey must lie within 0 to KeyCount - 1, or this write falls outside the
        // array.
        table[static_cast<std::size_t>(entry.sfmlKey)] = entry.code;
    }
    return table;
}

} // namespace

Keyboard::KeyCode windowKeyCode(sf::Keyboard::Key key) {
    // Built once, on the first call. A function-local static is initialized thread-safely under
    // C++11.
    static const std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> table = buildKeyTable();
    // Keys outside the array, such as sf::Keyboard::Unknown (-1), follow the same offset rule
    // without the table: -1 becomes 96.
    if (key >= 0 && key < sf::Keyboard::KeyCount) {
        return table[static_cast<std::size_t>(key)];
    }
    return static_cast<Keyboard::KeyCode>(static_cast<int>(key) + UNLISTED_KEY_OFFSET);
}

// Returns the static array itself, not a copy.
const WindowKey* polledWindowKeys() { return KEYS; }

} // namespace gv
