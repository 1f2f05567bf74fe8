#include "engine/world/attributeText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace gv {

bool isSelected(const std::string& selection, const std::string& keyword, bool modified) {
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
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

int toInteger(const std::string& text) { return clampToInt(std::strtoll(text.c_str(), nullptr, 10)); }

float toNumber(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

} // namespace gv
