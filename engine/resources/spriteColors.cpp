/*
 * Reads the optional colour section that follows a sprite's body and gives each frame its cell
 * colours. readSpriteColors peeks for the section header and returns 0 with nothing read when it
 * is absent. Otherwise it opens the section and has readPalette fill a map from key character to
 * colours up to the "end" line. It then reads one block of keys per frame, which colorsOfBlock
 * turns into colours row by row, and closes the section. Any failure returns -1 at once, and
 * frames coloured before it keep their colours.
 */
#include "engine/resources/spriteColors.h"

#include <map>
#include <optional>
#include <sstream>

#include "engine/core/LogManager.h"

namespace gv {

namespace {

const char* const COLORS_SECTION = "COLORS";
const char* const BLOCK_END = "end";
// In a block of keys, a blank is a cell without colours of its own.
constexpr char32_t NO_COLOR_KEY = U' ';

using Palette = std::map<char32_t, CellColor>;

// Shorthand for the shared log that every error message here goes to.
const LogManager& log() { return LogManager::getInstance(); }

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for any other character, which
// parseColor takes as a failure.
int hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

// "#rrggbb" as a colour, "-" as none; false for anything else.
bool parseColor(const std::string& text, std::optional<Rgb>& color) {
    if (text == "-") {
        color.reset();
        return true;
    }
    // Only "#" followed by exactly six characters gets past here, so "#fff" and "#ff00001" both
    // fail.
    if (text.size() != 7 || text[0] != '#') {
        return false;
    }
    unsigned char components[3];
    for (int i = 0; i < 3; i++) {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return false;
        }
        // Each pair is its high digit times 16 plus its low digit, so "#1a2B3c" gives 26, 43 and
        // 60.
        components[i] = static_cast<unsigned char>(high * 16 + low);
    }
    color = Rgb{components[0], components[1], components[2]};
    return true;
}

// One palette line: a printable ASCII key, a blank, the foreground and, after another blank,
// optionally the background.
bool parsePaletteEntry(const std::string& line, char32_t& key, CellColor& color) {
    // The key must lie from '!' to '~', so a blank can never be a palette key and stays free to
    // mean "no colour" in the blocks.
    if (line.size() < 3 || line[0] <= ' ' || line[0] > '~' || line[1] != ' ') {
        return false;
    }
    std::istringstream words(line.substr(2));
    std::string foreground, background, extra;
    words >> foreground >> background >> extra;
    // A third word, two blanks in a row or a trailing blank all fail, so words are split by
    // exactly one blank; the double-blank test also keeps the foreground word from being empty.
    if (!extra.empty() || line.find("  ") != std::string::npos || line.back() == ' ') {
        return false;
    }
    key = static_cast<unsigned char>(line[0]);
    // Without a background word, color.background keeps the caller's value; "a #ff0000 -" gives a
    // red foreground and no background.
    return parseColor(foreground, color.foreground) &&
           (background.empty() || parseColor(background, color.background));
}

int readPalette(SpriteFileReader& reader, Palette& palette) {
    std::string line;
    for (;;) {
        // Each call puts the section's next line in `line`; no message is written here for BROKEN.
        const SpriteFileReader::BodyLine status = reader.nextSectionLine(line);
        if (status == SpriteFileReader::BodyLine::BROKEN) {
            return -1;
        }
        // CLOSED means the section ended before the "end" line, so the palette was never finished.
        if (status == SpriteFileReader::BodyLine::CLOSED) {
            log().writeLog("\tError! Line %d: Expected '%s' after the palette.", reader.getLineNumber(),
                           BLOCK_END);
            return -1;
        }
        if (line == BLOCK_END) {
            return 0;
        }
        char32_t key = 0;
        CellColor color;
        if (!parsePaletteEntry(line, key, color)) {
            log().writeLog(
                "\tError! Line %d: Expected a palette entry ('key #rrggbb', 'key #rrggbb #rrggbb', "
                "'-' for no colour) or '%s'.",
                reader.getLineNumber(), BLOCK_END);
            reader.reportLine(line);
            return -1;
        }
        // emplace keeps the first entry for a key, and its false second turns a repeated key into
        // an error rather than an override.
        if (!palette.emplace(key, color).second) {
            log().writeLog("\tError! Line %d: Key '%c' is in the palette twice.", reader.getLineNumber(),
                           static_cast<char>(key));
            return -1;
        }
    }
}

// The colours of one frame from its block of keys, which ended on the reader's current line.
int colorsOfBlock(const SpriteFileReader& reader, const std::vector<std::u32string>& rows,
                  const Palette& palette, std::vector<CellColor>& colors) {
    const int firstLine = reader.getLineNumber() - static_cast<int>(rows.size());
    for (std::size_t row = 0; row < rows.size(); row++) {
        for (std::size_t column = 0; column < rows[row].size(); column++) {
            const char32_t key = rows[row][column];
            const auto entry = palette.find(key);
            // The blank is tested first because it is never a palette key; any other character
            // missing from the palette fails, with its column counted from 1.
            if (key != NO_COLOR_KEY && entry == palette.end()) {
                log().writeLog("\tError! Line %d: Character %d is not a key of the palette.",
                               firstLine + static_cast<int>(row), static_cast<int>(column) + 1);
                return -1;
            }
            // colors grows row after row, one entry per key, so its order matches the block's.
            colors.push_back(key == NO_COLOR_KEY ? CellColor() : entry->second);
        }
    }
    return 0;
}

} // namespace

int readSpriteColors(SpriteFileReader& reader, Sprite& sprite) {
    // Only a peek, so a file without the section leaves the reader where it was for whatever reads
    // next.
    if (reader.peekLine() != "<" + std::string(COLORS_SECTION) + ">") {
        return 0;
    }
    Palette palette;
    if (!reader.openSection(COLORS_SECTION) || readPalette(reader, palette) != 0) {
        return -1;
    }
    // Each frame takes one block of the sprite's width and height, and the blocks must come in
    // frame order.
    for (int frame = 0; frame < sprite.getFrameCount(); frame++) {
        std::vector<std::u32string> rows;
        std::vector<CellColor> colors;
        if (!reader.readBlock(sprite.getWidth(), sprite.getHeight(), rows) ||
            colorsOfBlock(reader, rows, palette, colors) != 0) {
            return -1;
        }
        sprite.setFrameColors(frame, std::move(colors));
    }
    return reader.closeSection();
}

} // namespace gv
