// Text is read once on its way to the cells: the single pass must give what decoding, dropping the
// marks that take no cell and replacing what no cell holds, one step after another, gives.
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/logExcerpt.h"
#include "engine/text/cellWidth.h"
#include "engine/text/textCells.h"
#include "engine/text/utf8.h"

namespace {

// The cells of `text` the long way round, one step after another.
gv::TextCells cellsStepByStep(const std::string& text) {
    gv::TextCells expected;
    std::u32string ignored;
    expected.valid = gv::decodeUtf8(text, ignored, expected.firstError);
    for (const char32_t character : gv::decodeUtf8Lenient(text)) {
        if (character >= 0x80 && gv::cellKind(character) == gv::CellKind::COMBINING) {
            continue;
        }
        expected.cells += gv::cellCharacter(character);
        if (gv::cellCharacter(character) != character) {
            expected.refused.push_back(character);
        }
    }
    return expected;
}

void expectSameCells(const std::string& text) {
    const gv::TextCells expected = cellsStepByStep(text);
    const gv::TextCells cells = gv::textCells(text);
    ASSERT_EQ(cells.cells, expected.cells) << gv::logExcerpt(text);
    ASSERT_EQ(cells.refused, expected.refused) << gv::logExcerpt(text);
    ASSERT_EQ(cells.valid, expected.valid) << gv::logExcerpt(text);
    if (!cells.valid) {
        ASSERT_EQ(cells.firstError.offset, expected.firstError.offset) << gv::logExcerpt(text);
        ASSERT_STREQ(cells.firstError.reason, expected.firstError.reason) << gv::logExcerpt(text);
    }
}

TEST(TextCellsTest, ReadsTextAsTheStepsOneAfterAnotherWould) {
    const struct {
        std::string text;
        std::u32string cells;
    } cases[] = {
        {"", U""},
        {"a\tb\x7F", U"a\tb\x7F"},            // ASCII byte for byte, control bytes included
        {"e\xCC\x81x", U"ex"},                 // a combining mark takes no cell
        {"a\xE6\xBC\xA2\xC2\x85z", U"a\uFFFD\uFFFDz"}, // wide, and a control character past ASCII
        {"\xEF\xBF\xBD", U"\uFFFD"},           // U+FFFD itself is a character
        {"\xC0\x80\xED\xA0\x80!", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gv::textCells(c.text).cells, c.cells) << gv::logExcerpt(c.text);
        expectSameCells(c.text);
    }
    const gv::TextCells refused = gv::textCells("\xE6\xBC\xA2\xC2\x85\xE6\xBC\xA2");
    EXPECT_EQ(refused.refused, (std::vector<char32_t>{0x6F22, 0x85, 0x6F22}));
    EXPECT_TRUE(refused.valid);
    const gv::TextCells invalid = gv::textCells("ok\xC3 \xFF");
    EXPECT_FALSE(invalid.valid);
    EXPECT_EQ(invalid.firstError.offset, 2u);
    EXPECT_STREQ(invalid.firstError.reason, "truncated sequence");
}

// Strings built of every kind of piece: ASCII, narrow, wide, combining and control characters
// past ASCII, and random bytes.
TEST(TextCellsTest, RandomTextsGiveTheSameCellsAsTheSteps) {
    const std::string pieces[] = {"a", " ", "\t", "\xC3\xA9", "\xE2\x94\x80", "\xE6\xBC\xA2", "\xCC\x81",
                                  "\xC2\x85", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xE2\x80\x8D"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)));
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 20000; i++) {
        std::string text;
        for (int length = i % 9; length > 0; length--) {
            const int chosen = piece(random);
            text += chosen == static_cast<int>(std::size(pieces)) ? std::string(1, static_cast<char>(byte(random)))
                                                                   : pieces[chosen];
        }
        expectSameCells(text);
    }
}

} // namespace
