// UTF-8 sprite files: characters beyond ASCII counted as cells, the optional colour section, and
// the files refused for invalid UTF-8, characters that cannot be cells, or a malformed section.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "engine/text/utf8.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::TempFile;

// Prefix of the loader's own messages; expectRefused requires the last captured line to be this
// prefix followed by the "not loaded" notice.
const std::string LOADER = "ResourceManager::loadSprite(): ";
const std::string HEADER = "<HEADER>\nframes 2\nwidth 3\nheight 2\ncolor green\n</HEADER>\n";
// Each box-drawing or shade character takes three bytes in UTF-8, and å and é take two, so "┌─┐"
// is nine bytes but three cells, which is what the first test relies on.
const std::string BODY = "<BODY>\n┌─┐\n└─┘\nend\n░▒▓\nåé█\nend\n</BODY>\n";
const std::string FOOTER = "<FOOTER>\nversion 1\n</FOOTER>\n";
// A palette of key, foreground and optional background ('-' means no foreground) ended by 'end',
// then one key grid per frame ended by 'end', where a space leaves the cell uncoloured; for
// example, frame 0's row "r b" gives red on nothing, no colour, then blue on {16, 32, 48}.
const std::string COLORS = "<COLORS>\n"
                           "r #ff0000\n"
                           "b #0000ff #102030\n"
                           "n - #ffffff\n"
                           "end\n"
                           "r b\n"
                           "   \n"
                           "end\n"
                           "nnn\n"
                           "rrr\n"
                           "end\n"
                           "</COLORS>\n";

// resources() and log come from ResourceFixture; path_ carries the last loaded file's name from
// load() to expectRefused().
class UnicodeSpriteTest : public ResourceFixture {
protected:
    // Loads a file holding `contents`; returns the log lines it wrote.
    std::vector<std::string> load(const std::string& contents, int& result) {
        // The file is removed when load() returns, so path_ keeps its name for the "FILE"
        // substitution afterwards.
        TempFile file(contents);
        path_ = file.path();
        // Marking first keeps earlier loads in the same test out of the returned lines.
        log.mark();
        result = resources().loadSprite(file.path(), "art");
        return log.linesSinceMark();
    }

    // Expects `contents` refused with `line` among the messages ("FILE" stands for its path).
    void expectRefused(const std::string& contents, std::string line) {
        int result = 0;
        const std::vector<std::string> lines = load(contents, result);
        // Only the first "FILE" is replaced, and its four letters are swapped for the path.
        const std::size_t at = line.find("FILE");
        if (at != std::string::npos) {
            line.replace(at, 4, path_);
        }
        EXPECT_EQ(result, -1) << line;
        EXPECT_EQ(resources().getSprite("art"), nullptr);
        // On failure, the second captured line is shown, because the first is the loader's
        // "Loading sprite" line (as XpSpriteTest expects).
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << "missing: " << line << "\nfirst: " << (lines.size() > 1 ? lines[1] : "");
        EXPECT_EQ(lines.back(), LOADER + "Sprite 'art' not loaded.");
    }

    std::string path_;
};

TEST_F(UnicodeSpriteTest, CountsCharactersNotBytesAndKeepsEachCell) {
    int result = -1;
    // No COLORS section here, so the frame reports no colours and every cell has the default
    // CellColor.
    load(HEADER + BODY + FOOTER, result);
    ASSERT_EQ(result, 0);
    const gv::Sprite* sprite = resources().getSprite("art");
    ASSERT_NE(sprite, nullptr);
    const gv::Frame first = sprite->getFrame(0);
    EXPECT_EQ(first.getCells(), U"┌─┐└─┘");
    EXPECT_EQ(first.getText(), "┌─┐└─┘");
    // Frame 1's second row is "åé█", so column 2 is its third character, not its third byte.
    EXPECT_EQ(sprite->getFrame(1).getCell(2, 1), U'█');
    EXPECT_FALSE(first.hasColors());
    EXPECT_EQ(first.getCellColor(0, 0), gv::CellColor());
}

TEST_F(UnicodeSpriteTest, TheColourSectionGivesEachCellItsColours) {
    int result = -1;
    load(HEADER + BODY + COLORS + FOOTER, result);
    ASSERT_EQ(result, 0);
    const gv::Sprite* sprite = resources().getSprite("art");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getColor(), gv::GREEN);
    const gv::Rgb red{255, 0, 0}, blue{0, 0, 255}, dark{16, 32, 48}, white{255, 255, 255};
    struct CellCase {
        int frame, x, y;
        char32_t character;
        gv::CellColor color;
    };
    // Frame 1's key rows are "nnn" and "rrr": 'n' has no foreground and a white background, and
    // 'r' is red with no background, which gives the colours listed for ░, ▓, å and █.
    const CellCase cells[] = {
        {0, 0, 0, U'┌', {red, std::nullopt}},   {0, 1, 0, U'─', {}},
        {0, 2, 0, U'┐', {blue, dark}},          {0, 1, 1, U'─', {}},
        {1, 0, 0, U'░', {std::nullopt, white}}, {1, 2, 0, U'▓', {std::nullopt, white}},
        {1, 0, 1, U'å', {red, std::nullopt}},   {1, 2, 1, U'█', {red, std::nullopt}},
    };
    for (const CellCase& c : cells) {
        const gv::Frame frame = sprite->getFrame(c.frame);
        EXPECT_EQ(frame.getCell(c.x, c.y), c.character) << c.frame << ": " << c.x << ", " << c.y;
        EXPECT_EQ(frame.getCellColor(c.x, c.y), c.color) << c.frame << ": " << c.x << ", " << c.y;
    }
}

