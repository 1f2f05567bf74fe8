#include "engine/resources/SpriteFileReader.h"

#include <cstdlib>

#include "engine/core/LogManager.h"

namespace gv {

namespace {

const char* const FRAME_END = "end";

// The text after the key and its one separator character; "" for a line holding the key alone.
std::string valueAfter(const std::string& line, const std::string& key) {
    const std::size_t start = key.size() + 1;
    return line.size() > start ? line.substr(start) : "";
}

int toInt(const std::string& text) { return std::atoi(text.c_str()); }

std::string toText(const std::string& text) { return text; }

} // namespace

SpriteFileReader::SpriteFileReader(std::istream& stream) : stream_(stream) {}

std::string SpriteFileReader::getLine() {
    std::string line;
    std::getline(stream_, line);
    if (!stream_.good()) {
        LogManager::getInstance().writeLog("getLine(): Error! Unexpected end of file.");
        return "";
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

SpriteLines SpriteFileReader::readData(const std::string& name) {
    const LogManager& log = LogManager::getInstance();
    const std::string opening = "<" + name + ">";
    const std::string closing = "</" + name + ">";
    const std::string first = getLine();
    lineNumber_++;
    if (first != opening) {
        log.writeLog("readData(): Error line %d! Expected '%s', have '%s'.", lineNumber_, opening.c_str(),
                     first.c_str());
        return {};
    }
    SpriteLines lines;
    for (std::string line = getLine(); line != closing; line = getLine()) {
        if (line.empty()) {
            log.writeLog("readData(): Error! Never encountered '%s'.", closing.c_str());
            return {};
        }
        lines.push_back(line);
    }
    lineNumber_++;
    return lines;
}

template <typename Value>
Value SpriteFileReader::takeValue(SpriteLines& lines, const std::string& key, Value none,
                                  Value (*convert)(const std::string&), const char* warning) {
    Value value = none;
    for (auto line = lines.begin(); line != lines.end();) {
        if (line->compare(0, key.size(), key) != 0) {
            ++line;
            continue;
        }
        if (value != none) {
            LogManager::getInstance().writeLog(1, warning, line->c_str());
        }
        value = convert(valueAfter(*line, key));
        line = lines.erase(line);
        lineNumber_++;
    }
    return value;
}

int SpriteFileReader::matchLineInt(SpriteLines& lines, const std::string& key) {
    return takeValue(lines, key, -1, toInt, "matchLineInt(): Warning! '%s' matches multiple lines.");
}

std::string SpriteFileReader::matchLineStr(SpriteLines& lines, const std::string& key) {
    return takeValue(lines, key, std::string(), toText,
                     "matchLineStr(): Warning! '%s' matches multiple lines.");
}

Frame SpriteFileReader::readFrame(SpriteLines& lines, int width, int height) {
    const LogManager& log = LogManager::getInstance();
    if (lines.empty()) {
        log.writeLog("\tError! Line %d: No more frame data.", lineNumber_ + 1);
        return Frame();
    }
    std::string text;
    for (int row = 0; row < height; row++) {
        if (lines.empty()) {
            reportBodyEnd("frame line", row, height);
            return Frame();
        }
        const std::string line = lines.front();
        lineNumber_++;
        if (line.size() != static_cast<std::size_t>(width)) {
            log.writeLog("\tError! Line %d: Line length is %d (frame width is %d).", lineNumber_,
                         static_cast<int>(line.size()), width);
            reportLine(line);
            return Frame();
        }
        text += line;
        lines.pop_front();
    }
    if (lines.empty()) {
        reportBodyEnd("'end'", height, height);
        return Frame();
    }
    const std::string end = lines.front();
    lineNumber_++;
    if (end != FRAME_END) {
        log.writeLog("\tError! Line %d: Expected '%s'.", lineNumber_, FRAME_END);
        reportLine(end);
        return Frame();
    }
    lines.pop_front();
    return Frame(width, height, text);
}

void SpriteFileReader::reportBodyEnd(const char* missing, int row, int height) const {
    LogManager::getInstance().writeLog(
        "\tError! Line %d: Expected %s, but the body ends (frame has %d of %d lines).", lineNumber_ + 1,
        missing, row, height);
}

void SpriteFileReader::reportLine(const std::string& line) const {
    LogManager::getInstance().writeLog("\tLine %d: '%s'", lineNumber_, line.c_str());
}

} // namespace gv
