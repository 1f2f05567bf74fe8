#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/CellColor.h"
#include "engine/resources/Frame.h"

namespace gv {

// Limits on an image from the character-art editor: its layers, and what its compressed data
// may unpack to, so that a small hostile file cannot claim a huge picture.
constexpr int MAX_XP_LAYERS = 16;
constexpr int MAX_XP_WIDTH = 1000;
constexpr int MAX_XP_HEIGHT = 1000;
constexpr std::size_t MAX_XP_UNPACKED_BYTES = 32 * 1024 * 1024;
// Cells whose background is this colour are transparent.
constexpr Rgb XP_TRANSPARENT_BACKGROUND{255, 0, 255};

// One cell of an image layer: its code page 437 code and colours.
struct XpCell {
    std::uint32_t code = 0;
    Rgb foreground;
    Rgb background;
};

// One layer of an image: `width` x `height` cells, column after column as the file holds them.
struct XpLayer {
    int width = 0;
    int height = 0;
    std::vector<XpCell> cells;

    const XpCell& at(int x, int y) const { return cells[static_cast<std::size_t>(x * height + y)]; }
};

// Reads an image file's bytes (gzip-compressed; all integers 32-bit little-endian: version,
// number of layers, then per layer its width, its height and its cells, each a code and the
// foreground and background red, green and blue). Returns false, with the reason in `error`,
// for data that is not gzip, is cut short, is corrupt, has bytes after its last layer, has
// layers of different sizes or a cell code above 255, or passes a limit above.
bool readXpImage(const std::string& compressed, std::vector<XpLayer>& layers, std::string& error);

// The layers seen from above, as one frame: each cell is the top layer's cell whose background
// is not XP_TRANSPARENT_BACKGROUND, its code as its Unicode character, with both of its colours.
// Cells transparent in every layer hold `transparency`, a printable ASCII character that no
// other cell shows (0 when no cell is transparent). Returns false, with the reason in `error`,
// when every printable ASCII character is shown and so none is left to mark them.
bool xpImageToFrame(const std::vector<XpLayer>& layers, Frame& frame, char& transparency, std::string& error);

// The file's bytes for `layers` (version -1, as the editor writes), gzip-compressed.
std::string writeXpImage(const std::vector<XpLayer>& layers);

// `bytes` compressed as a gzip stream, as the editor stores its images.
std::string gzipBytes(const std::string& bytes);

} // namespace gv
