/*
 * Writes the text as given, adding no newline, to the stream its kind picks.
 */
#include "engine/platform/userMessage.h"

#include <cstdio>

namespace gv {

void tellUser(const std::string& text, UserMessage kind) {
    std::fputs(text.c_str(), kind == UserMessage::ANSWER ? stdout : stderr);
}

} // namespace gv
