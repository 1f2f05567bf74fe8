#pragma once

#include <cstddef>

#include <SFML/Window/Keyboard.hpp>

#include "engine/display/Keyboard.h"

namespace gv {

// An SFML key, the engine key it stands for and the system's code for the key that is polled (an X
// key symbol, or a Windows virtual key).
struct WindowKey {
    sf::Keyboard::Key sfmlKey;
    Keyboard::KeyCode code;
    unsigned long systemKey;
};

// The engine key code for an SFML key: the table value, or the SFML code + 97 outside the table.
Keyboard::KeyCode windowKeyCode(sf::Keyboard::Key key);

// The keys the window polls for Hold, in the order their Holds are delivered: every key of the
// table but F11 and F12, which are reported only through the window's queue.
const WindowKey* polledWindowKeys();
constexpr std::size_t POLLED_WINDOW_KEY_COUNT = 71;

} // namespace gv
