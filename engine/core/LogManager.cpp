/*
 * The engine's log writer, kept as one instance created on first use. startUp opens the file named
 * by the environment or the configuration and points SFML's error stream at a buffer that gathers
 * characters into lines and sends each line back through writeLog. Both writeLog overloads go
 * through writeLine, which hands the bare message to the listener, then writes the time and step
 * prefixes, the message and a newline to the file, or to stderr while no file is open. writeLine
 * also counts the bytes written to the file and rotates it once the cap is reached. shutDown
 * flushes and restores SFML's previous buffer before closing the file.
 */
#include "engine/core/LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <SFML/System/Err.hpp>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/platform/paths.h"
#include "engine/platform/wallClock.h"

namespace gv {

namespace {

constexpr long BYTES_PER_KB = 1024;

// Turns what SFML writes to its error stream (a font or a sound that does not load) into log
// lines, so that nothing of it is lost in a terminal or litters one.
class SfmlErrorLines : public std::streambuf {
protected:
    // No put area is ever set, so every character SFML writes arrives here one at a time; an
    // end-of-file value adds nothing and is answered with a non-eof value, which reports success.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        if (traits_type::to_char_type(c) == '\n') {
            sync();
        } else {
            line_ += traits_type::to_char_type(c);
        }
        return c;
    }

    // Runs on each newline and on the pubsync at shut-down, so a last line without a newline is
    // still logged; an empty line logs nothing.
    int sync() override {
        if (!line_.empty()) {
            LogManager::getInstance().writeLog("SFML: %s", line_.c_str());
            line_.clear();
        }
        return 0;
    }

private:
    std::string line_;
};

} // namespace

LogManager::LogManager() { setType("LogManager"); }

LogManager::~LogManager() { closeFile(); }

// It is const, with file_ mutable, because rotateIfFull runs inside the const writers; nulling
// file_ makes a second call, such as the destructor after shutDown, do nothing.
void LogManager::closeFile() const {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

namespace {

std::string logFileName() {
    // The variable, when set, is used exactly as given; only the configured name goes through
    // statePath, which may move a relative name into the user's state folder.
    const char* fromEnvironment = std::getenv("GRAVLEN_LOG");
    return fromEnvironment ? fromEnvironment : statePath(Config::getInstance().getLogfile());
}

} // namespace

int LogManager::startUp() {
    if (alreadyStarted("LogManager::startup(): Warning! LogManager already started.")) {
        return -1;
    }
    const std::string name = logFileName();
    // "w" truncates, so each run starts an empty log; errno is read at once below, before another
    // call can change it.
    std::FILE* file = std::fopen(name.c_str(), "w");
    if (!file) {
        reportStartUpFailure("LogManager::startup(): Warning! Unable to open file '" + name + "'. " +
                             std::strerror(errno) +
                             ": set GRAVLEN_LOG, or the logfile setting, to a file in a writable folder.");
        return -1;
    }
    file_ = file;
    fileName_ = name;
    bytesInFile_ = 0;
    // Only a real file is moved aside: never /dev/null or a FIFO someone reads the log from.
    maxBytes_ = isRegularFile(name) ? Config::getInstance().getLogfileMaxKb() * BYTES_PER_KB : 0;
    sfmlErrors_ = std::make_unique<SfmlErrorLines>();
    // The buffer SFML used before is kept so that shutDown can put it back.
    sfmlErrorsBefore_ = sf::err().rdbuf(sfmlErrors_.get());
    // The base is started last, after the file is open, so its start-up warning and the message
    // below go into the file.
    Manager::startUp();
    writeLog(5, "LogManager::startUp(): successfully started.");
    return 0;
}

void LogManager::shutDown() {
    Manager::shutDown();
    // Written before the file is closed, so the stop message lands in the file rather than on
    // stderr.
    writeLog(5, "LogManager::shutDown(): successfully stopped.");
    if (sfmlErrors_) {
        // Flushing first logs any partial SFML line. Restoring the old buffer before reset means
        // sf::err() never points at a destroyed buffer.
        sfmlErrors_->pubsync();
        sf::err().rdbuf(sfmlErrorsBefore_);
        sfmlErrors_.reset();
    }
    closeFile();
}

void LogManager::setListener(std::function<void(const std::string&)> listener) {
    listener_ = std::move(listener);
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
    // The line is written only when level is at most logLevel_: with the default level 0, a
    // level-5 line is dropped.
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
    if (listener_) {
        // The listener's formatting uses up a va_list, so it gets a copy and args stays fresh for
        // vfprintf below.
        va_list copy;
        va_copy(copy, args);
        tellListener(format, copy);
        va_end(copy);
    }
    std::FILE* out = file_ ? file_ : stderr;
    long bytes = 0;
    bool failed = false;
    // Counts what went out and whether any piece failed.
    auto add = [&bytes, &failed](int result) {
        failed |= result < 0;
        bytes += result > 0 ? result : 0;
    };
    if (timePrefix_) {
        add(std::fprintf(out, "%s ", getTimeString()));
    }
    if (stepPrefix_) {
        add(std::fprintf(out, "%4d ", GameManager::getInstance().getStepCount()));
    }
    const int written = std::vfprintf(out, format, args);
    add(written);
    // fputs reports only success or failure, so a success is counted as the one byte of the
    // newline.
    add(std::fputs("\n", out) < 0 ? -1 : 1);
    if (flush_) {
        std::fflush(out);
    }
    // Only bytes that went to the file count toward the cap. The check comes after the whole line
    // is written, so a line is never split and a file may pass the cap by its last line.
    if (out == file_) {
        bytesInFile_ += bytes;
        rotateIfFull();
    }
    // The return value is the message length without prefixes.
    return failed ? -1 : written;
}

void LogManager::tellListener(const char* format, va_list args) const {
    va_list sizing;
    va_copy(sizing, args);
    // The first pass, with no buffer, only measures. A format error gives a negative length, and
    // the listener then receives an empty string.
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        // The size + 1 lets vsnprintf put its terminator in the slot the string keeps after its
        // last character.
        std::vsnprintf(&message[0], message.size() + 1, format, args);
    }
    listener_(message);
}

void LogManager::rotateIfFull() const {
    if (maxBytes_ <= 0 || bytesInFile_ < maxBytes_) {
        return;
    }
    closeFile();
    const std::string previous = fileName_ + ".1";
    std::rename(fileName_.c_str(), previous.c_str());
    file_ = std::fopen(fileName_.c_str(), "w");
    // The counter is reset before the notice is written, so the nested writeLog's own rotateIfFull
    // returns at once. If the reopen fails, file_ is null and the notice goes to stderr, which is
    // never counted.
    bytesInFile_ = 0;
    if (!file_) {
        writeLog("LogManager::writeLog(): Warning! Unable to open file '%s' again; the log goes on here.",
                 fileName_.c_str());
        return;
    }
    writeLog("LogManager::writeLog(): The log continues from '%s'.", previous.c_str());
}

const char* getTimeString() {
    // Each call overwrites the text the previous call returned; for example 9:05:03 becomes
    // "09:05:03".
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
