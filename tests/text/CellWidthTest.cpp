#include <gtest/gtest.h>

#include "engine/text/cellWidth.h"
#include "engine/text/utf8.h"

namespace {

struct KindCase {
    char32_t codePoint;
    gv::CellKind kind;
};

const KindCase KINDS[] = {
    {U'a', gv::CellKind::NARROW},      {U' ', gv::CellKind::NARROW},      {0x00E9, gv::CellKind::NARROW}, // é
    {0x03A9, gv::CellKind::NARROW}, // Greek
    {0x0416, gv::CellKind::NARROW}, // Cyrillic
    {0x250C, gv::CellKind::NARROW}, // box drawing
    {0x2593, gv::CellKind::NARROW}, // shade
    {0x2190, gv::CellKind::NARROW}, // arrow
    {0x263A, gv::CellKind::NARROW}, // a smiling face from the old code page
    {0xFF61, gv::CellKind::NARROW}, // halfwidth katakana punctuation
    {0x303F, gv::CellKind::NARROW}, // the one narrow character among CJK symbols
    {0x4E2D, gv::CellKind::WIDE},   // 中
    {0x3042, gv::CellKind::WIDE},   // hiragana
    {0xAC00, gv::CellKind::WIDE},   // first hangul syllable
    {0xD7A3, gv::CellKind::WIDE},   // last hangul syllable
    {0xFF21, gv::CellKind::WIDE},   // fullwidth A
    {0x3000, gv::CellKind::WIDE},   // ideographic space
    {0x1F600, gv::CellKind::WIDE},  // emoji
    {0x1F680, gv::CellKind::WIDE},  // rocket
    {0x2B50, gv::CellKind::WIDE},   // star emoji
    {0x20000, gv::CellKind::WIDE},  // supplementary ideograph
    {0x0301, gv::CellKind::COMBINING}, {0x0300, gv::CellKind::COMBINING}, {0x036F, gv::CellKind::COMBINING},
    {0x200D, gv::CellKind::COMBINING}, // zero-width joiner
    {0xFE0F, gv::CellKind::COMBINING}, // emoji presentation selector
    {0x20DD, gv::CellKind::COMBINING}, // enclosing circle
    {0x0000, gv::CellKind::CONTROL},   {0x0009, gv::CellKind::CONTROL},   {0x007F, gv::CellKind::CONTROL},
    {0x0085, gv::CellKind::CONTROL},   {0x009F, gv::CellKind::CONTROL},   {0x2028, gv::CellKind::CONTROL},
};

TEST(CellWidthTest, SortsCharactersIntoTheirKinds) {
    for (const KindCase& c : KINDS) {
        EXPECT_EQ(gv::cellKind(c.codePoint), c.kind) << gv::codePointName(c.codePoint);
    }
}

TEST(CellWidthTest, OnlyNarrowCharactersAreCells) {
    for (const KindCase& c : KINDS) {
        EXPECT_EQ(gv::cellRefusal(c.codePoint) == nullptr, c.kind == gv::CellKind::NARROW)
            << gv::codePointName(c.codePoint);
    }
    EXPECT_STREQ(gv::cellRefusal(0x4E2D), "is two cells wide, and a cell holds a character of one");
}

} // namespace
