#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "tests/support/TempFile.h"

namespace gvtest {

// Starts the log manager on a temporary file without the time and step prefixes, so that tests
// can compare whole lines, then sets the log level to `level`; stops the log manager and restores
// the prefixes and level 0 at the end.
class LogCapture {
public:
    explicit LogCapture(int level = 0) : env_("GRAVLEN_LOG", file_.path()) {
        gv::LogManager& log = gv::LogManager::getInstance();
        log.setTimePrefix(false);
        log.setStepPrefix(false);
        log.setFlush(true);
        log.startUp();
        log.setLogLevel(level);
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
    // Sets where linesSinceMark() starts: after the lines written so far.
    void mark() { marked_ = lines().size(); }
    std::vector<std::string> linesSinceMark() const {
        const std::vector<std::string> all = lines();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(marked_, all.size())), all.end());
    }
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
    std::size_t marked_ = 0;
};

} // namespace gvtest
