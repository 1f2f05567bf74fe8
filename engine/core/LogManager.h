#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Manager.h"

namespace gv {

#define GV_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))

// The engine's single log file. Every line carries the local time and the frame number.
// Before start-up and after shut-down, lines go to standard error.
class LogManager : public Manager {
public:
    static LogManager& getInstance();
    ~LogManager() override;

    // Opens the file named by GRAVLEN_LOG, or by the configuration, truncating it.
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

private:
    LogManager();

    int writeLine(const char* format, va_list args) const;

    bool flush_ = false;
    int logLevel_ = 0;
    bool timePrefix_ = true;
    bool stepPrefix_ = true;
    std::FILE* file_ = nullptr;
};

// The local time as "hh:mm:ss" in a static buffer, or "(time error)".
const char* getTimeString();

} // namespace gv
