#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace gv {

// An attribute string "key:value,key:value," read once, then asked for values by key.
// White space (C isspace) is not significant anywhere, values included; the text ends at its first
// NUL byte. Pairs are split at commas, empty ones skipped. A pair's key is the text before its first
// colon and its value the text after it up to the next colon (the rest of the pair is lost); leading
// colons are skipped, and a pair without a colon has an empty value. A pair of nothing but colons
// ends the reading: it and every later pair are ignored. Keys are compared exactly, and the first
// pair with a key wins.
class AttributeText {
public:
    using Pair = std::pair<std::string, std::string>;

    // No pairs.
    AttributeText() = default;
    explicit AttributeText(const std::string& text);

    // The value of the first pair with `key`; "" when there is none or its value is empty.
    std::string value(const std::string& key) const;
    // Every pair read, in the order of the text, repeated keys included.
    const std::vector<Pair>& pairs() const { return pairs_; }
    std::size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }

private:
    std::vector<Pair> pairs_;
};

} // namespace gv
