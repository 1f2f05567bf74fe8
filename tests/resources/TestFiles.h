#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogManager.h"

namespace gvtest {

// A file in the test's temporary folder with a unique name, removed when the object dies.
class TempFile {
public:
    explicit TempFile(const std::string& contents = "", const std::string& suffix = ".txt") {
        std::string pattern = testing::TempDir() + "gv-resources-XXXXXX" + suffix;
        const int fd = mkstemps(&pattern[0], static_cast<int>(suffix.size()));
        EXPECT_GE(fd, 0) << "cannot create " << pattern;
        if (fd >= 0) {
            close(fd);
        }
        path_ = pattern;
        std::ofstream(path_, std::ios::binary) << contents;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Points the log at a file of its own, without time or frame prefixes, so that tests can read
// back exact lines. Restores the log manager's settings when it dies.
class LogCapture {
public:
    LogCapture() {
        const char* previous = std::getenv("GRAVLEN_LOG");
        hadPrevious_ = previous != nullptr;
        previous_ = previous ? previous : "";
        setenv("GRAVLEN_LOG", file_.path().c_str(), 1);
        gv::LogManager& log = gv::LogManager::getInstance();
        EXPECT_EQ(log.startUp(), 0);
        log.setTimePrefix(false);
        log.setStepPrefix(false);
        log.setFlush(true);
    }
    ~LogCapture() {
        gv::LogManager& log = gv::LogManager::getInstance();
        log.shutDown();
        log.setTimePrefix(true);
        log.setStepPrefix(true);
        log.setFlush(false);
        log.setLogLevel(0);
        if (hadPrevious_) {
            setenv("GRAVLEN_LOG", previous_.c_str(), 1);
        } else {
            unsetenv("GRAVLEN_LOG");
        }
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Forgets the lines written so far: lines() starts after them.
    void mark() { skip_ = readAll().size(); }
    // The lines written since the last mark().
    std::vector<std::string> lines() const {
        std::vector<std::string> all = readAll();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(skip_, all.size())),
                                        all.end());
    }

private:
    std::vector<std::string> readAll() const {
        std::ifstream in(file_.path());
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }

    TempFile file_{"", ".log"};
    bool hadPrevious_ = false;
    std::string previous_;
    std::size_t skip_ = 0;
};

} // namespace gvtest
