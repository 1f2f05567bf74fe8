/*
 * Reads and writes gzip-compressed layered character-art images and flattens them into one engine
 * frame. readXpImage first has unpack inflate the whole file into memory, within
 * MAX_XP_UNPACKED_BYTES. readLayers then walks the unpacked bytes with an XpBytes cursor, checking
 * each layer's size and that its cells are all there. xpImageToFrame picks, at each position, the
 * topmost cell whose background is not the transparent colour, and marks positions with none by a
 * spare ASCII character. writeXpImage lays out the same little-endian format and hands it to
 * gzipBytes.
 */
#include "engine/resources/xpImage.h"

#include <zlib.h>

#include "engine/text/cp437.h"

namespace gv {

namespace {

// Bytes of a cell in the file: its code and six colour components.
constexpr std::size_t XP_CELL_BYTES = 10;
// Output grows by this much per inflate call, so memory follows the data actually unpacked rather
// than any size the file claims.
constexpr std::size_t UNPACK_CHUNK = 64 * 1024;
// The gzip wrapper, for zlib's window-bits arguments.
constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS;

bool unpack(const std::string& compressed, std::string& unpacked, std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) {
        error = "cannot start decompressing";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        // Checked before each chunk, so the output stops within one chunk of the limit.
        if (unpacked.size() >= MAX_XP_UNPACKED_BYTES) {
            error = "it unpacks to more than " + std::to_string(MAX_XP_UNPACKED_BYTES) + " bytes";
            inflateEnd(&stream);
            return false;
        }
        const std::size_t before = unpacked.size();
        unpacked.resize(before + UNPACK_CHUNK);
        stream.next_out = reinterpret_cast<Bytef*>(&unpacked[before]);
        stream.avail_out = static_cast<uInt>(UNPACK_CHUNK);
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims the chunk back to the bytes inflate wrote; the loop goes on while inflate reports
        // Z_OK and stops at the stream's end or on any error.
        unpacked.resize(before + UNPACK_CHUNK - stream.avail_out);
    }
    const std::string detail = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (status == Z_STREAM_END) {
        return true;
    }
    // With output space still free, Z_BUF_ERROR means inflate ran out of input before the gzip
    // stream ended.
    if (status == Z_BUF_ERROR) {
        error = "its compressed data is cut short";
    } else {
        error = "it is not gzip-compressed data, or the data is corrupt" +
                (detail.empty() ? "" : " (" + detail + ")");
    }
    return false;
}

// Reads the little-endian integers of the unpacked image, never past its end.
class XpBytes {
public:
    // Keeps a reference to the string, so the string must outlive the cursor; reading starts at
    // byte 0.
    explicit XpBytes(const std::string& bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size() - at_; }
    // Fails without moving when fewer than four bytes remain. Bytes are assembled from the fourth
    // down to the first, so 01 00 00 00 gives 1 and FF FF FF FF gives -1.
    bool readInt(std::int32_t& value) {
        if (left() < 4) {
            return false;
        }
        std::uint32_t bits = 0;
        for (int i = 3; i >= 0; i--) {
            bits = (bits << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
        }
        at_ += 4;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    // Reads a whole cell; the caller has checked that it is there.
    XpCell readCell() {
        // Takes 4 + 3 + 3 = 10 bytes, matching XP_CELL_BYTES; a negative stored code becomes a
        // large unsigned value, which readLayer refuses as above 255.
        XpCell cell;
        std::int32_t code = 0;
        readInt(code);
        cell.code = static_cast<std::uint32_t>(code);
        cell.foreground = readRgb();
        cell.background = readRgb();
        return cell;
    }

private:
    Rgb readRgb() {
        // Red, green and blue are the next three bytes in that order; the cursor moves only after
        // all three are read.
        Rgb color{byte(0), byte(1), byte(2)};
        at_ += 3;
        return color;
    }
    unsigned char byte(std::size_t offset) const { return static_cast<unsigned char>(bytes_[at_ + offset]); }

    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Messages count layers from 1, so index 0 is "layer 1".
std::string layerName(std::size_t index) { return "layer " + std::to_string(index + 1); }

bool readLayer(XpBytes& bytes, std::size_t index, XpLayer& layer, std::string& error) {
    std::int32_t width = 0, height = 0;
    if (!bytes.readInt(width) || !bytes.readInt(height)) {
        error = "the file ends before the size of " + layerName(index);
        return false;
    }
    // Sizes are checked before use, so width times height is at most 1000 x 1000 cells.
    if (width < 1 || width > MAX_XP_WIDTH || height < 1 || height > MAX_XP_HEIGHT) {
        error = layerName(index) + " is " + std::to_string(width) + " x " + std::to_string(height) +
                " cells; each side must be 1 to " + std::to_string(MAX_XP_WIDTH);
        return false;
    }
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Checked before anything is allocated for the cells.
    if (bytes.left() / XP_CELL_BYTES < cells) {
        error = "the file ends inside the cells of " + layerName(index);
        return false;
    }
    layer.width = width;
    layer.height = height;
    layer.cells.reserve(cells);
    for (std::size_t i = 0; i < cells; i++) {
        layer.cells.push_back(bytes.readCell());
        // Cells run column after column, so cell i sits at x = i / height and y = i % height, as
        // the message gives them.
        if (layer.cells.back().code > 255) {
            error = layerName(index) + " cell (" + std::to_string(i / height) + ", " +
                    std::to_string(i % height) + ") has code " + std::to_string(layer.cells.back().code) +
                    ", which is not a code page 437 code";
            return false;
        }
    }
    return true;
}

bool readLayers(const std::string& unpacked, std::vector<XpLayer>& layers, std::string& error) {
    XpBytes bytes(unpacked);
    std::int32_t version = 0, count = 0;
    // The first integer is the version and the second the layer count; both must be present.
    if (!bytes.readInt(version) || !bytes.readInt(count)) {
        error = "the file ends before its number of layers";
        return false;
    }
    if (count < 1 || count > MAX_XP_LAYERS) {
        error =
            "it has " + std::to_string(count) + " layers; an image has 1 to " + std::to_string(MAX_XP_LAYERS);
        return false;
    }
    // resize creates every layer up front, so readLayer fills each one in place.
    layers.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < layers.size(); i++) {
        if (!readLayer(bytes, i, layers[i], error)) {
            return false;
        }
        // Every layer must match layer 1's size, because xpImageToFrame indexes all layers with
        // layer 1's width and height.
        if (layers[i].width != layers[0].width || layers[i].height != layers[0].height) {
            error = layerName(i) + " is not the size of layer 1";
            return false;
        }
    }
    // Any leftover byte is an error, so the data must end right after the last cell.
    if (bytes.left() != 0) {
        error = std::to_string(bytes.left()) + " bytes follow the last layer";
        return false;
    }
    return true;
}

// The top layer's cell at (x, y) that is not transparent, or null.
const XpCell* visibleCell(const std::vector<XpLayer>& layers, int x, int y) {
    // Walks from the last layer, which is the top one, down to the first; null when the cell is
    // transparent in every layer.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const XpCell& cell = layer->at(x, y);
        if (cell.background != XP_TRANSPARENT_BACKGROUND) {
            return &cell;
        }
    }
    return nullptr;
}

// Writes the lowest byte first, the reverse of XpBytes::readInt.
void appendInt(std::string& bytes, std::int32_t value) {
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; i++) {
        bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

void appendRgb(std::string& bytes, const Rgb& color) {
    bytes += static_cast<char>(color.r);
    bytes += static_cast<char>(color.g);
    bytes += static_cast<char>(color.b);
}

} // namespace

bool readXpImage(const std::string& compressed, std::vector<XpLayer>& layers, std::string& error) {
    std::string unpacked;
    layers.clear();
    return unpack(compressed, unpacked, error) && readLayers(unpacked, layers, error);
}

bool xpImageToFrame(const std::vector<XpLayer>& layers, Frame& frame, char& transparency,
                    std::string& error) {
    // Expects layers as readXpImage leaves them: at least one, all of one size.
    const int width = layers.front().width;
    const int height = layers.front().height;
    std::u32string cells;
    std::vector<CellColor> colors;
    // Marks which ASCII characters the visible cells show, so that a free one can mark
    // transparency.
    bool shown[128] = {};
    bool anyTransparent = false;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const XpCell* cell = visibleCell(layers, x, y);
            anyTransparent = anyTransparent || !cell;
            // cp437ToUnicode gives a space for code 0, so 0 here stands only for a position
            // transparent in every layer, and is swapped out below.
            const char32_t character = cell ? cp437ToUnicode(static_cast<unsigned char>(cell->code)) : 0;
            if (character < 128) {
                shown[character] = true;
            }
            cells += character;
            colors.push_back(cell ? CellColor{cell->foreground, cell->background} : CellColor());
        }
    }
    transparency = 0;
    // Takes the first character from '!' upward that no cell shows, and only when some cell is
    // transparent: if '!' is shown and '"' is not, transparency becomes '"'.
    for (char candidate = '!'; anyTransparent && transparency == 0 && candidate <= '~'; candidate++) {
        transparency = shown[static_cast<unsigned char>(candidate)] ? 0 : candidate;
    }
    if (anyTransparent && transparency == 0) {
        error = "it shows every printable ASCII character, so none is left to mark its transparent cells";
        return false;
    }
    // Turns the 0 placeholders into the chosen character; when no cell is transparent there are
    // none to change.
    for (char32_t& character : cells) {
        character = character == 0 ? static_cast<char32_t>(transparency) : character;
    }
    frame = Frame(width, height, std::move(cells));
    frame.setColors(std::move(colors));
    return true;
}

std::string writeXpImage(const std::vector<XpLayer>& layers) {
    std::string bytes;
    // The version comes first, then the layer count; each layer's cells go out in the order it
    // holds them, column after column.
    appendInt(bytes, -1);
    appendInt(bytes, static_cast<std::int32_t>(layers.size()));
    for (const XpLayer& layer : layers) {
        appendInt(bytes, layer.width);
        appendInt(bytes, layer.height);
        for (const XpCell& cell : layer.cells) {
            appendInt(bytes, static_cast<std::int32_t>(cell.code));
            appendRgb(bytes, cell.foreground);
            appendRgb(bytes, cell.background);
        }
    }
    return gzipBytes(bytes);
}

std::string gzipBytes(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the whole output, so a single deflate call with Z_FINISH can
    // complete the stream; the string is then cut to the bytes written.
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&packed[0]);
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

} // namespace gv
