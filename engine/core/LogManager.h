#pragma once

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>

#include "engine/core/Manager.h"
#include "engine/platform/printfFormat.h"

namespace gv {

// The engine's single log file. Every line carries the local time and the frame number.
// Before start-up and after shut-down, lines go to standard error. While started, SFML's own
// error messages are written as log lines too. When the file reaches the configured cap
// (logfile_max_kb), it is renamed to "<name>.1", replacing the older one, and the log goes on
// in a fresh file, so a long run keeps at most twice the cap on disk; lines are never cut.
class LogManager : public Manager {
public:
    static LogManager& getInstance();
    ~LogManager() override;

    // Opens the file named by GRAVLEN_LOG, or by the configuration, truncating it. When it cannot
    // be opened, reports why as the start-up failure and returns -1.
    int startUp() override;
    void shutDown() override;

    void setFlush(bool flush = true);
    void setLogLevel(int level) { logLevel_ = level; }
    int getLogLevel() const { return logLevel_; }
    void setTimePrefix(bool on) { timePrefix_ = on; }
    void setStepPrefix(bool on) { stepPrefix_ = on; }

    // Writes one line unconditionally. Returns the length of the message, or -1 on a write error.
    int writeLog(const char* format, ...) const GV_PRINTF_FORMAT(2, 3);
    // Writes one line only when `level` does not exceed the log level; else returns 0.
    int writeLog(int level, const char* format, ...) const GV_PRINTF_FORMAT(3, 4);

    // Also hands the message of every line written (without prefixes) to `listener`, until it is
    // replaced; an empty function stops it. The listener must not write to the log.
    void setListener(std::function<void(const std::string&)> listener);
    // The listener in place, so that a temporary one can pass lines on to it and put it back.
    const std::function<void(const std::string&)>& getListener() const { return listener_; }

private:
    LogManager();

    int writeLine(const char* format, va_list args) const;
    void tellListener(const char* format, va_list args) const;
    // Moves a full file aside and opens a fresh one; the writers see nothing of it.
    void rotateIfFull() const;
    void closeFile() const;

    bool flush_ = false;
    int logLevel_ = 0;
    bool timePrefix_ = true;
    bool stepPrefix_ = true;
    mutable std::FILE* file_ = nullptr;
    std::string fileName_;
    long maxBytes_ = 0;
    mutable long bytesInFile_ = 0;
    std::function<void(const std::string&)> listener_;
    std::unique_ptr<std::streambuf> sfmlErrors_;
    std::streambuf* sfmlErrorsBefore_ = nullptr;
};

// The local time as "hh:mm:ss" in a static buffer, or "(time error)".
const char* getTimeString();

} // namespace gv
