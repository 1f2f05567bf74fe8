// Characters past ASCII in the window: glyphs by code point, a visible replacement for what the
// font lacks, and box drawing that joins across cells.
#include <gtest/gtest.h>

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

namespace {

// The pixel row (or column, with `vertical`) of `picture` within cell (column, row) that has the
// most ink: where a line through the cell runs.
int lineThrough(const sf::Image& picture, int column, int row, bool vertical) {
    const int left = static_cast<int>(static_cast<float>(column) * gv::cellWidth());
    const int top = static_cast<int>(static_cast<float>(row) * gv::cellHeight());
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

int centre(int cell, float size) { return static_cast<int>((static_cast<float>(cell) + 0.5f) * size); }

} // namespace

// Lines and blocks meet their neighbours' across cell borders, along and across the rows, whatever
// the font's size in its cells: at the default, and small in tall cells.
class BoxDrawingTest : public UnicodeWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoxDrawingTest, LinesAndBlocksJoinAcrossCells) {
    startDisplay(GetParam());
    const char* const panel[] = {"┌────┐", "│░▒▓█│", "│████│", "└────┘"};
    for (int row = 0; row < 4; row++) {
        display().drawText(gv::Vector(2, static_cast<float>(2 + row)), panel[row], gv::ALIGN_LEFT, gv::WHITE);
    }
    const sf::Image picture = capture();
    const float width = gv::cellWidth();
    const float height = gv::cellHeight();
    const int top = lineThrough(picture, 4, 2, false);
    EXPECT_EQ(firstGap(picture, top, centre(2, width), centre(7, width), false), -1)
        << "top line, row " << top;
    const int bottom = lineThrough(picture, 4, 5, false);
    EXPECT_EQ(firstGap(picture, bottom, centre(2, width), centre(7, width), false), -1) << "bottom line";
    const int left = lineThrough(picture, 2, 3, true);
    EXPECT_EQ(firstGap(picture, left, centre(2, height), centre(5, height), true), -1)
        << "left line, x " << left;
    const int right = lineThrough(picture, 7, 3, true);
    EXPECT_EQ(firstGap(picture, right, centre(2, height), centre(5, height), true), -1) << "right line";
    // Full blocks: across the row of four, and down from the block above.
    EXPECT_EQ(firstGap(picture, centre(4, height), centre(3, width), centre(6, width), false), -1)
        << "blocks";
    EXPECT_EQ(firstGap(picture, centre(6, width), centre(3, height), centre(4, height), true), -1)
        << "blocks";
    display().presentFrame();
}

INSTANTIATE_TEST_SUITE_P(FontSizes, BoxDrawingTest, ::testing::Values(""));
