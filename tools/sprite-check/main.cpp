// gv-sprite-check FILE...: loads each sprite file with the engine's own loader, shows the
// loader's messages and the first frame as it will look on screen, and says whether the file
// is good. Exits 0 when every file loads, 1 when any does not, 2 on a usage error.

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/LogManager.h"
#include "engine/platform/audioOutput.h"
#include "engine/resources/ResourceManager.h"

namespace {

// Shows the warnings and the header summary as well as the errors.
constexpr int MESSAGE_LEVEL = 5;

std::string colorText(gv::Color color) {
    const char* name = gv::colorName(color);
    return name ? name : std::to_string(color);
}

// The frame inside a border, transparent characters left blank as the game leaves them.
void drawFrame(const gv::Frame& frame, char transparency) {
    const std::string border = "    +" + std::string(static_cast<std::size_t>(frame.getWidth()), '-') + "+\n";
    std::cout << border;
    const std::string text = frame.getText();
    for (int row = 0; row < frame.getHeight(); row++) {
        std::string line = text.substr(static_cast<std::size_t>(row * frame.getWidth()),
                                       static_cast<std::size_t>(frame.getWidth()));
        for (char& character : line) {
            if (transparency != 0 && character == transparency) {
                character = ' ';
            }
        }
        std::cout << "    |" << line << "|\n";
    }
    std::cout << border;
}

std::string describe(const gv::Sprite& sprite) {
    std::string text = std::to_string(sprite.getFrameCount()) + " frame" +
                       (sprite.getFrameCount() == 1 ? "" : "s") + " of " + std::to_string(sprite.getWidth()) +
                       " x " + std::to_string(sprite.getHeight()) + ", " + colorText(sprite.getColor()) +
                       ", slowdown " + std::to_string(sprite.getSlowdown());
    if (sprite.getTransparency() != 0) {
        text += ", transparent '" + std::string(1, sprite.getTransparency()) + "'";
    }
    return text;
}

// Loads one file in a freshly started manager, so that any number of files can be checked.
bool check(const std::string& filename) {
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    gv::LogManager& log = gv::LogManager::getInstance();
    resources.startUp();
    std::cout << "== " << filename << std::endl;
    log.setLogLevel(MESSAGE_LEVEL);
    const bool loaded = resources.loadSprite(filename, filename) == 0;
    log.setLogLevel(0);
    std::fflush(stderr);
    if (loaded) {
        const gv::Sprite& sprite = *resources.getSprite(filename);
        drawFrame(sprite.getFrame(0), sprite.getTransparency());
        std::cout << "GOOD      " << filename << ": " << describe(sprite) << std::endl;
    } else {
        std::cout << "REJECTED  " << filename << ": see the messages above" << std::endl;
    }
    resources.shutDown();
    return loaded;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cerr << "usage: gv-sprite-check FILE...\n"
                     "Loads each sprite file as the game does, prints the loader's messages and the\n"
                     "first frame, and exits non-zero when any file is rejected.\n";
        return argc < 2 ? 2 : 0;
    }
    gv::silenceAudio();
    gv::LogManager& log = gv::LogManager::getInstance();
    log.setTimePrefix(false);
    log.setStepPrefix(false);
    log.setFlush(true);
    int good = 0;
    const int files = argc - 1;
    for (int i = 1; i < argc; i++) {
        good += check(argv[i]) ? 1 : 0;
    }
    std::cout << "Checked " << files << " file" << (files == 1 ? "" : "s") << ": " << good << " good, "
              << files - good << " rejected." << std::endl;
    return good == files ? 0 : 1;
}
