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

} // namespace gv