TEST_F(UnicodeSpriteTest, InvalidUtf8IsRefusedWithTheFileTheLineAndTheByte) {
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {"<BODY>\nab\xC3\nend\n</BODY>\n", "getLine(): Error! File 'FILE' line 7 is not UTF-8: truncated "
                                           "sequence at byte 3: 'ab\\xc3' (3 characters)."},
        {"<BODY>\nabc\nend\n</BODY>\n<FOOTER>\nversion \x80\n</FOOTER>\n",
         "getLine(): Error! File 'FILE' line 11 is not UTF-8: stray continuation byte at byte 9: 'version "
         "\\x80' (9 "
         "characters)."},
        {"<BODY>\n\xC0\xAF"
         "ab\nend\n</BODY>\n",
         "getLine(): Error! File 'FILE' line 7 is not UTF-8: overlong form at byte 1: '\\xc0\\xafab' (4 "
         "characters)."},
        {"<BODY>\na\xED\xA0\x80"
         "b\nend\n</BODY>\n",
         "getLine(): Error! File 'FILE' line 7 is not UTF-8: surrogate at byte 2: 'a\\xed\\xa0\\x80b' (5 "
         "characters)."},
        {"<BODY>\nab\xF4\x90\x80\x80\nend\n</BODY>\n",
         "getLine(): Error! File 'FILE' line 7 is not UTF-8: beyond U+10FFFF at byte 3: "
         "'ab\\xf4\\x90\\x80\\x80' (6 "
         "characters)."},
    };
    const std::string header = "<HEADER>\nframes 1\nwidth 3\nheight 1\n</HEADER>\n";
    for (const Case& c : cases) {
        // A case that already ends with its own footer is not given a second one.
        const bool hasFooter = c.body.find("<FOOTER>") != std::string::npos;
        expectRefused(header + c.body + (hasFooter ? "" : FOOTER), c.message);
    }
}

TEST_F(UnicodeSpriteTest, CharactersThatAreNotCellsAreRefusedByName) {
    struct Case {
        std::string row;
        std::string message;
    };
    // Characters are counted from 1 by code point, so "e" followed by the combining accent has its
    // fault at character 2.
    const Case cases[] = {
        {"a中", "\tError! Line 7: Character 2, '中' (U+4E2D), is two cells wide, and a cell holds a "
                "character of one."},
        {"😀b", "\tError! Line 7: Character 1, '😀' (U+1F600), is two cells wide, and a cell holds a character "
               "of one."},
        {"e\u0301",
         "\tError! Line 7: Character 2, U+0301, is a combining mark or has no width, so it cannot be a cell "
         "of its own."},
        {"a\u0085", "\tError! Line 7: Character 2, U+0085, is a control character."},
    };
    const std::string header = "<HEADER>\nframes 1\nwidth 2\nheight 1\n</HEADER>\n";
    for (const Case& c : cases) {
        expectRefused(header + "<BODY>\n" + c.row + "\nend\n</BODY>\n" + FOOTER, c.message);
    }
}

TEST_F(UnicodeSpriteTest, AMalformedColourSectionIsRefusedAtItsLine) {
    struct Case {
        std::string section;
        std::string message;
    };
    const Case cases[] = {
        {"<COLORS>\nr red\nend\n", "\tError! Line 16: Expected a palette entry ('key #rrggbb', 'key #rrggbb "
                                   "#rrggbb', '-' for no colour) or 'end'."},
        {"<COLORS>\nr #ff00zz\nend\n",
         "\tError! Line 16: Expected a palette entry ('key #rrggbb', 'key #rrggbb "
         "#rrggbb', '-' for no colour) or 'end'."},
        {"<COLORS>\nr #ff0000\nr #00ff00\nend\n", "\tError! Line 17: Key 'r' is in the palette twice."},
        {"<COLORS>\nr #ff0000\n</COLORS>\n", "\tError! Line 17: Expected 'end' after the palette."},
        {"<COLORS>\nr #ff0000\nend\nrrx\n   \nend\n",
         "\tError! Line 18: Character 3 is not a key of the palette."},
        {"<COLORS>\nr #ff0000\nend\nrr\n", "\tError! Line 18: Line length is 2 (frame width is 3)."},
        {"<COLORS>\nr #ff0000\nend\nrrr\nrrr\nend\n</COLORS>\n", "\tError! Line 21: No more frame data."},
        {"<COLORS>\nr #ff0000\nend\nrrr\nrrr\nend\nrrr\nrrr\nend\nrrr\n</COLORS>\n", "\tline 24: rrr"},
    };
    for (const Case& c : cases) {
        // A section without </COLORS> is given one, so that the only fault left is the one under
        // test.
        const bool closed = c.section.find("</COLORS>") != std::string::npos;
        expectRefused(HEADER + BODY + c.section + (closed ? "" : "</COLORS>\n") + FOOTER, c.message);
    }
}

TEST_F(UnicodeSpriteTest, TheTransparencyMustBeAnAsciiCharacter) {
    // The transparency must be a single byte; '░' is three, which the message prints as escapes.
    expectRefused(
        "<HEADER>\nframes 1\nwidth 1\nheight 1\ntransparency ░\n</HEADER>\n<BODY>\nx\nend\n</BODY>\n" +
            FOOTER,
        LOADER + "Error! File 'FILE': the transparency '\\xe2\\x96\\x91' is not an ASCII character.");
}

} // namespace
