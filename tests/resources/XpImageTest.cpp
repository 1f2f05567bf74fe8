// Images of the character-art editor: written and read back, loaded as sprites with their layers
// composited, and refused whole when truncated, oversized or malformed.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "engine/resources/xpImage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::TempFile;

const gv::Rgb MAGENTA{255, 0, 255};
const gv::Rgb BLACK{0, 0, 0};
const gv::Rgb RED{200, 10, 10};
const gv::Rgb GOLD{250, 200, 0};
const gv::Rgb NAVY{0, 0, 90};

// A layer of `width` x `height` cells, all transparent.
gv::XpLayer clearLayer(int width, int height) {
    gv::XpLayer layer{width, height, {}};
    layer.cells.assign(static_cast<std::size_t>(width * height), gv::XpCell{0, BLACK, MAGENTA});
    return layer;
}

void put(gv::XpLayer& layer, int x, int y, std::uint32_t code, gv::Rgb foreground, gv::Rgb background) {
    layer.cells[static_cast<std::size_t>(x * layer.height + y)] = gv::XpCell{code, foreground, background};
}

// A 3 x 2 image: a bottom layer of box drawing on navy with a transparent corner, and a top layer
// that covers one cell with a gold heart and leaves the rest to the layer below.
std::vector<gv::XpLayer> twoLayers() {
    gv::XpLayer bottom = clearLayer(3, 2);
    put(bottom, 0, 0, 218, GOLD, NAVY); // ┌
    put(bottom, 1, 0, 196, GOLD, NAVY); // ─
    put(bottom, 2, 0, 191, GOLD, NAVY); // ┐
    put(bottom, 0, 1, 176, RED, BLACK); // ░
    put(bottom, 1, 1, 'x', RED, BLACK);
    gv::XpLayer top = clearLayer(3, 2);
    put(top, 1, 1, 3, GOLD, BLACK); // ♥ over the x
    return {bottom, top};
}

// Little-endian integers, as the unpacked file holds them.
std::string ints(std::initializer_list<std::int32_t> values) {
    std::string bytes;
    for (const std::int32_t value : values) {
        for (int i = 0; i < 4; i++) {
            bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
        }
    }
    return bytes;
}

// One cell's bytes: code, then foreground and background.
std::string cell(std::int32_t code) { return ints({code}) + std::string("\x01\x02\x03\x04\x05\x06", 6); }

TEST(XpImageTest, WhatIsWrittenReadsBackTheSame) {
    const std::vector<gv::XpLayer> written = twoLayers();
    std::vector<gv::XpLayer> read;
    std::string error;
    ASSERT_TRUE(gv::readXpImage(gv::writeXpImage(written), read, error)) << error;
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); i++) {
        EXPECT_EQ(read[i].width, 3);
        EXPECT_EQ(read[i].height, 2);
        for (std::size_t c = 0; c < read[i].cells.size(); c++) {
            EXPECT_EQ(read[i].cells[c].code, written[i].cells[c].code) << i << ": " << c;
            EXPECT_EQ(read[i].cells[c].foreground, written[i].cells[c].foreground) << i << ": " << c;
            EXPECT_EQ(read[i].cells[c].background, written[i].cells[c].background) << i << ": " << c;
        }
    }
}

// Cells are stored column by column: the second cell in the file is the first column's second row.
TEST(XpImageTest, CellsAreReadColumnByColumn) {
    const std::string file =
        gv::gzipBytes(ints({-1, 1, 2, 2}) + cell('a') + cell('b') + cell('c') + cell('d'));
    std::vector<gv::XpLayer> layers;
    gv::Frame frame;
    char transparency = 0;
    std::string error;
    ASSERT_TRUE(gv::readXpImage(file, layers, error)) << error;
    ASSERT_TRUE(gv::xpImageToFrame(layers, frame, transparency, error)) << error;
    EXPECT_EQ(frame.getCells(), U"acbd");
    EXPECT_EQ(transparency, 0);
    EXPECT_EQ(frame.getCellColor(1, 1), (gv::CellColor{gv::Rgb{1, 2, 3}, gv::Rgb{4, 5, 6}}));
}

