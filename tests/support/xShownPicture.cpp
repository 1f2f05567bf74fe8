#include "tests/support/shownPicture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/TempFile.h"

// The X tool saves the window as PNG, which is read back.
bool readShownPicture(const sf::Window& window, sf::Image& picture) {
    const gvtest::TempFile shown;
    const std::string file = shown.path() + ".png";
    const std::string grab =
        std::string(GV_GRAB_WINDOW) + " " + std::to_string(window.getSystemHandle()) + " " + file;
    const bool read = std::system(grab.c_str()) == 0 && picture.loadFromFile(file);
    std::remove(file.c_str());
    return read;
}
