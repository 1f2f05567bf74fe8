// gv-xp-write SPRITE_FILE IMAGE.xp: writes the first frame of a sprite file as an image of the
// character-art editor, one layer, so that images can be made where the editor is not at hand.
// Each cell keeps its character (which code page 437 must have), its foreground (the cell's own,
// or the sprite's colour) and its background (the cell's own, or black); transparent cells get
// the editor's transparent background. Exits 0 when the image was written, 1 when not.

#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/LogManager.h"
#include "engine/platform/audioOutput.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/xpImage.h"
#include "engine/text/cp437.h"
#include "engine/text/utf8.h"

namespace {

const gv::Rgb DEFAULT_BACKGROUND{0, 0, 0};

gv::Rgb spriteColor(const gv::Sprite& sprite) {
    gv::Rgb color{255, 255, 255};
    gv::colorToRGB(sprite.getColor(), color.r, color.g, color.b);
    return color;
}

// The cell at (x, y) as the image holds it; false (with a message) for a character that code
// page 437 lacks.
bool toXpCell(const gv::Sprite& sprite, const gv::Frame& frame, int x, int y, gv::XpCell& cell) {
    const char32_t character = frame.getCell(x, y);
    const char transparency = sprite.getTransparency();
    if (transparency != 0 && character == static_cast<unsigned char>(transparency)) {
        cell = gv::XpCell{0, DEFAULT_BACKGROUND, gv::XP_TRANSPARENT_BACKGROUND};
        return true;
    }
    const int code = gv::unicodeToCp437(character);
    if (code < 0) {
        std::cerr << "gv-xp-write: the character '" << gv::encodeUtf8(character) << "' ("
                  << gv::codePointName(character) << ") at column " << x + 1 << ", row " << y + 1
                  << " is not in code page 437\n";
        return false;
    }
    const gv::CellColor color = frame.getCellColor(x, y);
    cell = gv::XpCell{static_cast<std::uint32_t>(code), color.foreground.value_or(spriteColor(sprite)),
                      color.background.value_or(DEFAULT_BACKGROUND)};
    return true;
}

bool toLayer(const gv::Sprite& sprite, gv::XpLayer& layer) {
    const gv::Frame frame = sprite.getFrame(0);
    layer.width = frame.getWidth();
    layer.height = frame.getHeight();
    // Column after column, as the file holds them.
    for (int x = 0; x < layer.width; x++) {
        for (int y = 0; y < layer.height; y++) {
            gv::XpCell cell;
            if (!toXpCell(sprite, frame, x, y, cell)) {
                return false;
            }
            layer.cells.push_back(cell);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gv-xp-write SPRITE_FILE IMAGE.xp\n"
                     "Writes the first frame of the sprite file, with its colours, as a one-layer image.\n";
        return 2;
    }
    gv::silenceAudio();
    gv::LogManager& log = gv::LogManager::getInstance();
    log.setTimePrefix(false);
    log.setStepPrefix(false);
    gv::ResourceManager& resources = gv::ResourceManager::getInstance();
    resources.startUp();
    const bool loaded = resources.loadSprite(argv[1], "image") == 0;
    gv::XpLayer layer;
    const bool converted = loaded && toLayer(*resources.getSprite("image"), layer);
    resources.shutDown();
    if (!loaded) {
        std::cerr << "gv-xp-write: '" << argv[1]
                  << "' is not a sprite the engine loads (see the messages above)\n";
    }
    if (!converted) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << gv::writeXpImage({layer});
    out.close();
    if (!out) {
        std::cerr << "gv-xp-write: cannot write '" << argv[2] << "'\n";
        return 1;
    }
    return 0;
}
