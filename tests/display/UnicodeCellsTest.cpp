// Cells hold code points from the drawing calls to the cell mirror: characters past ASCII, UTF-8
// text counted in cells, and what is drawn instead of what no cell can hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/display/DisplayManager.h"
#include "tests/support/LogCapture.h"

namespace {

class UnicodeCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::Config::getInstance().resetToDefaults();
        gv::Config::getInstance().loadConfig("headless:true,");
        ASSERT_EQ(display.startUp(), 0);
    }
    void TearDown() override {
        display.shutDown();
        gv::Config::getInstance().resetToDefaults();
    }
    // Draws `text` left-aligned on row 1 from column `column`, presents it, and gives the row.
    std::string shownText(const std::string& text, int column = 0) {
        display.drawText(gv::Vector(static_cast<float>(column), 1), text, gv::ALIGN_LEFT, gv::WHITE);
        display.presentFrame();
        return display.getCellRow(1);
    }

    gv::DisplayManager& display = gv::DisplayManager::getInstance();
};

} // namespace

TEST_F(UnicodeCellsTest, CodePointsReachTheMirrorWithTheirColours) {
    display.drawCharacter(gv::Vector(2, 3), U'┌', gv::CYAN);
    display.drawCharacter(gv::Vector(3, 3), U'é', 10, 20, 30);
    display.drawCharacter(gv::Vector(4, 3), U'▒', sf::Color(1, 2, 3), sf::Color(200, 100, 50));
    display.drawCharacter(gv::Vector(5, 3), 'x', gv::RED);
    // A char is the code point of its byte: past ASCII, a Latin-1 character.
    display.drawCharacter(gv::Vector(6, 3), '\xe9', gv::RED);
    display.presentFrame();

    EXPECT_EQ(display.getCellCodePoint(2, 3), U'┌');
    EXPECT_EQ(display.getCellColor(2, 3), sf::Color::Cyan);
    EXPECT_EQ(display.getCellCodePoint(3, 3), U'é');
    EXPECT_EQ(display.getCellColor(3, 3), sf::Color(10, 20, 30));
    EXPECT_EQ(display.getCellCodePoint(4, 3), U'▒');
    EXPECT_EQ(display.getCellBackground(4, 3), sf::Color(200, 100, 50));
    EXPECT_EQ(display.getCellBackground(3, 3), sf::Color::Black);
    EXPECT_EQ(display.getCellCodePoint(6, 3), U'é');
    EXPECT_EQ(display.getCellRow(3).substr(0, 13), "  ┌é▒xé");
    // The one-byte accessor gives ASCII as it is and stand-ins for the rest.
    EXPECT_EQ(display.getCellCharacter(2, 3), '+');
    EXPECT_EQ(display.getCellCharacter(3, 3), 'e');
    EXPECT_EQ(display.getCellCharacter(5, 3), 'x');
}

TEST_F(UnicodeCellsTest, TextIsUtf8CountedInCells) {
    struct Case {
        std::string text;
        gv::TextAlign align;
        std::string row; // the start of row 1, drawn at column 10
    };
    const Case cases[] = {
        {"Grüße", gv::ALIGN_LEFT, "          Grüße"},
        {"Grüße", gv::ALIGN_CENTER, "        Grüße"}, // five cells: two to the left
        {"Ωμέγα→", gv::ALIGN_RIGHT, "    Ωμέγα→"},
        {"┌──┐", gv::ALIGN_CENTER, "        ┌──┐"},
        // Combining marks take no cell of their own; wide characters are replaced, one cell each.
        {"e\u0301a", gv::ALIGN_LEFT, "          ea"},
        {"a漢b", gv::ALIGN_LEFT, "          a\uFFFDb"},
    };
    for (const Case& c : cases) {
        display.drawText(gv::Vector(10, 1), c.text, c.align, gv::WHITE);
        display.presentFrame();
        EXPECT_EQ(display.getCellRow(1).substr(0, c.row.size()), c.row) << c.text;
    }
}

TEST_F(UnicodeCellsTest, InvalidUtf8ShowsReplacementsAndIsLoggedOnce) {
    struct Case {
        std::string text;
        std::string row;
        std::string logged; // the reason and offset in the log line
    };
    const Case cases[] = {
        {"ab\xff"
         "cd",
         "ab\uFFFDcd", "at byte 2"},
        {"x\xc3", "x\uFFFD", "at byte 1"},         // cut short
        // One replacement for each maximal subpart: C0 starts nothing, ED admits no A0 after it.
        {"\xc0\xaf!", "\uFFFD\uFFFD!", "at byte 0"},
        {"\xed\xa0\x80z", "\uFFFD\uFFFD\uFFFDz", "at byte 0"},
    };
    for (const Case& c : cases) {
        gvtest::LogCapture log;
        EXPECT_EQ(shownText(c.text).substr(0, c.row.size()), c.row) << c.logged;
        EXPECT_EQ(shownText(c.text).substr(0, c.row.size()), c.row) << c.logged;
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << c.logged;
        EXPECT_NE(lines[0].find("is not valid UTF-8"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        // Quoted escaped, never as the raw bytes.
        EXPECT_NE(lines[0].find("\\x"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find(c.text), std::string::npos) << lines[0];
    }
}

// In a text as drawn alone: replaced, and each character logged once whichever call met it first.
TEST_F(UnicodeCellsTest, CharactersNoCellHoldsInATextAreLoggedOnce) {
    gvtest::LogCapture log;
    const std::string row = "a\uFFFDb\uFFFD\uFFFD";
    EXPECT_EQ(shownText("a\u6F22b\u6F22\xC2\x85").substr(0, row.size()), row);
    shownText("\u6F22");
    display.drawCharacter(gv::Vector(1, 1), U'\u6F22', gv::WHITE);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 2u) << log.text();
    EXPECT_NE(lines[0].find("DisplayManager::drawText(): U+6F22 is two cells wide"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("DisplayManager::drawText(): U+0085 is a control character"), std::string::npos)
        << lines[1];
}

TEST_F(UnicodeCellsTest, CharactersNoCellHoldsAreReplacedAndLoggedOnce) {
    const char32_t refused[] = {U'漢', 0x0301, 0x85, 0xD800, 0x110000};
    for (char32_t character : refused) {
        gvtest::LogCapture log;
        for (int i = 0; i < 2; i++) {
            display.drawCharacter(gv::Vector(1, 1), character, gv::WHITE);
            display.presentFrame();
            EXPECT_EQ(display.getCellCodePoint(1, 1), U'\uFFFD') << std::hex << character;
        }
        EXPECT_EQ(log.lines().size(), 1u) << std::hex << character << log.text();
        EXPECT_NE(log.text().find("U+FFFD"), std::string::npos) << log.text();
    }
    // ASCII control bytes stay as they always were.
    display.drawCharacter(gv::Vector(1, 1), '\t', gv::WHITE);
    display.presentFrame();
    EXPECT_EQ(display.getCellCodePoint(1, 1), U'\t');
}
