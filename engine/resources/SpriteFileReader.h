#pragma once

#include <istream>
#include <list>
#include <string>
#include <vector>

#include "engine/resources/Frame.h"

namespace gv {

// The lines of one section of a sprite file, consumed from the front.
using SpriteLines = std::list<std::string>;

// Longest line a sprite file may have, in characters, line break not counted; the widest frame
// fits. A line may take up to four bytes a character.
constexpr int MAX_SPRITE_LINE_LENGTH = 1024;
// Most lines a header or footer may have; they hold a handful of keys.
constexpr int MAX_SPRITE_SECTION_LINES = 256;
// Left-over body lines shown in the log; the rest are only counted.
constexpr int MAX_EXTRA_LINES_SHOWN = 20;

// Reads a sprite file section by section. It keeps one running line counter, advanced as lines
// are consumed, so that every message names the 1-based line of the file it is about. The header
// and footer are read whole; the body is read frame by frame, so that a fault is found at its
// line without reading further. The file is UTF-8: a line that is not, or that is longer than
// MAX_SPRITE_LINE_LENGTH, stops the reading.
class SpriteFileReader {
public:
    // Reads `stream`; `filename` names it in the messages about invalid UTF-8.
    explicit SpriteFileReader(std::istream& stream, std::string filename = "");

    // The next line without its line feed and without one trailing carriage return. A line
    // not ended by a line feed (the end of the file) is reported and read as "", and so is a
    // line that is too long or not UTF-8, which also marks the reader failed.
    std::string getLine();
    // The line getLine() will return next, read (and reported, if faulty) now.
    const std::string& peekLine();
    // The lines between "<name>" and "</name>", which must come next. Returns no lines, with
    // a message, when the opening tag is wrong, an empty line comes before the closing tag, or
    // the section has more than MAX_SPRITE_SECTION_LINES lines.
    SpriteLines readData(const std::string& name);
    // Takes out every line that starts with `key` and returns the last one's number, read from
    // the text after the key and one separator character; -1 when no line has the key.
    int matchLineInt(SpriteLines& lines, const std::string& key);
    // As matchLineInt, with the value as text; "" when no line has the key.
    std::string matchLineStr(SpriteLines& lines, const std::string& key);

    // Reads the opening tag "<name>" of a section whose lines are then read one at a time.
    // Returns false, with a message, when the next line is not that tag.
    bool openSection(const std::string& name);
    // Reads one frame of the open section: `height` lines of exactly `width` characters, then
    // "end". Returns the empty frame, with a message naming the line, when the frame is
    // malformed, holds a character that cannot be a cell (cellRefusal), or the section ends first.
    Frame readFrame(int width, int height);
    // Reads `height` lines of exactly `width` characters and then "end", as readFrame does,
    // without checking the characters. Returns false, with a message, when they do not come.
    bool readBlock(int width, int height, std::vector<std::u32string>& rows);
    // Reads the rest of the open section up to its closing tag. Returns 0 when nothing was left
    // over; -1 when lines were (they are reported, the first MAX_EXTRA_LINES_SHOWN of them) or
    // the section never ends.
    int closeSection();

    // Whether the open section's closing tag has been read.
    bool isSectionClosed() const { return sectionClosed_; }
    // The lines closeSection found left over, and how many of them were a frame's "end".
    int getExtraLines() const { return extraLines_; }
    int getExtraFrameEnds() const { return extraFrameEnds_; }

    // Whether reading stopped at a line that is too long or a section that never ends; the
    // message has been written.
    bool hasFailed() const { return failed_; }
    int getLineNumber() const { return lineNumber_; }
    // Moves the counter by `count` lines (negative to step back).
    void countLines(int count) { lineNumber_ += count; }

    enum class BodyLine { LINE, CLOSED, BROKEN };
    // The next line of the open section, counted; CLOSED at its closing tag, BROKEN (reported)
    // at an empty line, the end of the file or a line that is too long.
    BodyLine nextSectionLine(std::string& line);

    // Logs "\tLine N: '...'" with the current line and `line`.
    void reportLine(const std::string& line) const;

private:
    // Takes out the lines that start with `key` and returns the last value, `none` when there
    // is none. `warning` is written for a line met after one that gave a value other than `none`.
    template <typename Value>
    Value takeValue(SpriteLines& lines, const std::string& key, Value none,
                    Value (*convert)(const std::string&), const char* warning);
    bool readOpeningTag(const std::string& opening);
    // Reads a line from the stream: what getLine() returns when nothing was peeked.
    std::string readLine();
    // Whether `line` is UTF-8; reports it when not.
    bool checkUtf8(const std::string& line);
    // Whether each character of `row` can be a cell; reports the first that cannot.
    bool checkCells(const std::u32string& row, int lineNumber) const;
    void reportNeverClosed(const std::string& closing);
    // Logs the end of the body in the middle of a frame, naming the line where it ended.
    void reportBodyEnd(const char* missing, int row, int height) const;
    // Reports a line that is too long, first skipping what is left of it when `restUnread`.
    void rejectLongLine(const std::string& start, bool restUnread);

    std::istream& stream_;
    std::string filename_;
    std::string peeked_;
    bool hasPeeked_ = false;
    int lineNumber_ = 0;
    // Lines taken from the stream, whatever the counter says.
    int linesRead_ = 0;
    std::string closing_;
    std::string sectionName_;
    bool sectionClosed_ = false;
    int extraLines_ = 0;
    int extraFrameEnds_ = 0;
    bool failed_ = false;
};

} // namespace gv
