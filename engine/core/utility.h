#pragma once

#include <string>

namespace gv {

class Path;

// Reads one key of an attribute string "key:value,key:value," as AttributeText reads it. The parse
// is kept: an empty `attributes` looks `key` up in the pairs of the last non-empty call, so that a
// reader of many keys parses its text once. Code that holds its own AttributeText needs neither.
std::string match(std::string attributes, std::string key);

// `text` without its white space (C isspace).
std::string withoutSpace(const std::string& text);

// As a default output stream writes it: six significant digits, general notation.
std::string toString(float value);
std::string toString(bool value);
// Every node from the first, each written as "x y|"; empty for a finished path.
std::string toString(Path path);

} // namespace gv
