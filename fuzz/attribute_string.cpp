// The attribute-string reader: a parse, its lookups, and match() answering from the parse it kept.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/AttributeText.h"
#include "engine/core/utility.h"
#include "fuzz/fuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gvfuzz::startQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = gvfuzz::text(data, size);
    // The key is the text before the first colon, so that the fuzzer can find hits.
    const std::string key = gv::withoutSpace(text.substr(0, text.find(':')));
    const gv::AttributeText parsed(text);
    const std::string value = gv::match(text, key);
    // match() reads as the value type does, and an empty lookup answers from the parse just made.
    if (!text.empty() && (value != parsed.value(key) || gv::match("", key) != value)) {
        __builtin_trap();
    }
    // A key given twice answers with its first value.
    std::map<std::string, std::string> firstValues;
    for (const gv::AttributeText::Pair& pair : parsed.pairs()) {
        firstValues.insert(pair);
        if (pair.first.empty() || parsed.value(pair.first) != firstValues[pair.first]) {
            __builtin_trap();
        }
    }
    gv::match("", "id");
    gv::match("", "");
    gv::toString(static_cast<float>(value.size()));
    return 0;
}
