#pragma once

#include <cstddef>
#include <string>

namespace gv {

// The character drawn in place of text that is not valid UTF-8.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
// The largest code point Unicode defines.
constexpr char32_t MAX_CODE_POINT = 0x10FFFF;

// Where and why a text is not valid UTF-8.
struct Utf8Error {
    // Offset of the first byte of the faulty sequence, counted from 0.
    std::size_t offset = 0;
    // What is wrong, in a few words ("overlong form", "surrogate", ...).
    const char* reason = "";
};

// One character read from UTF-8 text: its code point and the bytes it took, or the reason it
// could not be read (then `length` is the faulty sequence's maximal subpart, the bytes to skip:
// the longest start of a well-formed sequence found there, at least 1).
struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;
    const char* error = nullptr;
};

// Reads the character starting at `offset` (which must be inside `text`). Refuses stray
// continuation bytes, overlong forms, surrogates, sequences cut short and values past U+10FFFF.
Utf8Sequence decodeUtf8At(const std::string& text, std::size_t offset);

// Decodes the whole of `text` into `codePoints`. Returns false at the first invalid sequence,
// with its offset and reason in `error` (`codePoints` then holds what came before it).
bool decodeUtf8(const std::string& text, std::u32string& codePoints, Utf8Error& error);

// Decodes `text`, putting one U+FFFD in place of each maximal subpart of an invalid sequence (so
// "C0 80" gives two, a surrogate's three bytes three, a sequence cut short one); never fails.
std::u32string decodeUtf8Lenient(const std::string& text);

// Whether `text` is valid UTF-8 (ASCII always is).
bool isValidUtf8(const std::string& text);

// The number of characters of `text`, which must be valid UTF-8.
std::size_t countCodePoints(const std::string& text);

// The UTF-8 form of `codePoint`; U+FFFD's for a surrogate or a value past U+10FFFF.
std::string encodeUtf8(char32_t codePoint);
std::string encodeUtf8(const std::u32string& codePoints);

// "U+00E9" and the like: four hexadecimal digits at least, upper case.
std::string codePointName(char32_t codePoint);

} // namespace gv
