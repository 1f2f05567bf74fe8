/*
 * Checks the two log helpers side by side. logExcerpt returns printable text of up to 40
 * characters unchanged. Longer or unprintable text is escaped: control and high bytes become \xNN
 * and a backslash is doubled. That text is also cut after its 40th input character and given
 * "...". logLengthNote is empty for unchanged text and otherwise gives the length, or the length
 * passed to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/logExcerpt.h"

namespace {

TEST(LogExcerpt, ShortPrintableTextIsShownAsItIs) {
    // The empty string, a short line and exactly 40 characters all sit at or under the limit, so
    // each comes back as it was with no note.
    for (const std::string& text : {std::string(), std::string("frames 2"), std::string(40, 'a')}) {
        EXPECT_EQ(gv::logExcerpt(text), text);
        EXPECT_EQ(gv::logLengthNote(text), "");
    }
}

TEST(LogExcerpt, LongOrUnprintableTextIsCutAndEscapedWithItsLength) {
    struct Case {
        std::string text;
        std::string excerpt;
        std::string note;
    };
    // The cut counts input characters, not output ones. In the last case the 40th character is
    // \x01, which grows to four characters of escape, and "..." still follows right after it.
    const Case cases[] = {
        {std::string(41, 'a'), std::string(40, 'a') + "...", " (41 characters)"},
        {std::string("a\0b", 3), "a\\x00b", " (3 characters)"},
        {"tab\there\r", "tab\\x09here\\x0d", " (9 characters)"},
        {"back\\slash", "back\\\\slash", " (10 characters)"},
        {std::string("\xff\x80", 2), "\\xff\\x80", " (2 characters)"},
        {std::string(39, 'b') + "\x01" + std::string(1000000, 'c'), std::string(39, 'b') + "\\x01...",
         " (1000040 characters)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gv::logExcerpt(c.text), c.excerpt) << c.excerpt;
        EXPECT_EQ(gv::logLengthNote(c.text), c.note) << c.excerpt;
    }
    // Only the start of a line was kept: the note gives the whole line's length.
    EXPECT_EQ(gv::logLengthNote("abc", 5000), " (5000 characters)");
}

} // namespace
