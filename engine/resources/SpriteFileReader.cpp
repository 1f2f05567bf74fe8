#include "engine/resources/SpriteFileReader.h"

#include <cstdlib>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/core/logExcerpt.h"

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

const LogManager& log() { return LogManager::getInstance(); }

} // namespace

SpriteFileReader::SpriteFileReader(std::istream& stream) : stream_(stream) {}

std::string SpriteFileReader::getLine() {
    std::string line;
    // One more than the limit, so that a carriage return may end the longest line.
    const std::size_t kept = MAX_SPRITE_LINE_LENGTH + 1;
    std::streambuf& input = *stream_.rdbuf();
    int character = input.sbumpc();
    for (; character != std::char_traits<char>::eof() && character != '\n'; character = input.sbumpc()) {
        if (line.size() == kept) {
            rejectLongLine(line + static_cast<char>(character));
            return "";
        }
        line += static_cast<char>(character);
    }
    linesRead_++;
    if (character != '\n') {
        stream_.setstate(std::ios::eofbit);
        log().writeLog("getLine(): Error! Unexpected end of file.");
        return "";
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.size() > static_cast<std::size_t>(MAX_SPRITE_LINE_LENGTH)) {
        rejectLongLine(line);
        return "";
    }
    return line;
}

void SpriteFileReader::rejectLongLine(const std::string& start) {
    std::size_t length = start.size();
    if (start.size() > static_cast<std::size_t>(MAX_SPRITE_LINE_LENGTH) + 1) {
        std::streambuf& input = *stream_.rdbuf();
        for (int character = input.sbumpc(); character != std::char_traits<char>::eof() && character != '\n';
             character = input.sbumpc()) {
            length++;
        }
        linesRead_++;
    }
    log().writeLog("getLine(): Error! Line %d is longer than %d characters: '%s'%s.", linesRead_,
                   MAX_SPRITE_LINE_LENGTH, logExcerpt(start).c_str(), logLengthNote(start, length).c_str());
    failed_ = true;
}

bool SpriteFileReader::readOpeningTag(const std::string& opening) {
    const std::string first = getLine();
    lineNumber_++;
    if (failed_) {
        return false;
    }
    if (first != opening) {
        log().writeLog("readData(): Error line %d! Expected '%s', have '%s'%s.", lineNumber_, opening.c_str(),
                       logExcerpt(first).c_str(), logLengthNote(first).c_str());
        return false;
    }
    return true;
}

void SpriteFileReader::reportNeverClosed(const std::string& closing) {
    log().writeLog("readData(): Error! Never encountered '%s'.", closing.c_str());
    failed_ = true;
}

SpriteLines SpriteFileReader::readData(const std::string& name) {
    const std::string closing = "</" + name + ">";
    if (!readOpeningTag("<" + name + ">")) {
        return {};
    }
    SpriteLines lines;
    for (std::string line = getLine(); line != closing; line = getLine()) {
        if (failed_) {
            return {};
        }
        if (line.empty()) {
            reportNeverClosed(closing);
            return {};
        }
        if (lines.size() == static_cast<std::size_t>(MAX_SPRITE_SECTION_LINES)) {
            log().writeLog("readData(): Error! More than %d lines before '%s'.", MAX_SPRITE_SECTION_LINES,
                           closing.c_str());
            failed_ = true;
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
            log().writeLog(1, warning, logExcerpt(*line).c_str());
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

bool SpriteFileReader::openSection(const std::string& name) {
    closing_ = "</" + name + ">";
    sectionClosed_ = false;
    return readOpeningTag("<" + name + ">");
}

SpriteFileReader::BodyLine SpriteFileReader::nextSectionLine(std::string& line) {
    line = getLine();
    lineNumber_++;
    if (failed_) {
        return BodyLine::BROKEN;
    }
    if (line == closing_) {
        sectionClosed_ = true;
        return BodyLine::CLOSED;
    }
    if (line.empty()) {
        reportNeverClosed(closing_);
        return BodyLine::BROKEN;
    }
    return BodyLine::LINE;
}

Frame SpriteFileReader::readFrame(int width, int height) {
    std::string line;
    BodyLine status = nextSectionLine(line);
    if (status == BodyLine::CLOSED) {
        log().writeLog("\tError! Line %d: No more frame data.", lineNumber_);
        return Frame();
    }
    std::string text;
    for (int row = 0; row < height; row++) {
        if (row > 0) {
            status = nextSectionLine(line);
        }
        if (status == BodyLine::CLOSED) {
            reportBodyEnd("frame line", row, height);
        }
        if (status != BodyLine::LINE) {
            return Frame();
        }
        if (line.size() != static_cast<std::size_t>(width)) {
            log().writeLog("\tError! Line %d: Line length is %d (frame width is %d).", lineNumber_,
                           static_cast<int>(line.size()), width);
            reportLine(line);
            return Frame();
        }
        text += line;
    }
    if (height > 0) {
        status = nextSectionLine(line);
    }
    if (status == BodyLine::CLOSED) {
        reportBodyEnd("'end'", height, height);
    }
    if (status != BodyLine::LINE) {
        return Frame();
    }
    if (line != FRAME_END) {
        log().writeLog("\tError! Line %d: Expected '%s'.", lineNumber_, FRAME_END);
        reportLine(line);
        return Frame();
    }
    return Frame(width, height, text);
}

int SpriteFileReader::closeSection() {
    struct Extra {
        int number;
        std::string text;
    };
    std::vector<Extra> shown;
    int extras = 0;
    std::string line;
    for (BodyLine status = sectionClosed_ ? BodyLine::CLOSED : nextSectionLine(line);
         status != BodyLine::CLOSED; status = nextSectionLine(line)) {
        if (status == BodyLine::BROKEN) {
            return -1;
        }
        if (extras++ < MAX_EXTRA_LINES_SHOWN) {
            shown.push_back({lineNumber_, line});
        }
    }
    if (extras == 0) {
        return 0;
    }
    log().writeLog(1, "ResourceManager::loadSprite(): Error! Extra BODY:");
    for (const Extra& extra : shown) {
        log().writeLog("\tline %d: %s%s", extra.number, logExcerpt(extra.text).c_str(),
                       logLengthNote(extra.text).c_str());
    }
    if (extras > MAX_EXTRA_LINES_SHOWN) {
        log().writeLog("\t... and %d more lines.", extras - MAX_EXTRA_LINES_SHOWN);
    }
    return -1;
}

void SpriteFileReader::reportBodyEnd(const char* missing, int row, int height) const {
    log().writeLog("\tError! Line %d: Expected %s, but the body ends (frame has %d of %d lines).",
                   lineNumber_, missing, row, height);
}

void SpriteFileReader::reportLine(const std::string& line) const {
    log().writeLog("\tLine %d: '%s'%s", lineNumber_, logExcerpt(line).c_str(), logLengthNote(line).c_str());
}

} // namespace gv
