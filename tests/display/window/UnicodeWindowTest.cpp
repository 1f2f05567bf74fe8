// Characters past ASCII in the window: glyphs by code point, a visible replacement for what the
// font lacks, and box drawing that joins across cells.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/support/WindowFixture.h"

namespace {

class UnicodeWindowTest : public WindowFixture {
protected:
    // The picture of `character` drawn alone in white at cell (2, 2).
    sf::Image pictureOf(char32_t character) {
        display().drawCharacter(gv::Vector(2, 2), character, gv::WHITE);
        const sf::Image picture = capture();
        display().presentFrame();
        return picture;
    }

    // Pixels of `picture` in the cell block at (column, row) that are not the background.
    int inkedPixels(const sf::Image& picture, int column, int row) {
        int inked = 0;
        const int left = static_cast<int>(static_cast<float>(column) * gv::cellWidth());
        const int top = static_cast<int>(static_cast<float>(row) * gv::cellHeight());
        for (int y = top; y < top + static_cast<int>(gv::cellHeight()); y++) {
            for (int x = left; x < left + static_cast<int>(gv::cellWidth()); x++) {
                inked +=
                    picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) != sf::Color::Black;
            }
        }
        return inked;
    }
};

} // namespace

TEST_F(UnicodeWindowTest, GlyphsAreDrawnByCodePoint) {
    startDisplay();
    // Distinct characters give distinct pictures: each has its own glyph, none a shared stand-in.
    const char32_t characters[] = {U'e', U'é', U'ê', U'Ω', U'Д', U'┌', U'┐', U'▒', U'█'};
    std::vector<sf::Image> pictures;
    for (char32_t character : characters) {
        pictures.push_back(pictureOf(character));
        EXPECT_GT(inkedPixels(pictures.back(), 2, 2), 0) << std::hex << character;
    }
    for (std::size_t a = 0; a < pictures.size(); a++) {
        for (std::size_t b = a + 1; b < pictures.size(); b++) {
            EXPECT_GT(compareImages(pictures[a], pictures[b]).differingPixels, 0)
                << std::hex << characters[a] << " and " << characters[b];
        }
    }
}

TEST_F(UnicodeWindowTest, ACharacterTheFontLacksIsAVisibleReplacementLoggedOnce) {
    startDisplay();
    gvtest::LogCapture log;
    // A private-use character: no font of ours has one.
    const sf::Image missing = pictureOf(0xE123);
    pictureOf(0xE123);
    EXPECT_EQ(compareImages(missing, pictureOf(U'\uFFFD')).differingPixels, 0);
    EXPECT_GT(inkedPixels(missing, 2, 2), 0);
    int lines = 0;
    for (const std::string& line : log.lines()) {
        lines += line.find("no glyph for U+E123") != std::string::npos;
    }
    EXPECT_EQ(lines, 1) << log.text();
}

// A character the font lacks comes from the fallback font when one is named and loads; a
// character neither has, or any the font lacks without a fallback, is the replacement, logged once.
TEST_F(UnicodeWindowTest, AFallbackFontDrawsWhatTheFontLacks) {
    const std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(std::ifstream(fallback).good()) << fallback << " (fonts-dejavu-core) is not installed";
    struct Case {
        std::string settings;
        bool fallbackDraws;
        const char* missingLine;
        bool unreadable;
    };
    const Case cases[] = {
        {"font_fallback_file:" + fallback + ",", true,
         "neither the font nor the fallback font has a glyph for U+E123", false},
        {"", false, "the font has no glyph for U+E123", false},
        {"font_fallback_file:no-such-font.ttf,", false, "the font has no glyph for U+E123", true},
    };
    for (const Case& c : cases) {
        gvtest::LogCapture log;
        startDisplay(c.settings);
        // Hebrew: the fallback has it, the game's monospaced font does not.
        const sf::Image alef = pictureOf(U'\u05D0');
        const sf::Image replacement = pictureOf(U'\uFFFD');
        EXPECT_GT(inkedPixels(alef, 2, 2), 0) << c.settings;
        EXPECT_EQ(compareImages(alef, replacement).differingPixels == 0, !c.fallbackDraws) << c.settings;
        EXPECT_EQ(compareImages(pictureOf(0xE123), replacement).differingPixels, 0) << c.settings;
        pictureOf(0xE123);
        int alefLines = 0;
        int missingLines = 0;
        for (const std::string& line : log.lines()) {
            alefLines += line.find("U+05D0") != std::string::npos;
            missingLines += line.find(c.missingLine) != std::string::npos;
        }
        EXPECT_EQ(alefLines, c.fallbackDraws ? 0 : 1) << c.settings << log.text();
        EXPECT_EQ(missingLines, 1) << c.settings << log.text();
        EXPECT_EQ(log.text().find("unable to load the fallback font from file") != std::string::npos,
                  c.unreadable)
            << c.settings;
        display().shutDown();
    }
}

