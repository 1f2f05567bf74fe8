#include "engine/world/attributeText.h"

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

int toInteger(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float toNumber(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

} // namespace gv
