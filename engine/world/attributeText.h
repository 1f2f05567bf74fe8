#pragma once

#include <string>

namespace gv {

// The selection that writes every attribute, changed or not.
const std::string ALL_ATTRIBUTES = "ALL";

// Whether an attribute with serialisation `keyword` (its trailing comma included) is written for
// `selection`: "ALL" writes everything, an empty selection what is `modified`, and any other
// selection the attributes whose keyword it contains anywhere.
bool isSelected(const std::string& selection, const std::string& keyword, bool modified);

// One item of an attribute string: "key:value,".
std::string attributeItem(const std::string& key, const std::string& value);

// `value` held to the range of int.
int clampToInt(long long value);

// The integer at the start of `text` as the C library reads it (0 without digits), held to the
// range of int instead of overflowing.
int toInteger(const std::string& text);
// The number at the start of `text` as the C library reads it (0 without one).
float toNumber(const std::string& text);

// Readers of one value of the attribute string parsed last by match(), shared by every class that
// reads its attributes back. Each gives false when `key` is absent or its value empty; otherwise it
// stores the value (integers and numbers as toInteger and toNumber read them, a flag true for
// exactly "true") and writes `format` to the log at `level`, showing the number read, or the text
// itself for flags and texts.
bool readAttribute(const std::string& key, int level, const char* format, int& value);
bool readAttribute(const std::string& key, int level, const char* format, float& value);
bool readAttribute(const std::string& key, int level, const char* format, bool& value);
bool readAttribute(const std::string& key, int level, const char* format, std::string& value);

} // namespace gv