namespace {

// A cell as the window shows it: its block, a tenth of a cell left and a fifth down from the
// cell's own square.
float blockLeft(int column) { return (static_cast<float>(column) - 0.1f) * gv::cellWidth(); }
float blockTop(int row) { return (static_cast<float>(row) + 0.2f) * gv::cellHeight(); }
int blockCentreX(int column) { return static_cast<int>(blockLeft(column) + gv::cellWidth() / 2.0f); }
int blockCentreY(int row) { return static_cast<int>(blockTop(row) + gv::cellHeight() / 2.0f); }

// The pixel row (or column, with `vertical`) of `picture` within the block of cell (column, row)
// that has the most ink: where a line through the cell runs.
int lineThrough(const sf::Image& picture, int column, int row, bool vertical) {
    const int left = static_cast<int>(std::ceil(blockLeft(column)));
    const int top = static_cast<int>(std::ceil(blockTop(row)));
    const int across = static_cast<int>(vertical ? gv::cellWidth() : gv::cellHeight());
    const int along = static_cast<int>(vertical ? gv::cellHeight() : gv::cellWidth());
    int best = 0;
    int bestInk = -1;
    for (int i = 0; i < across; i++) {
        int ink = 0;
        for (int j = 0; j < along; j++) {
            const unsigned x = static_cast<unsigned>(vertical ? left + i : left + j);
            const unsigned y = static_cast<unsigned>(vertical ? top + j : top + i);
            ink += picture.getPixel(x, y).r;
        }
        if (ink > bestInk) {
            best = i;
            bestInk = ink;
        }
    }
    return (vertical ? left : top) + best;
}

// The first background pixel from `from` to `to` (inclusive) along row or column `line`, or -1.
int firstGap(const sf::Image& picture, int line, int from, int to, bool vertical) {
    for (int i = from; i <= to; i++) {
        const unsigned x = static_cast<unsigned>(vertical ? line : i);
        const unsigned y = static_cast<unsigned>(vertical ? i : line);
        if (picture.getPixel(x, y) == sf::Color::Black) {
            return i;
        }
    }
    return -1;
}

} // namespace

// Lines and blocks meet their neighbours' across cell borders, along and across the rows, whatever
// the font's size in its cells and the cells' shape: light lines from corner to corner, the strokes
// of double lines between their corners, and full blocks side by side and one above the other.
class BoxDrawingTest : public UnicodeWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoxDrawingTest, LinesAndBlocksJoinAcrossCells) {
    startDisplay(GetParam());
    const char* const panel[] = {"┌────┐╔══╗", "│░▒▓█│║██║", "│████│║  ║", "└────┘╚══╝"};
    for (int row = 0; row < 4; row++) {
        display().drawText(gv::Vector(2, static_cast<float>(2 + row)), panel[row], gv::ALIGN_LEFT, gv::WHITE);
    }
    const sf::Image picture = capture();
    struct Line {
        const char* name;
        int column, row; // a cell it runs through
        bool vertical;
        int from, to; // the cells it joins, corner to corner
        int inset;    // pixels left out at each end
    };
    // Double lines are checked on their strokes between the corners, which lie off the centre.
    const int doubleInset = static_cast<int>(gv::cellWidth() / 4.0f);
    const Line lines[] = {
        {"top", 4, 2, false, 2, 7, 0},
        {"bottom", 4, 5, false, 2, 7, 0},
        {"left", 2, 3, true, 2, 5, 0},
        {"right", 7, 3, true, 2, 5, 0},
        {"double top", 9, 2, false, 8, 11, doubleInset},
        {"double bottom", 9, 5, false, 8, 11, doubleInset},
        {"double left", 8, 4, true, 2, 5, doubleInset},
        {"double right", 11, 4, true, 2, 5, doubleInset},
    };
    for (const Line& line : lines) {
        const int through = lineThrough(picture, line.column, line.row, line.vertical);
        const int from = (line.vertical ? blockCentreY(line.from) : blockCentreX(line.from)) + line.inset;
        const int to = (line.vertical ? blockCentreY(line.to) : blockCentreX(line.to)) - line.inset;
        EXPECT_EQ(firstGap(picture, through, from, to, line.vertical), -1)
            << line.name << " line at " << through;
    }
    // Full blocks: across the row of four, and down from the block above.
    EXPECT_EQ(firstGap(picture, blockCentreY(4), blockCentreX(3), blockCentreX(6), false), -1) << "blocks";
    EXPECT_EQ(firstGap(picture, blockCentreX(6), blockCentreY(3), blockCentreY(4), true), -1) << "blocks";
    display().presentFrame();
}

INSTANTIATE_TEST_SUITE_P(
    FontSizes, BoxDrawingTest,
    ::testing::Values("", "font_scale:1.0,", "font_scale:0.6,",
                      "window_horizontal_chars:100,window_vertical_chars:40,font_scale:1.0,",
                      "window_horizontal_pixels:640,window_vertical_pixels:480,"
                      "window_horizontal_chars:40,window_vertical_chars:20,"));
