/*
 * Tests the attribute lookup match and toString for floats and bools. match reads a
 * comma-separated key:value list and remembers the last list it parsed. The tables state the
 * parsing rules by example.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/utility.h"

namespace {

struct MatchCase {
    const char* attributes;
    const char* key;
    const char* expected;
};

// In these rows the first occurrence of a key wins and whitespace is dropped everywhere, even
// inside a value, so "My Game" becomes "MyGame". A value ends at the next colon and keys are
// case-sensitive. Empty pieces and a missing final comma are accepted, and an unknown key gives
// "".
const MatchCase kMatches[] = {
    {"a:1,b:2,", "b", "2"},
    {"a:1,b:2,", "c", ""},
    {"a:1,a:2,", "a", "1"},
    {"a : 1 , b : 2", "a", "1"},
    {"t:x:y,", "t", "x"},
    {"a,b:2,", "a", ""},
    {"a,b:2,", "b", "2"},
    {":::,b:2,", "b", ""},
    {"::a:1,", "a", "1"},
    {"a::1,", "a", "1"},
    {",,a:1,,", "a", "1"},
    {"Key:1,", "key", ""},
    {"title:My Game,", "title", "MyGame"},
    {"a:\t1\n,", "a", "1"},
    {"k:v", "k", "v"},
};

TEST(Match, FollowsTheAttributeRules) {
    for (const MatchCase& c : kMatches) {
        EXPECT_EQ(gv::match(c.attributes, c.key), c.expected) << c.attributes << " / " << c.key;
    }
}

TEST(Match, EmptyStringLooksUpTheLastParse) {
    // An empty string reuses the last list parsed; parsing "c:3," replaces that list, so "b" is no
    // longer found.
    gv::match("a:1,b:2,", "a");
    EXPECT_EQ(gv::match("", "b"), "2");
    EXPECT_EQ(gv::match("", "a"), "1");
    gv::match("c:3,", "c");
    EXPECT_EQ(gv::match("", "b"), "");
    EXPECT_EQ(gv::match("", "c"), "3");
}

TEST(Match, BlankStringParsesToNothing) {
    gv::match("a:1,", "a");
    // Whitespace-only text is a new parse of nothing, not the empty string, so it also clears the
    // remembered list.
    EXPECT_EQ(gv::match("   ", "a"), "");
    EXPECT_EQ(gv::match("", "a"), "");
}

struct FloatCase {
    float value;
    const char* text;
};

// These are default-stream results: six significant digits, with exponent form from 1e6 upward and
// below 1e-4, so 100000 stays plain and 0.00001 becomes 1e-05.
const FloatCase kFloats[] = {
    {3.0f, "3"},          {2.5f, "2.5"},     {0.1f, "0.1"},      {100000.0f, "100000"},
    {1000000.0f, "1e+06"}, {-0.5f, "-0.5"},   {1234567.0f, "1.23457e+06"},
    {0.0f, "0"},          {0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {3.14159265f, "3.14159"},
};

TEST(ToString, FloatsAsADefaultStreamWritesThem) {
    for (const FloatCase& c : kFloats) {
        EXPECT_EQ(gv::toString(c.value), c.text) << c.text;
    }
}

TEST(ToString, Bools) {
    EXPECT_EQ(gv::toString(true), "true");
    EXPECT_EQ(gv::toString(false), "false");
}

} // namespace
