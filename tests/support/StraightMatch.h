#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/utility.h"

namespace gvtest {

// The attribute reader as first written, kept to check the engine's against: the text copied into
// a C string and cut with two reentrant tokenisers, at commas and then at colons, on every call.
inline std::vector<std::pair<std::string, std::string>> straightPairs(const std::string& attributes) {
    std::vector<std::pair<std::string, std::string>> pairs;
    char* copy = strdup(gv::withoutSpace(attributes).c_str());
    char* pairsState = nullptr;
    for (char* pair = strtok_r(copy, ",", &pairsState); pair; pair = strtok_r(nullptr, ",", &pairsState)) {
        char* partsState = nullptr;
        const char* key = strtok_r(pair, ":", &partsState);
        if (!key) {
            break;
        }
        const char* value = strtok_r(nullptr, ":", &partsState);
        pairs.emplace_back(key, value ? value : "");
    }
    std::free(copy);
    return pairs;
}

// The first value of `key` in `attributes`, as straightPairs reads them.
inline std::string straightMatch(const std::string& attributes, const std::string& key) {
    for (const auto& pair : straightPairs(attributes)) {
        if (pair.first == key) {
            return pair.second;
        }
    }
    return "";
}

} // namespace gvtest
