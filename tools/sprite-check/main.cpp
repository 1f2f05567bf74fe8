// gv-sprite-check FILE...: loads each sprite file (or image of the character-art editor, .xp)
// with the engine's own loader, shows the loader's messages and the first frame as it will look
// on screen (in its colours when standard output is a terminal, with a list of the colours when
// not), and says whether the file is good. Exits 0 when every file loads, 1 when any does not, 2 on a usage
// error.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/platform/audioOutput.h"
#include "engine/platform/terminalCheck.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/utf8.h"

namespace {

// Shows the warnings and the header summary as well as the errors.
constexpr int MESSAGE_LEVEL = 5;

std::string colorText(gv::Color color) {
    const char* name = gv::colorName(color);
    return name ? name : std::to_string(color);
}

// What a cell shows: its character, or a blank where the game leaves it transparent.
std::string shownCharacter(const gv::Frame& frame, int x, int y, char transparency) {
    const char32_t character = frame.getCell(x, y);
    const bool transparent = transparency != 0 && character == static_cast<unsigned char>(transparency);
    return transparent ? " " : gv::encodeUtf8(character);
}

std::string hex(const gv::Rgb& color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
    return text;
}

// The escape that sets the terminal's true-colour foreground (38) or background (48).
std::string colorEscape(int which, const gv::Rgb& color) {
    return "\x1b[" + std::to_string(which) + ";2;" + std::to_string(color.r) + ";" + std::to_string(color.g) +
           ";" + std::to_string(color.b) + "m";
}

// In a terminal, each cell in its colours: its own foreground or the sprite's colour, and its own
// background or the terminal's.
std::string paintedRow(const gv::Frame& frame, int y, const gv::Sprite& sprite) {
    gv::Rgb spriteColor{255, 255, 255};
    gv::colorToRGB(sprite.getColor(), spriteColor.r, spriteColor.g, spriteColor.b);
    std::string row;
    for (int x = 0; x < frame.getWidth(); x++) {
        const gv::CellColor color = frame.getCellColor(x, y);
        row += colorEscape(38, color.foreground.value_or(spriteColor));
        row += color.background ? colorEscape(48, *color.background) : "\x1b[49m";
        row += shownCharacter(frame, x, y, sprite.getTransparency());
    }
    return row + "\x1b[0m";
}

std::string plainRow(const gv::Frame& frame, int y, char transparency) {
    std::string row;
    for (int x = 0; x < frame.getWidth(); x++) {
        row += shownCharacter(frame, x, y, transparency);
    }
    return row;
}

std::string colorName(const gv::CellColor& color) {
    return (color.foreground ? hex(*color.foreground) : "-") + " on " +
           (color.background ? hex(*color.background) : "-");
}

// Where the colours cannot be shown: a key per cell (a blank for the defaults) and what each key
// stands for, as the colour section of a sprite file writes them.
void listColors(const gv::Frame& frame) {
    const std::string keys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<gv::CellColor> palette;
    std::cout << "    colours ('-' is the default):\n";
    for (int y = 0; y < frame.getHeight(); y++) {
        std::string row;
        for (int x = 0; x < frame.getWidth(); x++) {
            const gv::CellColor color = frame.getCellColor(x, y);
            auto found = std::find(palette.begin(), palette.end(), color);
            if (color != gv::CellColor() && found == palette.end()) {
                found = palette.insert(palette.end(), color);
            }
            const std::size_t index = static_cast<std::size_t>(found - palette.begin());
            row += color == gv::CellColor() ? ' ' : index < keys.size() ? keys[index] : '*';
        }
        std::cout << "    |" << row << "|\n";
    }
    for (std::size_t i = 0; i < palette.size(); i++) {
        std::cout << "    " << (i < keys.size() ? keys[i] : '*') << " " << colorName(palette[i]) << "\n";
    }
}

// The frame inside a border, transparent characters left blank as the game leaves them; in a
// terminal in its colours, elsewhere followed by a list of the colours.
void drawFrame(const gv::Sprite& sprite, bool painted) {
    const gv::Frame frame = sprite.getFrame(0);
    const std::string border = "    +" + std::string(static_cast<std::size_t>(frame.getWidth()), '-') + "+\n";
    std::cout << border;
    for (int y = 0; y < frame.getHeight(); y++) {
        const std::string row =
            painted ? paintedRow(frame, y, sprite) : plainRow(frame, y, sprite.getTransparency());
        std::cout << "    |" << row << "|\n";
    }
    std::cout << border;
    if (frame.hasColors() && !painted) {
        listColors(frame);
    }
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
        drawFrame(sprite, gv::isTerminal(1));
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
                     "Loads each sprite file (or .xp image) as the game does, prints the loader's\n"
                     "messages and the first frame (in colour in a terminal, with a list of its\n"
                     "colours elsewhere), and exits non-zero when any file is rejected.\n";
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
