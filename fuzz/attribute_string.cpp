// The attribute-string parser: parse once, then look keys up in the cached parse.
#include <cstdint>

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
    const std::string value = gv::match(text, key);
    // An empty lookup must answer from the parse just made.
    if (!text.empty() && gv::match("", key) != value) {
        __builtin_trap();
    }
    gv::match("", "id");
    gv::match("", "");
    gv::toString(static_cast<float>(value.size()));
    return 0;
}
