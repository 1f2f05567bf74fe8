#pragma once

#include <cstddef>
#include <string>

namespace gv {

// Text from a file or a peer is quoted in the log only as a short excerpt, so that a huge or
// binary line cannot flood the log or garble it.
constexpr std::size_t LOG_EXCERPT_CHARACTERS = 40;

// `text` as it can stand in a log line: at most LOG_EXCERPT_CHARACTERS of it, bytes that are
// not printable written as `\xNN` (and the backslash doubled), and "..." where it was cut.
std::string logExcerpt(const std::string& text);

// " (N characters)" with the length of `text` (or `length`, when only part of the text was kept),
// when logExcerpt() does not show the text as it is; "" otherwise.
std::string logLengthNote(const std::string& text);
std::string logLengthNote(const std::string& text, std::size_t length);

} // namespace gv
