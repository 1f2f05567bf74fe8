#include "engine/core/AttributeText.h"

#include <algorithm>
#include <cstring>

#include "engine/core/utility.h"

namespace gv {

namespace {

constexpr char PAIR_END = ',';
constexpr char VALUE_START = ':';

// The pieces of `text` between `separator`s, empty ones left out.
std::vector<std::string> pieces(const std::string& text, char separator, std::size_t most) {
    std::vector<std::string> found;
    std::size_t begin = 0;
    while (found.size() < most && begin < text.size()) {
        const std::size_t end = std::min(text.find(separator, begin), text.size());
        if (end > begin) {
            found.push_back(text.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return found;
}

} // namespace

AttributeText::AttributeText(const std::string& text) {
    // Readers of C strings stopped at a NUL; a text that holds one keeps reading as it always did.
    const std::string readable = withoutSpace(text.substr(0, std::strlen(text.c_str())));
    for (const std::string& pair : pieces(readable, PAIR_END, readable.size())) {
        // Only the key and the value count; a third piece would be lost anyway.
        std::vector<std::string> parts = pieces(pair, VALUE_START, 2);
        if (parts.empty()) {
            break;
        }
        parts.resize(2);
        pairs_.emplace_back(std::move(parts[0]), std::move(parts[1]));
    }
}

std::string AttributeText::value(const std::string& key) const {
    const auto found =
        std::find_if(pairs_.begin(), pairs_.end(), [&key](const Pair& pair) { return pair.first == key; });
    return found == pairs_.end() ? std::string() : found->second;
}

} // namespace gv
