#pragma once

#include <string>

#include <SFML/Window/Window.hpp>

// Real keyboard and mouse input for the window tests, made the way each system lets a test make
// it, so that the window's queue and its polled key state both see it: xdotool on the X server,
// the system's input queue (SendInput) on Windows. The file for the system is chosen when the
// tests are built. Keys are named by the system's own code (an X key symbol, or a virtual key),
// buttons are numbered as X numbers them (1 left, 2 middle, 3 right), and positions are in the
// window's client pixels. Each returns whether it was done.
namespace gvtest {

// The system's code for the key that X calls `name` ("a", "0", "BackSpace", "F11", "Alt_L"), or 0.
unsigned long keyNamed(const std::string& name);

bool pressKey(unsigned long key);
bool releaseKey(unsigned long key);
bool pressButton(int button);
bool releaseButton(int button);
// Presses and releases `button` at once.
bool clickButton(int button);
bool moveMouse(const sf::Window& window, int x, int y);

// Gives `window` the keyboard focus, waiting for the system to have shown it.
bool giveFocus(const sf::Window& window);
// Gives `window` a client area of `width` x `height` pixels, as a user dragging its edge does.
bool resizeWindow(const sf::Window& window, unsigned int width, unsigned int height);
// Asks `window` to close, as its close button does.
bool askToClose(const sf::Window& window);

} // namespace gvtest
