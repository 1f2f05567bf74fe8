#pragma once

#include <SFML/Window/Keyboard.hpp>

#include "engine/display/Keyboard.h"

namespace gv {

// The engine's key table: the engine key code of every key that SFML's key enumeration names,
// which is how the engine names keys (InputManager::toKeyCode). Keys outside the table get their
// enumeration code + 97, so every key has a code of its own whatever back end reads it: the
// window reads these keys, and the terminal gives the ones it reads outside the table (Home, End,
// brackets) the same codes.
Keyboard::KeyCode keyCodeOf(sf::Keyboard::Key key);

} // namespace gv
