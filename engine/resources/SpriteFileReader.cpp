/*
 * Reads a sprite text file a line at a time from the stream's buffer and keeps two counts.
 * linesRead_ counts the lines taken from the stream and is named in the length and UTF-8 messages;
 * lineNumber_ is advanced by the section methods as lines are consumed. getLine first hands out
 * any line held by peekLine. readData gathers a header or footer whole for matchLineInt and
 * matchLineStr to take keys from. The body goes through openSection, then readFrame for each
 * frame, then closeSection, with each line read via nextSectionLine. A rejected line sets failed_
 * and reads as "", so callers test failed_ before taking "" as a section that never closes.
 */
#include "engine/resources/SpriteFileReader.h"

#include <cstdlib>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/core/logExcerpt.h"
#include "engine/text/cellWidth.h"
#include "engine/text/utf8.h"

namespace gv {

namespace {

const char* const FRAME_END = "end";

// The text after the key and its one separator character; "" for a line holding the key alone.
std::string valueAfter(const std::string& line, const std::string& key) {
    // Any one character after the key is skipped as the separator. Example: "width 12" with the
    // key "width" starts at 6 and gives "12", and "width" alone gives "".
    const std::size_t start = key.size() + 1;
    return line.size() > start ? line.substr(start) : "";
}

// atoi reads 0 from text that does not start with a number; for example, "width x" gives 0.
int toInt(const std::string& text) { return std::atoi(text.c_str()); }

// The identity conversion lets matchLineStr share takeValue's function-pointer signature with
// matchLineInt.
std::string toText(const std::string& text) { return text; }

const LogManager& log() { return LogManager::getInstance(); }

// The longest UTF-8 sequence.
constexpr std::size_t MAX_UTF8_BYTES = 4;

// "'中' (U+4E2D)"; the code point alone for a character that does not show on its own.
std::string describeCharacter(char32_t codePoint) {
    if (cellKind(codePoint) == CellKind::WIDE || cellKind(codePoint) == CellKind::NARROW) {
        return "'" + encodeUtf8(codePoint) + "' (" + codePointName(codePoint) + ")";
    }
    return codePointName(codePoint);
}

} // namespace

SpriteFileReader::SpriteFileReader(std::istream& stream, std::string filename)
    : stream_(stream), filename_(std::move(filename)) {}

std::string SpriteFileReader::getLine() {
    // A peeked line is moved out. Setting hasPeeked_ to false keeps the moved-from string from
    // being served again.
    if (hasPeeked_) {
        hasPeeked_ = false;
        return std::move(peeked_);
    }
    return readLine();
}

const std::string& SpriteFileReader::peekLine() {
    if (!hasPeeked_) {
        peeked_ = readLine();
        hasPeeked_ = true;
    }
    return peeked_;
}

std::string SpriteFileReader::readLine() {
    std::string line;
    // One more than the limit, so that a carriage return may end the longest line.
    const std::size_t keptCharacters = MAX_SPRITE_LINE_LENGTH + 1;
    // At four bytes a character this caps the kept bytes at 4100, which also bounds a line of
    // stray continuation bytes that start no character.
    const std::size_t keptBytes = keptCharacters * MAX_UTF8_BYTES;
    std::size_t characters = 0;
    std::streambuf& input = *stream_.rdbuf();
    int character = input.sbumpc();
    for (; character != std::char_traits<char>::eof() && character != '\n'; character = input.sbumpc()) {
        // A byte of the form 10xxxxxx continues a UTF-8 character; every other byte starts one.
        const bool startsCharacter = (character & 0xC0) != 0x80;
        // Stops at the 1026th starting byte or the 4100th byte and leaves the rest of the line to
        // rejectLongLine. Example: 1025 characters then "\r" stop here at the carriage return,
        // while 1024 characters then "\r" pass.
        if ((startsCharacter && characters == keptCharacters) || line.size() == keptBytes) {
            rejectLongLine(line + static_cast<char>(character), true);
            return "";
        }
        characters += startsCharacter ? 1 : 0;
        line += static_cast<char>(character);
    }
    // A line cut off by the end of the file is counted too.
    linesRead_++;
    // Text on a final line with no line feed is dropped: the eof bit is set and "" is returned,
    // which section readers then take as a section that was never closed.
    if (character != '\n') {
        stream_.setstate(std::ios::eofbit);
        log().writeLog("getLine(): Error! Unexpected end of file.");
        return "";
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // Lines that passed the byte loop are counted again in code points, without the carriage
    // return. Example: 1025 characters with no "\r" get through the loop and are refused here.
    if (countCodePoints(line) > static_cast<std::size_t>(MAX_SPRITE_LINE_LENGTH)) {
        rejectLongLine(line, false);
        return "";
    }
    // A line that is not UTF-8 also reads as "".
    return checkUtf8(line) ? line : "";
}

bool SpriteFileReader::checkUtf8(const std::string& line) {
    // The decoded text is discarded; only success and the error position matter.
    std::u32string ignored;
    Utf8Error error;
    if (decodeUtf8(line, ignored, error)) {
        return true;
    }
    // The line is named by linesRead_, since lineNumber_ may not yet count the lines of a section
    // read whole. The byte offset is shown 1-based.
    log().writeLog("getLine(): Error! File '%s' line %d is not UTF-8: %s at byte %d: '%s'%s.",
                   filename_.c_str(), linesRead_, error.reason, static_cast<int>(error.offset) + 1,
                   logExcerpt(line).c_str(), logLengthNote(line).c_str());
    failed_ = true;
    return false;
}

void SpriteFileReader::rejectLongLine(const std::string& start, bool restUnread) {
    // The length note counts bytes, not characters; the loop below adds each skipped byte.
    std::size_t length = start.size();
    if (restUnread) {
        std::streambuf& input = *stream_.rdbuf();
        for (int character = input.sbumpc(); character != std::char_traits<char>::eof() && character != '\n';
             character = input.sbumpc()) {
            length++;
        }
        // readLine returns before its own count when it stops mid-line, so the line is counted
        // here once its end has been skipped.
        linesRead_++;
    }
    log().writeLog("getLine(): Error! Line %d is longer than %d characters: '%s'%s.", linesRead_,
                   MAX_SPRITE_LINE_LENGTH, logExcerpt(start).c_str(), logLengthNote(start, length).c_str());
    failed_ = true;
}

bool SpriteFileReader::readOpeningTag(const std::string& opening) {
    const std::string first = getLine();
    // Counted even when wrong, so the message names the line that was meant to be the tag.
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
    // The data lines are not counted here: matchLineInt, matchLineStr and the caller's countLines
    // count them, and only the closing tag is counted below.
    for (std::string line = getLine(); line != closing; line = getLine()) {
        // Checked before the empty test, since a rejected line also reads as "" and has its own
        // message.
        if (failed_) {
            return {};
        }
        // An empty line, including the end of the file, means the closing tag was never met.
        if (line.empty()) {
            reportNeverClosed(closing);
            return {};
        }
        // Example: a 257th line before the closing tag refuses the section, which bounds what a
        // file can make the reader hold.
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
    // The scan goes on after a match, so every line with the key leaves the list and the last
    // one's value wins. Example: "frames 3" then "frames 5" warns at the second line and returns
    // 5.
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
        // Each taken line advances the counter, which is how a section read whole gets its lines
        // counted.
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
    // Kept for nextSectionLine, which compares every body line with the closing tag, and for
    // closeSection's message. sectionClosed_ is reset for the new section.
    closing_ = "</" + name + ">";
    sectionName_ = name;
    sectionClosed_ = false;
    return readOpeningTag("<" + name + ">");
}

SpriteFileReader::BodyLine SpriteFileReader::nextSectionLine(std::string& line) {
    line = getLine();
    lineNumber_++;
    // Tested before the closing tag and the empty line, since a rejected line reads as "".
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
    std::vector<std::u32string> rows;
    if (!readBlock(width, height, rows)) {
        return Frame();
    }
    std::u32string cells;
    for (int row = 0; row < height; row++) {
        // The block's lines end with its "end" line, on the current line.
        if (!checkCells(rows[static_cast<std::size_t>(row)], lineNumber_ - height + row)) {
            return Frame();
        }
        // The rows are joined in file order into one string of width * height characters.
        cells += rows[static_cast<std::size_t>(row)];
    }
    return Frame(width, height, std::move(cells));
}

bool SpriteFileReader::readBlock(int width, int height, std::vector<std::u32string>& rows) {
    std::string line;
    // The first line is read apart from the rest, so a closing tag where a frame would start
    // reports no more frame data rather than a frame cut short; readFrames then names the count.
    BodyLine status = nextSectionLine(line);
    if (status == BodyLine::CLOSED) {
        log().writeLog("\tError! Line %d: No more frame data.", lineNumber_);
        return false;
    }
    rows.clear();
    for (int row = 0; row < height; row++) {
        // Row 0 uses the line already read above.
        if (row > 0) {
            status = nextSectionLine(line);
        }
        // A closing tag mid-frame is reported here and then ends the read at the test below, as a
        // BROKEN line does, whose message was already written.
        if (status == BodyLine::CLOSED) {
            reportBodyEnd("frame line", row, height);
        }
        if (status != BodyLine::LINE) {
            return false;
        }
        // Every line read is UTF-8 by now.
        const std::u32string characters = decodeUtf8Lenient(line);
        // Width is compared in decoded characters, not bytes, so a three-byte character counts
        // once.
        if (characters.size() != static_cast<std::size_t>(width)) {
            log().writeLog("\tError! Line %d: Line length is %d (frame width is %d).", lineNumber_,
                           static_cast<int>(characters.size()), width);
            reportLine(line);
            return false;
        }
        rows.push_back(characters);
    }
    // With height 0 no row was read, so the line read first must itself be "end".
    if (height > 0) {
        status = nextSectionLine(line);
    }
    if (status == BodyLine::CLOSED) {
        reportBodyEnd("'end'", height, height);
    }
    if (status != BodyLine::LINE) {
        return false;
    }
    if (line != FRAME_END) {
        log().writeLog("\tError! Line %d: Expected '%s'.", lineNumber_, FRAME_END);
        reportLine(line);
        return false;
    }
    return true;
}

bool SpriteFileReader::checkCells(const std::u32string& row, int lineNumber) const {
    for (std::size_t column = 0; column < row.size(); column++) {
        // ASCII reads as it always has, one byte a cell, whatever the byte.
        const char* refusal = row[column] < 0x80 ? nullptr : cellRefusal(row[column]);
        // cellRefusal gives null for a character that can be a cell and a reason otherwise. The
        // column is reported 1-based.
        if (refusal) {
            log().writeLog("\tError! Line %d: Character %d, %s, %s.", lineNumber,
                           static_cast<int>(column) + 1, describeCharacter(row[column]).c_str(), refusal);
            return false;
        }
    }
    return true;
}

int SpriteFileReader::closeSection() {
    struct Extra {
        int number;
        std::string text;
    };
    std::vector<Extra> shown;
    int extras = 0;
    // Reset so that a count from an earlier call cannot reach readFrames' check.
    extraFrameEnds_ = 0;
    std::string line;
    // When readFrames already met the closing tag, nothing is read and no lines are left over.
    for (BodyLine status = sectionClosed_ ? BodyLine::CLOSED : nextSectionLine(line);
         status != BodyLine::CLOSED; status = nextSectionLine(line)) {
        // BROKEN means the section never closed or a line was rejected; either one was reported.
        if (status == BodyLine::BROKEN) {
            return -1;
        }
        extraFrameEnds_ += line == FRAME_END ? 1 : 0;
        // Every leftover line is counted, but only the first MAX_EXTRA_LINES_SHOWN are kept with
        // their numbers. Example: 25 extra lines list 20 and add "... and 5 more lines."
        if (extras++ < MAX_EXTRA_LINES_SHOWN) {
            shown.push_back({lineNumber_, line});
        }
    }
    extraLines_ = extras;
    if (extras == 0) {
        return 0;
    }
    log().writeLog(1, "ResourceManager::loadSprite(): Error! Extra %s:", sectionName_.c_str());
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
    // `row` is how many frame lines were read before the body ended, as in "frame has 1 of 3
    // lines".
    log().writeLog("\tError! Line %d: Expected %s, but the body ends (frame has %d of %d lines).",
                   lineNumber_, missing, row, height);
}

void SpriteFileReader::reportLine(const std::string& line) const {
    log().writeLog("\tLine %d: '%s'%s", lineNumber_, logExcerpt(line).c_str(), logLengthNote(line).c_str());
}

} // namespace gv
