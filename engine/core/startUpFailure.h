#pragma once

#include <string>

namespace gv {

// Records why start-up failed, as one line a user can act on (what failed and how to fix it), and
// writes it to the log. The first line since the last clear is kept: it names the cause, while
// later lines report the consequences.
void reportStartUpFailure(const std::string& line);

// The line kept by reportStartUpFailure, or "" when start-up has not failed.
std::string startUpFailure();

// Forgets the kept line; start-up calls it before it begins.
void clearStartUpFailure();

// The line that refuses a setting no manager can work with, in the one shape every manager uses:
// "<origin>: Error! <key> is <value>; it must be from <min> to <max>."
std::string settingRangeFailure(const std::string& origin, const std::string& key, const std::string& value,
                                const std::string& min, const std::string& max);

// The line that refuses a window's character count along one side for the pixels it has, each
// within its own range but not together: it names both settings and how they relate.
// `charsShown` and `pixelsShown` are the values as the user should see them.
std::string windowSizeFailure(const std::string& origin, const std::string& charsKey, const std::string& charsShown,
                              const std::string& pixelsKey, const std::string& pixelsShown, int chars, int pixels,
                              int maxPixels);

} // namespace gv
