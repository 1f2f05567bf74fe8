#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteFileReader.h"

namespace gv {

// The largest sprite a header may announce: wider and taller than any window or world needs.
constexpr int MAX_SPRITE_FRAMES = 1000;
constexpr int MAX_SPRITE_WIDTH = 1000;
constexpr int MAX_SPRITE_HEIGHT = 1000;

// Makes one sprite out of one file, for the resource manager: a sprite file (header, body of
// frames, optional colour section, footer) or, for a name ending in ".xp", an image of the
// character-art editor (xpImage.h). The file is checked before it is read: a path that is not a
// readable regular file, or longer than the sprite_max_file_bytes setting, is refused at once.
// Every refusal is logged, naming the file's lines where it can; the messages are the resource
// manager's, since that is where a game asked for the sprite.
class SpriteFileLoader {
public:
    explicit SpriteFileLoader(std::string filename);

    // Reads the file as a sprite labelled `label`. Null when the file was refused.
    std::unique_ptr<Sprite> load(const std::string& label);

private:
    // Everything a sprite file's header says, with the defaults for what it leaves out.
    struct SpriteHeader {
        int frames = 0;
        int width = 0;
        int height = 0;
        std::string color;
        char transparency = 0;
        int slowdown = 0;
    };

    // Whether the file can be read as a sprite file at all, opening it into `file`; says why not.
    bool checkFile(std::ifstream& file) const;
    std::unique_ptr<Sprite> readXpSprite(std::ifstream& file) const;
    std::unique_ptr<Sprite> readSprite(SpriteFileReader& reader) const;
    int readHeader(SpriteFileReader& reader, SpriteHeader& header) const;
    // The frame count and size, each required and bounded; `firstLine` numbers the header's first line.
    int readSizes(SpriteFileReader& reader, SpriteLines& lines, int firstLine, SpriteHeader& header) const;
    // Colour, transparency and slowdown, each optional.
    int readLooks(SpriteFileReader& reader, SpriteLines& lines, SpriteHeader& header) const;
    void logHeader(const SpriteHeader& header) const;
    int readFrames(SpriteFileReader& reader, Sprite& sprite) const;
    int readFooter(SpriteFileReader& reader) const;
    void logFrames(const Sprite& sprite) const;

    std::string filename_;
};

} // namespace gv
