#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/AttributeText.h"
#include "engine/core/Config.h"
#include "engine/core/utility.h"
#include "tests/support/StraightMatch.h"

namespace {

using Pairs = std::vector<gv::AttributeText::Pair>;

struct PairsCase {
    std::string text;
    Pairs pairs;
};

// The whole reading of a few texts, order and repeated keys included.
const PairsCase kPairs[] = {
    {"", {}},
    {" \t\n", {}},
    {"a:1,b:2,a:3,", {{"a", "1"}, {"b", "2"}, {"a", "3"}}},
    {",,a,::b:1:2,c:,", {{"a", ""}, {"b", "1"}, {"c", ""}}},
    // A pair of nothing but colons ends the reading.
    {"a:1,:::,b:2,", {{"a", "1"}}},
    // So does a NUL, as it did for the C-string reader.
    {std::string("a:1,b:2\0,c:3,", 13), {{"a", "1"}, {"b", "2"}}},
    {"w i d t h : 8 0 ,", {{"width", "80"}}},
};

TEST(AttributeText, ReadsEveryPairInOrder) {
    for (const PairsCase& c : kPairs) {
        const gv::AttributeText text(c.text);
        EXPECT_EQ(text.pairs(), c.pairs) << c.text;
        EXPECT_EQ(text.size(), c.pairs.size()) << c.text;
        EXPECT_EQ(text.empty(), c.pairs.empty()) << c.text;
    }
}

TEST(AttributeText, TheFirstPairWithAKeyWins) {
    const gv::AttributeText text("a:1,b:,a:2,B:3,");
    EXPECT_EQ(text.value("a"), "1");
    EXPECT_EQ(text.value("b"), "");
    EXPECT_EQ(text.value("B"), "3");
    EXPECT_EQ(text.value("c"), "");
    EXPECT_EQ(gv::AttributeText().value("a"), "");
}

// Texts of the characters that matter to the reader, at random, read as the first reader read
// them: every pair, and every key's value through match(), the empty-string lookup included.
TEST(AttributeText, ReadsAsTheStraightReaderOnRandomTexts) {
    const std::string alphabet("ab:,, \t\n:x\0", 11);
    std::mt19937 dice(17);
    for (int round = 0; round < 2000; round++) {
        std::string text;
        const std::size_t length = dice() % 40;
        for (std::size_t i = 0; i < length; i++) {
            text += alphabet[dice() % alphabet.size()];
        }
        EXPECT_EQ(gv::AttributeText(text).pairs(), gvtest::straightPairs(text)) << text;
        // An empty text asks match() for the previous parse instead.
        for (const char* key : {"a", "b", "ab", "x", "ba", ""}) {
            if (!text.empty()) {
                ASSERT_EQ(gv::match(text, key), gvtest::straightMatch(text, key)) << text << " / " << key;
                ASSERT_EQ(gv::match("", key), gvtest::straightMatch(text, key)) << text << " / " << key;
            }
        }
    }
}

// The configuration reads with a parse of its own, so a reader between match() and its empty-string
// lookups still finds its own pairs.
TEST(AttributeText, LoadingTheConfigurationLeavesTheLastMatchAlone) {
    gv::Config& config = gv::Config::getInstance();
    config.resetToDefaults();
    gv::match("id:7,type:Hero,", "id");
    config.loadConfig("frame_time:20,window_title:Dungeon,");
    EXPECT_EQ(config.getSettingText("window_title"), "Dungeon");
    EXPECT_EQ(gv::match("", "type"), "Hero");
    EXPECT_EQ(gv::match("", "frame_time"), "");
    config.resetToDefaults();
}

} // namespace
