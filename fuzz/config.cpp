// The configuration, read from a file and given as text.
#include <cstdint>
#include <cstdlib>

#include "engine/core/Config.h"
#include "fuzz/fuzzSupport.h"

// The settings dump; fuzz_attribute_string covers the parser.
constexpr int SETTINGS_LOG_LEVEL = 1;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gvfuzz::startQuietLog(SETTINGS_LOG_LEVEL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gv::Config& config = gv::Config::getInstance();
    const std::string bytes = gvfuzz::text(data, size);
    setenv("GRAVLEN_CONFIG", gvfuzz::writeScratchFile("gv-config.txt", bytes).c_str(), 1);
    config.resetToDefaults();
    config.refusal();
    config.loadConfig("");
    config.writeToLog();
    config.resetToDefaults();
    config.loadConfig(bytes);
    config.writeToLog();
    config.resetToDefaults();
    return 0;
}
