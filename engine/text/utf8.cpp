#include "engine/text/utf8.h"

#include <cstdio>

namespace gv {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Why `lead` cannot start a character, or null when it can.
const char* leadRefusal(unsigned char lead) {
    if (isContinuation(lead)) {
        return "stray continuation byte";
    }
    if (lead == 0xC0 || lead == 0xC1) {
        // Their two-byte sequences could only spell ASCII.
        return "overlong form";
    }
    if (lead >= 0xF5 && lead <= 0xF7) {
        return "beyond U+10FFFF";
    }
    if (lead >= 0xF8) {
        return "byte that never appears in UTF-8";
    }
    return nullptr;
}

// Why the continuation byte `second` cannot follow `lead`, or null when it can. These leads admit
// a narrower range than every continuation byte: outside it the sequence would spell an overlong
// form, a surrogate or a value past U+10FFFF, and that shows by the second byte already.
const char* secondByteRefusal(unsigned char lead, unsigned char second) {
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90)) {
        return "overlong form";
    }
    if (lead == 0xED && second > 0x9F) {
        return "surrogate";
    }
    if (lead == 0xF4 && second > 0x8F) {
        return "beyond U+10FFFF";
    }
    return nullptr;
}

Utf8Sequence refuse(const char* reason, std::size_t skip) { return Utf8Sequence{0, skip, reason}; }

} // namespace

// A faulty sequence is skipped by its maximal subpart: the longest start of a well-formed sequence
// that it has, and at least its first byte. So "C0 80" is two faults (C0 starts nothing) and a
// surrogate's three bytes are three, as decoders that follow the Unicode Standard's recommended
// practice count them; a sequence cut short is one.
Utf8Sequence decodeUtf8At(const std::string& text, std::size_t offset) {
    const unsigned char lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        return Utf8Sequence{lead, 1, nullptr};
    }
    if (const char* reason = leadRefusal(lead)) {
        return refuse(reason, 1);
    }
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; i++) {
        if (offset + i >= text.size() || !isContinuation(static_cast<unsigned char>(text[offset + i]))) {
            return refuse("truncated sequence", i);
        }
        const unsigned char byte = static_cast<unsigned char>(text[offset + i]);
        if (const char* reason = i == 1 ? secondByteRefusal(lead, byte) : nullptr) {
            return refuse(reason, 1);
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return Utf8Sequence{codePoint, length, nullptr};
}

bool decodeUtf8(const std::string& text, std::u32string& codePoints, Utf8Error& error) {
    codePoints.clear();
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Sequence sequence = decodeUtf8At(text, offset);
        if (sequence.error) {
            error = Utf8Error{offset, sequence.error};
            return false;
        }
        codePoints += sequence.codePoint;
        offset += sequence.length;
    }
    return true;
}

std::u32string decodeUtf8Lenient(const std::string& text) {
    std::u32string codePoints;
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Sequence sequence = decodeUtf8At(text, offset);
        codePoints += sequence.error ? REPLACEMENT_CHARACTER : sequence.codePoint;
        offset += sequence.length;
    }
    return codePoints;
}

bool isValidUtf8(const std::string& text) {
    std::u32string ignored;
    Utf8Error error;
    return decodeUtf8(text, ignored, error);
}

std::size_t countCodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        count += isContinuation(static_cast<unsigned char>(byte)) ? 0 : 1;
    }
    return count;
}

std::string encodeUtf8(char32_t codePoint) {
    if (codePoint > MAX_CODE_POINT || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = REPLACEMENT_CHARACTER;
    }
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

std::string encodeUtf8(const std::u32string& codePoints) {
    std::string bytes;
    bytes.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints) {
        bytes += encodeUtf8(codePoint);
    }
    return bytes;
}

std::string codePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

} // namespace gv
