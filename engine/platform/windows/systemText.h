#pragma once

#include <string>

namespace gv {

// Conversions between the engine's UTF-8 strings and the UTF-16 the Windows API takes, and the
// system's own words for its error codes: what every Windows platform file needs.
std::wstring toWide(const std::string& text);
std::string toUtf8(const std::wstring& text);
// The system's message for error code `error` on one line, without its closing full stop.
std::string systemErrorText(unsigned long error);

} // namespace gv