TEST(XpImageTest, MalformedImagesAreRefusedWithTheReason) {
    const std::string oneCell = ints({-1, 1, 1, 1}) + cell('a');
    const std::string big = ints({-1, 1, 1000, 1000}) + std::string(10u * 1000 * 1000, '\0');
    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {"", "its compressed data is cut short"},
        {"plain text, not gzip",
         "it is not gzip-compressed data, or the data is corrupt (incorrect header check)"},
        {gv::gzipBytes(oneCell).substr(0, 20), "its compressed data is cut short"},
        {gv::gzipBytes(ints({-1})), "the file ends before its number of layers"},
        {gv::gzipBytes(ints({-1, 0})), "it has 0 layers; an image has 1 to 16"},
        {gv::gzipBytes(ints({-1, 17})), "it has 17 layers; an image has 1 to 16"},
        {gv::gzipBytes(ints({-1, 1, 2})), "the file ends before the size of layer 1"},
        {gv::gzipBytes(ints({-1, 1, 0, 5})), "layer 1 is 0 x 5 cells; each side must be 1 to 1000"},
        {gv::gzipBytes(ints({-1, 1, 1001, 1})), "layer 1 is 1001 x 1 cells; each side must be 1 to 1000"},
        {gv::gzipBytes(ints({-1, 1, 1, -3})), "layer 1 is 1 x -3 cells; each side must be 1 to 1000"},
        // A layer that claims a million cells in a file that holds one: nothing is allocated for them.
        {gv::gzipBytes(ints({-1, 1, 1000, 1000}) + cell('a')), "the file ends inside the cells of layer 1"},
        {gv::gzipBytes(ints({-1, 2, 1, 1}) + cell('a') + ints({2, 1}) + cell('b') + cell('c')),
         "layer 2 is not the size of layer 1"},
        {gv::gzipBytes(oneCell + "xyz"), "3 bytes follow the last layer"},
        {gv::gzipBytes(ints({-1, 1, 2, 1}) + cell('a') + cell(256)),
         "layer 1 cell (1, 0) has code 256, which is not a code "
         "page 437 code"},
        {gv::gzipBytes(big + big + big + big), "it unpacks to more than 33554432 bytes"},
    };
    for (const Case& c : cases) {
        std::vector<gv::XpLayer> layers;
        std::string error;
        EXPECT_FALSE(gv::readXpImage(c.file, layers, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

// Transparent cells are marked by a character the image does not show; an image that shows all
// of them has none left.
TEST(XpImageTest, AnImageShowingEveryAsciiCharacterCannotMarkItsTransparentCells) {
    gv::XpLayer layer = clearLayer(95, 2);
    for (int code = '!'; code <= '~'; code++) {
        put(layer, code - '!', 0, static_cast<std::uint32_t>(code), GOLD, BLACK);
    }
    gv::Frame frame;
    char transparency = 0;
    std::string error;
    EXPECT_FALSE(gv::xpImageToFrame({layer}, frame, transparency, error));
    EXPECT_EQ(error,
              "it shows every printable ASCII character, so none is left to mark its transparent cells");
    put(layer, 3, 0, 'a', GOLD, BLACK); // '$' is free now
    ASSERT_TRUE(gv::xpImageToFrame({layer}, frame, transparency, error));
    EXPECT_EQ(transparency, '$');
}

class XpSpriteTest : public ResourceFixture {};

TEST_F(XpSpriteTest, LoadsAsASpriteOfOneFrameWithTheLayersComposited) {
    // Beside the temporary file, whose name keeps it unique.
    const TempFile file;
    const std::string path = file.path() + ".xp";
    {
        std::ofstream out(path, std::ios::binary);
        out << gv::writeXpImage(twoLayers());
    }
    ASSERT_EQ(resources().loadSprite(path, "panel"), 0);
    std::remove(path.c_str());
    const gv::Sprite* sprite = resources().getSprite("panel");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrameCount(), 1);
    EXPECT_EQ(sprite->getWidth(), 3);
    EXPECT_EQ(sprite->getHeight(), 2);
    EXPECT_EQ(sprite->getTransparency(), '!');
    const gv::Frame frame = sprite->getFrame(0);
    struct CellCase {
        int x, y;
        char32_t character;
        gv::CellColor color;
    };
    const CellCase cells[] = {
        {0, 0, U'┌', {GOLD, NAVY}}, {1, 0, U'─', {GOLD, NAVY}},  {2, 0, U'┐', {GOLD, NAVY}},
        {0, 1, U'░', {RED, BLACK}}, {1, 1, U'♥', {GOLD, BLACK}}, {2, 1, U'!', {}},
    };
    for (const CellCase& c : cells) {
        EXPECT_EQ(frame.getCell(c.x, c.y), c.character) << c.x << ", " << c.y;
        EXPECT_EQ(frame.getCellColor(c.x, c.y), c.color) << c.x << ", " << c.y;
    }
}

TEST_F(XpSpriteTest, ARefusedImageIsNamedWithItsReason) {
    TempFile file("not an image");
    const std::string path = file.path() + ".xp";
    std::rename(file.path().c_str(), path.c_str());
    log.mark();
    EXPECT_EQ(resources().loadSprite(path, "broken"), -1);
    std::remove(path.c_str());
    const std::vector<std::string> expected = {
        "ResourceManager::loadSprite(): Loading sprite '" + path + "'.",
        "ResourceManager::loadSprite(): Error! Image '" + path +
            "' refused: it is not gzip-compressed data, or the data is corrupt (incorrect header check).",
        "ResourceManager::loadSprite(): Sprite 'broken' not loaded.",
    };
    EXPECT_EQ(log.linesSinceMark(), expected);
}

// The writer tool turns a coloured sprite file into an image that loads back with the same
// characters and colours (defaults filled in), and refuses a character code page 437 lacks.
TEST_F(XpSpriteTest, TheWriterToolMakesImagesThatLoadBackTheSame) {
    if (std::string(GV_XP_WRITE).empty()) {
        GTEST_SKIP() << "the tools are not built (GRAVLEN_BUILD_TOOLS is off)";
    }
    TempFile sprite(
        "<HEADER>\nframes 1\nwidth 3\nheight 2\ncolor red\ntransparency .\n</HEADER>\n"
        "<BODY>\n╔═♥\n░.Ω\nend\n</BODY>\n"
        "<COLORS>\ng #00ff00 #000040\nend\ngg \n   \nend\n</COLORS>\n<FOOTER>\nversion 1\n</FOOTER>\n");
    const TempFile image;
    const std::string write =
        std::string(GV_XP_WRITE) + " '" + sprite.path() + "' '" + image.path() + ".xp' 2>/dev/null";
    ASSERT_EQ(gvtest::runCommand(write).exitCode, 0);
    ASSERT_EQ(resources().loadSprite(image.path() + ".xp", "written"), 0);
    std::remove((image.path() + ".xp").c_str());
    const gv::Frame frame = resources().getSprite("written")->getFrame(0);
    EXPECT_EQ(frame.getCells(), U"╔═♥░!Ω");
    const gv::Rgb green{0, 255, 0}, navy{0, 0, 64}, red{255, 0, 0}, black{0, 0, 0};
    EXPECT_EQ(frame.getCellColor(0, 0), (gv::CellColor{green, navy}));
    EXPECT_EQ(frame.getCellColor(2, 0), (gv::CellColor{red, black}));
    EXPECT_EQ(frame.getCellColor(1, 1), gv::CellColor());

    TempFile wide(
        "<HEADER>\nframes 1\nwidth 1\nheight 1\n</HEADER>\n<BODY>\nЖ\nend\n</BODY>\n<FOOTER>\nversion "
        "1\n</FOOTER>\n");
    const gvtest::CommandRun refused =
        gvtest::runCommand(std::string(GV_XP_WRITE) + " '" + wide.path() + "' '" + image.path() + ".xp' 2>&1");
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find(
                  "gv-xp-write: the character 'Ж' (U+0416) at column 1, row 1 is not in code page 437"),
              std::string::npos)
        << refused.output;
}

} // namespace
