#pragma once

#include <cstddef>

#include <SFML/Window/Keyboard.hpp>

namespace gv {

// A key as SFML names it and the system's code for it, which the window polls for held keys (an
// X key symbol, or a Windows virtual key). The engine's code for it is keyCodeOf(sfmlKey).
struct WindowKey {
    sf::Keyboard::Key sfmlKey;
    unsigned long systemKey;
};

// The keys the window polls for Hold, in the order their Holds are delivered: every key of the
// engine's table but F11 and F12, which are reported only through the window's queue.
const WindowKey* polledWindowKeys();
constexpr std::size_t POLLED_WINDOW_KEY_COUNT = 71;

} // namespace gv
