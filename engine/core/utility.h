#pragma once

#include <string>

namespace gv {

class Path;

// Reads one key of an attribute string "key:value,key:value,". White space is ignored, the
// first pair with the key wins and a second colon ends a value. The parse is cached: an empty
// `attributes` looks `key` up in the pairs of the last non-empty call.
std::string match(std::string attributes, std::string key);

// `text` without its white space (C isspace).
std::string withoutSpace(const std::string& text);

// As a default output stream writes it: six significant digits, general notation.
std::string toString(float value);
std::string toString(bool value);
// Every node from the first, each written as "x y|"; empty for a finished path.
std::string toString(Path path);

} // namespace gv
