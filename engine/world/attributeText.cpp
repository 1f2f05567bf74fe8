/*
 * Helpers for writing and reading back attribute strings: choosing which attributes to write, the
 * "key:value," item format, integer parsing that cannot overflow, and one reader per value type
 * that converts the last matched value and logs it.
 */
#include "engine/world/attributeText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/LogManager.h"
#include "engine/core/utility.h"

namespace gv {

bool isSelected(const std::string& selection, const std::string& keyword, bool modified) {
    // Checked before the empty case, so "ALL" also writes attributes that are not modified.
    if (selection == ALL_ATTRIBUTES) {
        return true;
    }
    if (selection.empty()) {
        return modified;
    }
    return selection.find(keyword) != std::string::npos;
}

std::string attributeItem(const std::string& key, const std::string& value) {
    return key + ":" + value + ",";
}

int clampToInt(long long value) {
    // Clamps while still in long long and only then narrows: 3000000000 gives 2147483647, not a
    // wrapped value.
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

int toInteger(const std::string& text) { return clampToInt(std::strtoll(text.c_str(), nullptr, 10)); }

float toNumber(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

namespace {

void convert(const std::string& text, int& value) { value = toInteger(text); }
void convert(const std::string& text, float& value) { value = toNumber(text); }
// Only an exact match counts: "True" or "1" store false.
void convert(const std::string& text, bool& value) { value = text == "true"; }
void convert(const std::string& text, std::string& value) { value = text; }

// What a log line shows of a value read: the number, or the text for flags and texts.
int shown(const std::string&, int value) { return value; }
double shown(const std::string&, float value) { return value; }
const char* shown(const std::string& text, bool) { return text.c_str(); }
const char* shown(const std::string& text, const std::string&) { return text.c_str(); }

template <typename Value>
bool readValue(const std::string& key, int level, const char* format, Value& value) {
    const std::string text = match("", key);
    // An absent or empty value returns before convert(), so `value` stays as it was.
    if (text.empty()) {
        return false;
    }
    convert(text, value);
    // A flag logs its text, so "yes" is logged as read even though false is stored.
    LogManager::getInstance().writeLog(level, format, shown(text, value));
    return true;
}

} // namespace

bool readAttribute(const std::string& key, int level, const char* format, int& value) {
    return readValue(key, level, format, value);
}

bool readAttribute(const std::string& key, int level, const char* format, float& value) {
    return readValue(key, level, format, value);
}

bool readAttribute(const std::string& key, int level, const char* format, bool& value) {
    return readValue(key, level, format, value);
}

bool readAttribute(const std::string& key, int level, const char* format, std::string& value) {
    return readValue(key, level, format, value);
}

} // namespace gv
