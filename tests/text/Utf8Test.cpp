#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/logExcerpt.h"
#include "engine/text/utf8.h"

namespace {

struct ValidCase {
    const char* bytes;
    std::u32string codePoints;
};

const ValidCase VALID[] = {
    {"", U""},
    {"abc", U"abc"},
    {"\x7F", U"\x7F"},
    {"\xC2\x80", U"\u0080"}, // smallest two-byte form
    {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
    {"\xDF\xBF", U"\u07FF"},
    {"\xE0\xA0\x80", U"\u0800"}, // smallest three-byte form
    {"\xE2\x94\x8C\xE2\x94\x80", U"\u250C\u2500"},
    {"\xED\x9F\xBF", U"\uD7FF"}, // just below the surrogates
    {"\xEE\x80\x80", U"\uE000"}, // just above them
    {"\xEF\xBF\xBD", U"\uFFFD"},
    {"\xF0\x90\x80\x80", U"\U00010000"}, // smallest four-byte form
    {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"}, // the largest code point
};

TEST(Utf8Test, DecodesValidTextAndEncodesItBack) {
    for (const ValidCase& c : VALID) {
        std::u32string decoded;
        gv::Utf8Error error;
        EXPECT_TRUE(gv::decodeUtf8(c.bytes, decoded, error)) << c.bytes << ": " << error.reason;
        EXPECT_EQ(decoded, c.codePoints) << c.bytes;
        EXPECT_EQ(gv::encodeUtf8(c.codePoints), c.bytes);
        EXPECT_EQ(gv::countCodePoints(c.bytes), c.codePoints.size()) << c.bytes;
    }
}

struct InvalidCase {
    std::string bytes;
    std::size_t offset;
    std::string reason;
};

const InvalidCase INVALID[] = {
    {"\x80", 0, "stray continuation byte"},
    {"ab\xBF", 2, "stray continuation byte"},
    {"\xC0\xAF", 0, "overlong form"}, // '/' in two bytes
    {"\xC1\xBF", 0, "overlong form"},
    {"\xE0\x80\xAF", 0, "overlong form"},
    {"\xE0\x9F\xBF", 0, "overlong form"},     // U+07FF in three bytes
    {"\xF0\x8F\xBF\xBF", 0, "overlong form"}, // U+FFFF in four bytes
    {"x\xED\xA0\x80", 1, "surrogate"},        // U+D800
    {"\xED\xBF\xBF", 0, "surrogate"},         // U+DFFF
    {"\xF4\x90\x80\x80", 0, "beyond U+10FFFF"},
    {"\xF7\xBF\xBF\xBF", 0, "beyond U+10FFFF"},
    {"\xF8\x88\x80\x80\x80", 0, "byte that never appears in UTF-8"},
    {"\xFF", 0, "byte that never appears in UTF-8"},
    {"ok\xC3", 2, "truncated sequence"}, // cut at the end
    {"\xE2\x94", 0, "truncated sequence"},
    {"\xE2\x94x", 0, "truncated sequence"}, // cut by an ASCII byte
    {"\xF0\x9F\x98", 0, "truncated sequence"},
    {"\xC3\xA9\xC3", 2, "truncated sequence"},
};

TEST(Utf8Test, RefusesInvalidSequencesWithTheirOffset) {
    for (const InvalidCase& c : INVALID) {
        std::u32string decoded;
        gv::Utf8Error error;
        EXPECT_FALSE(gv::decodeUtf8(c.bytes, decoded, error)) << gv::encodeUtf8(decoded);
        EXPECT_EQ(error.offset, c.offset) << c.reason;
        EXPECT_EQ(std::string(error.reason), c.reason) << "at " << c.offset;
        EXPECT_FALSE(gv::isValidUtf8(c.bytes)) << c.reason;
    }
}

// At run time text is drawn whatever it holds: each maximal subpart of a bad sequence (the
// longest start of a well-formed sequence there, or its first byte) is one replacement character,
// and the good characters around it survive. The first five are the Unicode Standard's own
// examples of the practice; browsers' decoders count the same.
TEST(Utf8Test, LenientDecodingReplacesEachMaximalSubpartOnce) {
    const std::string R = "\xEF\xBF\xBD"; // U+FFFD
    const struct {
        std::string bytes;
        std::string decoded;
    } cases[] = {
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a" + R + R + R + "b" + R + "c" + R + R + "d"},
        // Overlong forms: C0 starts nothing, nor E0 with 80 or F0 with 81 after it.
        {"\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", R + R + R + R + R + R + R + R + "A"},
        // Surrogates: ED admits no second byte above 9F.
        {"\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", R + R + R + R + R + R + R + R + "A"},
        // Past U+10FFFF, a byte UTF-8 never has, stray continuation bytes.
        {"\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42", R + R + R + R + R + "A" + R + R + "B"},
        // Sequences cut short are one each, however far they got.
        {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", R + R + R + R + "A"},
        {"\xC0\x80", R + R},
        {"\xF5\x80\x80\x80", R + R + R + R},
        {"\xF0\x9F\x98", R},
        {"\xE2\x94x\xC3\xA9", R + "x\xC3\xA9"},
        {"\xF4\x8F\xBF\xBF\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF\xEF\xBF\xBF"}, // U+10FFFF and U+FFFF are characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gv::encodeUtf8(gv::decodeUtf8Lenient(c.bytes)), c.decoded) << gv::logExcerpt(c.bytes);
    }
}

TEST(Utf8Test, EncodesWhatCannotBeEncodedAsTheReplacementCharacter) {
    EXPECT_EQ(gv::encodeUtf8(char32_t{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(gv::encodeUtf8(char32_t{0x110000}), "\xEF\xBF\xBD");
    EXPECT_EQ(gv::codePointName(0xE9), "U+00E9");
    EXPECT_EQ(gv::codePointName(0x1F600), "U+1F600");
}

// Every scalar value survives encoding and decoding; and any byte string either is refused or is
// the one encoding of what it decodes to (no second spelling of a character gets through).
TEST(Utf8Test, RoundTripsAndRefusesEveryOtherSpelling) {
    std::mt19937 random(23);
    std::uniform_int_distribution<std::uint32_t> codePoints(0, gv::MAX_CODE_POINT);
    for (int i = 0; i < 20000; i++) {
        std::u32string text;
        for (int length = i % 7; length > 0; length--) {
            const char32_t codePoint = codePoints(random);
            text += (codePoint >= 0xD800 && codePoint <= 0xDFFF) ? char32_t{0xE000} : codePoint;
        }
        std::u32string decoded;
        gv::Utf8Error error;
        ASSERT_TRUE(gv::decodeUtf8(gv::encodeUtf8(text), decoded, error)) << error.reason;
        ASSERT_EQ(decoded, text);
    }
    std::uniform_int_distribution<int> bytes(0, 255);
    for (int i = 0; i < 50000; i++) {
        // Any first byte, then mostly continuation bytes, where the faults are.
        std::string text(1, static_cast<char>(bytes(random)));
        for (int length = i % 5; length > 0; length--) {
            text += static_cast<char>(i % 4 == 0 ? bytes(random) : 0x80 | (bytes(random) & 0x3F));
        }
        std::u32string decoded;
        gv::Utf8Error error;
        if (gv::decodeUtf8(text, decoded, error)) {
            ASSERT_EQ(gv::encodeUtf8(decoded), text);
            ASSERT_EQ(gv::countCodePoints(text), decoded.size());
        } else {
            ASSERT_LT(error.offset, text.size());
        }
    }
}

} // namespace
