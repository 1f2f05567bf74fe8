/*
 * Makes text fit to be quoted in a log line: logExcerpt escapes and cuts it. showsAsItIs reports
 * whether that excerpt would equal the text, and logLengthNote uses it to add the length only when
 * the excerpt differs.
 */
#include "engine/core/logExcerpt.h"

#include <cstdio>

namespace gv {

namespace {

// Only printable ASCII, 0x20 to 0x7e, passes; tabs, newlines and every byte of a multi-byte UTF-8
// character are escaped.
bool isPrintable(unsigned char character) { return character >= 0x20 && character < 0x7f; }

bool showsAsItIs(const std::string& text) {
    if (text.size() > LOG_EXCERPT_CHARACTERS) {
        return false;
    }
    for (const char character : text) {
        // A backslash would be doubled, so text that holds one is not shown as it is.
        if (!isPrintable(static_cast<unsigned char>(character)) || character == '\\') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string logExcerpt(const std::string& text) {
    std::string excerpt;
    for (std::size_t i = 0; i < text.size() && i < LOG_EXCERPT_CHARACTERS; i++) {
        const auto character = static_cast<unsigned char>(text[i]);
        if (character == '\\') {
            excerpt += "\\\\";
        } else if (isPrintable(character)) {
            excerpt += static_cast<char>(character);
        } else {
            // Five bytes hold a backslash, an x, two hex digits and the terminator; for example a
            // newline byte becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", character);
            excerpt += escaped;
        }
    }
    if (text.size() > LOG_EXCERPT_CHARACTERS) {
        excerpt += "...";
    }
    return excerpt;
}

std::string logLengthNote(const std::string& text) { return logLengthNote(text, text.size()); }

std::string logLengthNote(const std::string& text, std::size_t length) {
    // A length that differs from the text means the caller kept only part of it, so the note is
    // added even when the part itself prints unchanged.
    if (length == text.size() && showsAsItIs(text)) {
        return "";
    }
    return " (" + std::to_string(length) + " characters)";
}

} // namespace gv
