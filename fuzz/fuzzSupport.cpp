#include "fuzz/fuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "engine/core/LogManager.h"

namespace gvfuzz {

void startQuietLog(int level) {
    setenv("GRAVLEN_LOG", "/dev/null", 1);
    gv::LogManager& log = gv::LogManager::getInstance();
    if (!log.isStarted()) {
        log.startUp();
    }
    log.setLogLevel(level);
    // The prefixes do not depend on the input and would only slow every line down.
    log.setTimePrefix(false);
    log.setStepPrefix(false);
}

std::string writeScratchFile(const std::string& name, const std::string& bytes) {
    const std::string path = "/tmp/gravlen-fuzz-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

} // namespace gvfuzz
