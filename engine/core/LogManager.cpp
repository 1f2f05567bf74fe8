#include "engine/core/LogManager.h"

#include <cstdarg>
#include <cstdlib>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/platform/wallClock.h"

namespace gv {

LogManager::LogManager() { setType("LogManager"); }

LogManager::~LogManager() {
    if (file_) {
        std::fclose(file_);
    }
}

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

namespace {

std::string logFileName() {
    const char* fromEnvironment = std::getenv("GRAVLEN_LOG");
    return fromEnvironment ? fromEnvironment : Config::getInstance().getLogfile();
}

} // namespace

int LogManager::startUp() {
    if (isStarted()) {
        writeLog("LogManager::startup(): Warning! LogManager already started.");
        return -1;
    }
    const std::string name = logFileName();
    std::FILE* file = std::fopen(name.c_str(), "w");
    if (!file) {
        writeLog("LogManager::startup(): Warning! Unable to open file '%s'.", name.c_str());
        return -1;
    }
    file_ = file;
    Manager::startUp();
    writeLog(5, "LogManager::startUp(): successfully started.");
    return 0;
}

void LogManager::shutDown() {
    Manager::shutDown();
    writeLog(5, "LogManager::shutDown(): successfully stopped.");
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void LogManager::setFlush(bool flush) { flush_ = flush; }

int LogManager::writeLog(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    const int written = writeLine(format, args);
    va_end(args);
    return written;
}

int LogManager::writeLog(int level, const char* format, ...) const {
    if (level > logLevel_) {
        return 0;
    }
    va_list args;
    va_start(args, format);
    const int written = writeLine(format, args);
    va_end(args);
    return written;
}

int LogManager::writeLine(const char* format, va_list args) const {
    std::FILE* out = file_ ? file_ : stderr;
    bool failed = false;
    if (timePrefix_) {
        failed |= std::fprintf(out, "%s ", getTimeString()) < 0;
    }
    if (stepPrefix_) {
        failed |= std::fprintf(out, "%4d ", GameManager::getInstance().getStepCount()) < 0;
    }
    const int written = std::vfprintf(out, format, args);
    failed |= written < 0;
    failed |= std::fputs("\n", out) < 0;
    if (flush_) {
        std::fflush(out);
    }
    return failed ? -1 : written;
}

const char* getTimeString() {
    static char buffer[32];
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (!localTimeOfDay(hours, minutes, seconds)) {
        return "(time error)";
    }
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, seconds);
    return buffer;
}

} // namespace gv
