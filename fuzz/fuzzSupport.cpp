#include "fuzz/fuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "engine/core/LogManager.h"

namespace gvfuzz {

namespace {

// Every message the engine has, formatted and thrown away.
constexpr int FULL_LOG_LEVEL = 30;

} // namespace

void startQuietLog() {
    setenv("GRAVLEN_LOG", "/dev/null", 1);
    gv::LogManager& log = gv::LogManager::getInstance();
    if (!log.isStarted()) {
        log.startUp();
    }
    log.setLogLevel(FULL_LOG_LEVEL);
}

std::string writeScratchFile(const std::string& name, const std::string& bytes) {
    const std::string path = "/tmp/gravlen-fuzz-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

} // namespace gvfuzz
