/*
 * Makes X input by running xdotool through the shell, and each call is true only when its command
 * exits with status 0. Keys reach xdotool by their X name, and windows by their system handle
 * written in decimal.
 */
#include "tests/support/inputDriver.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <X11/Xlib.h>

namespace gvtest {

namespace {

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

bool xdotool(const std::string& arguments) { return run("xdotool " + arguments); }

std::string windowId(const sf::Window& window) { return std::to_string(window.getSystemHandle()); }

// A key symbol that X cannot name gives an empty string.
std::string keyName(unsigned long key) {
    const char* name = XKeysymToString(key);
    return name ? name : "";
}

} // namespace

unsigned long keyNamed(const std::string& name) { return XStringToKeysym(name.c_str()); }

bool pressKey(unsigned long key) { return xdotool("keydown " + keyName(key)); }

bool releaseKey(unsigned long key) { return xdotool("keyup " + keyName(key)); }

bool pressButton(int button) { return xdotool("mousedown " + std::to_string(button)); }

bool releaseButton(int button) { return xdotool("mouseup " + std::to_string(button)); }

bool clickButton(int button) { return xdotool("click " + std::to_string(button)); }

bool moveMouse(const sf::Window& window, int x, int y) {
    return xdotool("mousemove --window " + windowId(window) + " " + std::to_string(x) + " " +
                   std::to_string(y));
}

// The server maps the window a moment after it is created: until then it cannot take the focus.
bool giveFocus(const sf::Window& window) {
    // Tries up to 100 times, 20 ms apart, while the window is not yet mapped; timeout 5 bounds
    // each --sync wait, and the error output is dropped so that the early failed attempts print
    // nothing.
    for (int attempt = 0; attempt < 100; attempt++) {
        if (run("timeout 5 xdotool windowfocus --sync " + windowId(window) + " 2>/dev/null")) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool resizeWindow(const sf::Window& window, unsigned int width, unsigned int height) {
    return xdotool("windowsize " + windowId(window) + " " + std::to_string(width) + " " +
                   std::to_string(height));
}

// GV_SEND_CLOSE names a command that takes the window id as its one argument; the result is its
// exit status.
bool askToClose(const sf::Window& window) { return run(std::string(GV_SEND_CLOSE) + " " + windowId(window)); }

} // namespace gvtest
