#pragma once

#include <istream>
#include <list>
#include <string>

#include "engine/resources/Frame.h"

namespace gv {

// The lines of one section of a sprite file, consumed from the front.
using SpriteLines = std::list<std::string>;

// Reads a sprite file section by section. It keeps one running line counter, advanced as lines
// are consumed, so that every message names the 1-based line of the file it is about.
class SpriteFileReader {
public:
    explicit SpriteFileReader(std::istream& stream);

    // The next line without its line feed and without one trailing carriage return. A line
    // not ended by a line feed (the end of the file) is reported and read as "".
    std::string getLine();
    // The lines between "<name>" and "</name>", which must come next. Returns no lines, with
    // a message, when the opening tag is wrong or an empty line comes before the closing tag.
    SpriteLines readData(const std::string& name);
    // Takes out every line that starts with `key` and returns the last one's number, read from
    // the text after the key and one separator character; -1 when no line has the key.
    int matchLineInt(SpriteLines& lines, const std::string& key);
    // As matchLineInt, with the value as text; "" when no line has the key.
    std::string matchLineStr(SpriteLines& lines, const std::string& key);
    // Takes one frame off the front: `height` lines of exactly `width` characters, then "end".
    // Returns the empty frame, with a message naming the line, when the frame is malformed.
    Frame readFrame(SpriteLines& lines, int width, int height);

    int getLineNumber() const { return lineNumber_; }
    // Moves the counter by `count` lines (negative to step back).
    void countLines(int count) { lineNumber_ += count; }

private:
    // Takes out the lines that start with `key` and returns the last value, `none` when there
    // is none. `warning` is written for a line met after one that gave a value other than `none`.
    template <typename Value>
    Value takeValue(SpriteLines& lines, const std::string& key, Value none,
                    Value (*convert)(const std::string&), const char* warning);
    // Logs the end of the body in the middle of a frame, naming the line where it ended.
    void reportBodyEnd(const char* missing, int row, int height) const;
    void reportLine(const std::string& line) const;

    std::istream& stream_;
    int lineNumber_ = 0;
};

} // namespace gv
