#pragma once

#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "tests/support/TempFile.h"

namespace gvtest {

// Starts the log manager on a temporary file without the time and step prefixes, so that tests
// can compare whole lines; stops it and restores the prefixes at the end.
class LogCapture {
public:
    LogCapture() : env_("GRAVLEN_LOG", file_.path()) {
        gv::LogManager& log = gv::LogManager::getInstance();
        log.setTimePrefix(false);
        log.setStepPrefix(false);
        log.setFlush(true);
        log.startUp();
    }
    ~LogCapture() {
        gv::LogManager& log = gv::LogManager::getInstance();
        if (log.isStarted()) {
            log.shutDown();
        }
        log.setTimePrefix(true);
        log.setStepPrefix(true);
        log.setFlush(false);
        log.setLogLevel(0);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const { return linesOf(file_.read()); }
    std::string text() const { return file_.read(); }
    bool contains(const std::string& line) const {
        for (const std::string& l : lines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

private:
    TempFile file_;
    ScopedEnv env_;
};

} // namespace gvtest
