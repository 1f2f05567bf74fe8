#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

// What the system shows of `window`'s client area now, read from outside the engine's drawing:
// the X server's copy of the window (through an X tool), or the window's device context on
// Windows. The file for the system is chosen when the tests are built. Returns false when the
// picture cannot be read.
bool readShownPicture(const sf::Window& window, sf::Image& picture);
