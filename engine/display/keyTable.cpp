/*
 * Maps SFML key codes to the engine's Keyboard key codes. A fixed list pairs each SFML key the
 * engine names with its engine code. On first use, keyCodeOf builds from that list a table indexed
 * by SFML code, in which every key not listed maps to its SFML code plus 97. Codes outside SFML's
 * key range are shifted by 97 as well, without going through the table.
 */
#include "engine/display/keyTable.h"

#include <array>

namespace gv {

namespace {

// Keys outside the table arrive shifted by this much.
constexpr int UNLISTED_KEY_OFFSET = 97;

// One pairing of an SFML key with the engine code it stands for.
struct KeyName {
    sf::Keyboard::Key key;
    Keyboard::KeyCode code;
};

// Order does not matter, since each entry overwrites the slot at its own SFML code; a key listed
// twice keeps its last entry, and a key left out keeps its offset code.
const KeyName KEYS[] = {
    {sf::Keyboard::Up, Keyboard::Up},
    {sf::Keyboard::Down, Keyboard::Down},
    {sf::Keyboard::Left, Keyboard::Left},
    {sf::Keyboard::Right, Keyboard::Right},
    {sf::Keyboard::Space, Keyboard::Space},
    {sf::Keyboard::Enter, Keyboard::Enter},
    {sf::Keyboard::Tab, Keyboard::Tab},
    {sf::Keyboard::Escape, Keyboard::Escape},
    {sf::Keyboard::Pause, Keyboard::Pause},
    {sf::Keyboard::Subtract, Keyboard::Subtract},
    {sf::Keyboard::Add, Keyboard::Add},
    {sf::Keyboard::Tilde, Keyboard::Tilde},
    {sf::Keyboard::Period, Keyboard::Period},
    {sf::Keyboard::Comma, Keyboard::Comma},
    {sf::Keyboard::Slash, Keyboard::Slash},
    {sf::Keyboard::Equal, Keyboard::Equal},
    {sf::Keyboard::Backslash, Keyboard::Backslash},
    {sf::Keyboard::Multiply, Keyboard::Multiply},
    {sf::Keyboard::Quote, Keyboard::Quote},
    {sf::Keyboard::Semicolon, Keyboard::Semicolon},
    {sf::Keyboard::LControl, Keyboard::LControl},
    {sf::Keyboard::RControl, Keyboard::RControl},
    {sf::Keyboard::LShift, Keyboard::LShift},
    {sf::Keyboard::RShift, Keyboard::RShift},
    {sf::Keyboard::F1, Keyboard::F1},
    {sf::Keyboard::F2, Keyboard::F2},
    {sf::Keyboard::F3, Keyboard::F3},
    {sf::Keyboard::F4, Keyboard::F4},
    {sf::Keyboard::F5, Keyboard::F5},
    {sf::Keyboard::F6, Keyboard::F6},
    {sf::Keyboard::F7, Keyboard::F7},
    {sf::Keyboard::F8, Keyboard::F8},
    {sf::Keyboard::F9, Keyboard::F9},
    {sf::Keyboard::F10, Keyboard::F10},
    {sf::Keyboard::A, Keyboard::A},
    {sf::Keyboard::B, Keyboard::B},
    {sf::Keyboard::C, Keyboard::C},
    {sf::Keyboard::D, Keyboard::D},
    {sf::Keyboard::E, Keyboard::E},
    {sf::Keyboard::F, Keyboard::F},
    {sf::Keyboard::G, Keyboard::G},
    {sf::Keyboard::H, Keyboard::H},
    {sf::Keyboard::I, Keyboard::I},
    {sf::Keyboard::J, Keyboard::J},
    {sf::Keyboard::K, Keyboard::K},
    {sf::Keyboard::L, Keyboard::L},
    {sf::Keyboard::M, Keyboard::M},
    {sf::Keyboard::N, Keyboard::N},
    {sf::Keyboard::O, Keyboard::O},
    {sf::Keyboard::P, Keyboard::P},
    {sf::Keyboard::Q, Keyboard::Q},
    {sf::Keyboard::R, Keyboard::R},
    {sf::Keyboard::S, Keyboard::S},
    {sf::Keyboard::T, Keyboard::T},
    {sf::Keyboard::U, Keyboard::U},
    {sf::Keyboard::V, Keyboard::V},
    {sf::Keyboard::W, Keyboard::W},
    {sf::Keyboard::X, Keyboard::X},
    {sf::Keyboard::Y, Keyboard::Y},
    {sf::Keyboard::Z, Keyboard::Z},
    {sf::Keyboard::Num1, Keyboard::Num1},
    {sf::Keyboard::Num2, Keyboard::Num2},
    {sf::Keyboard::Num3, Keyboard::Num3},
    {sf::Keyboard::Num4, Keyboard::Num4},
    {sf::Keyboard::Num5, Keyboard::Num5},
    {sf::Keyboard::Num6, Keyboard::Num6},
    {sf::Keyboard::Num7, Keyboard::Num7},
    {sf::Keyboard::Num8, Keyboard::Num8},
    {sf::Keyboard::Num9, Keyboard::Num9},
    {sf::Keyboard::Num0, Keyboard::Num0},
    {sf::Keyboard::Backspace, Keyboard::Backspace},
    {sf::Keyboard::F11, Keyboard::F11},
    {sf::Keyboard::F12, Keyboard::F12},
};

// Engine key code by the enumeration's key code.
std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> buildKeyTable() {
    // One slot per SFML key code, from 0 up to KeyCount - 1.
    std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> table{};
    // Every slot first gets its offset code (slot 3 starts as 100), so the listed entries only
    // have to overwrite their own slots.
    for (std::size_t k = 0; k < table.size(); k++) {
        table[k] = static_cast<Keyboard::KeyCode>(static_cast<int>(k) + UNLISTED_KEY_OFFSET);
    }
    // This must run after the fill above; in the other order the defaults would overwrite the
    // listed codes.
    for (const KeyName& entry : KEYS) {
        table[static_cast<std::size_t>(entry.key)] = entry.code;
    }
    return table;
}

} // namespace

Keyboard::KeyCode keyCodeOf(sf::Keyboard::Key key) {
    // Built once, on the first call, as a function-local static; later calls only index it.
    static const std::array<Keyboard::KeyCode, sf::Keyboard::KeyCount> table = buildKeyTable();
    // The range check keeps negative codes, such as sf::Keyboard::Unknown (-1), and codes at or
    // past KeyCount from indexing outside the table.
    if (key >= 0 && key < sf::Keyboard::KeyCount) {
        return table[static_cast<std::size_t>(key)];
    }
    // The same offset applies here, so -1 becomes 96; like every offset code, it lies above the
    // highest named engine code, Backspace (72).
    return static_cast<Keyboard::KeyCode>(static_cast<int>(key) + UNLISTED_KEY_OFFSET);
}

} // namespace gv
