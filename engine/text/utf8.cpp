#include "engine/text/utf8.h"

#include <cstdio>

namespace gv {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a sequence announces by its first byte and the bits it carries there; 0 when the
// byte cannot start a sequence.
std::size_t announcedLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if (lead >= 0xC0 && lead < 0xE0) {
        bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead < 0xF8) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

// The smallest code point that needs a sequence of `length` bytes.
char32_t smallestOfLength(std::size_t length) {
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return smallest[length];
}

Utf8Sequence refuse(const char* reason, std::size_t skip) { return Utf8Sequence{0, skip, reason}; }

} // namespace

Utf8Sequence decodeUtf8At(const std::string& text, std::size_t offset) {
    const unsigned char lead = static_cast<unsigned char>(text[offset]);
    char32_t codePoint = 0;
    const std::size_t length = announcedLength(lead, codePoint);
    if (length == 0) {
        return refuse(isContinuation(lead) ? "stray continuation byte" : "byte that never appears in UTF-8",
                      1);
    }
    for (std::size_t i = 1; i < length; i++) {
        if (offset + i >= text.size() || !isContinuation(static_cast<unsigned char>(text[offset + i]))) {
            return refuse("truncated sequence", i);
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    }
    if (codePoint < smallestOfLength(length)) {
        return refuse("overlong form", length);
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
        return refuse("surrogate", length);
    }
    if (codePoint > MAX_CODE_POINT) {
        return refuse("beyond U+10FFFF", length);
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
