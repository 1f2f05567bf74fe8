/*
 * Drives the sprite loader through a table of whole sprite files, each a small edit of one good
 * file, and checks the result and the exact log lines at levels 0, 1 and 5. A case lists only the
 * lines between 'Opened file' and the final line, each tagged with the lowest level that shows it.
 * expectedAt adds the loader's first and last lines and keeps those at or below the level checked.
 * Each case also fixes whether the sprite is then found under its name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogManager.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::TempFile;

// Two frames of 3 x 2 in red, '#' transparent, slowdown 4. Line numbers on the right.
const std::string GOOD_SPRITE = "<HEADER>\n"       //  1
                                "frames 2\n"       //  2
                                "width 3\n"        //  3
                                "height 2\n"       //  4
                                "color red\n"      //  5
                                "transparency #\n" // 6
                                "slowdown 4\n"     //  7
                                "</HEADER>\n"      //  8
                                "<BODY>\n"         //  9
                                "#a#\n"            // 10
                                "bcd\n"            // 11
                                "end\n"            // 12
                                "efg\n"            // 13
                                "#h#\n"            // 14
                                "end\n"            // 15
                                "</BODY>\n"        // 16
                                "<FOOTER>\n"       // 17
                                "version 1\n"      // 18
                                "</FOOTER>\n";     // 19

// `text` with every occurrence of `from` replaced by `to` (which may be empty, dropping a line).
std::string edited(std::string text, const std::string& from, const std::string& to) {
    // Searching resumes after the inserted text, so a replacement that contains `from`, like CR LF
    // for LF, is not edited again. With an empty `to`, searching resumes where the removed text
    // stood.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string edited(const std::string& from, const std::string& to) { return edited(GOOD_SPRITE, from, to); }

// For example, the extra-body case gives its heading 'Extra BODY:' level 1 but the listed lines
// level 0, so at level 0 the listing appears without its heading.
struct LogLine {
    int level;
    std::string text;
};

// The level-5 summary of a header that was read completely.
std::vector<LogLine> headerSummary(int frames, int width, int height, int slowdown,
                                   const std::string& transparency, const std::string& color) {
    // The six lines the loader writes at level 5 once the header is read. A number without digits
    // shows as 0, a missing transparency as '(none)' and a missing colour as 'default'.
    return {
        {5, "\t      Frames: " + std::to_string(frames)}, {5, "\t       Width: " + std::to_string(width)},
        {5, "\t      Height: " + std::to_string(height)}, {5, "\t    Slowdown: " + std::to_string(slowdown)},
        {5, "\tTransparency: " + transparency},           {5, "\t       Color: " + color}};
}

// The good file's summary: 2 frames of 3 x 2, slowdown 4, '#' transparent, red.
std::vector<LogLine> goodSummary() { return headerSummary(2, 3, 2, 4, "#", "red"); }

// Joins two lists, so a case can be built as a header summary plus the lines that follow it.
std::vector<LogLine> operator+(std::vector<LogLine> first, const std::vector<LogLine>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::string LOADER = "ResourceManager::loadSprite(): ";
// In the cases below it follows each frame error, after the reader's own error line and excerpt
// line.
const LogLine NO_FRAME = {0, LOADER + "Error! No frame data to add."};

struct LoaderCase {
    const char* name;
    // The file's full text; `name` also serves as the label it is loaded under.
    std::string file;
    // Whether loadSprite returns 0 and the sprite is then found under `name`.
    bool loads;
    // The lines between "Opened file" and the final "loaded"/"not loaded" line.
    std::vector<LogLine> lines;
};

std::vector<LoaderCase> loaderCases() {
    // Tags must match exactly, in upper case and with no trailing blank, and a blank line between
    // frames breaks the body. Line numbers count from the file's first line, so an unused header
    // line shifts them. CR LF endings, duplicate keys and a number after two blanks are accepted;
    // with duplicates the last key wins and a level-1 warning is written. A number without digits
    // reads as 0 and a count of -1 as missing. An empty header fails with no line between 'Opened
    // file' and 'not loaded'.
    return {
        {"well formed", GOOD_SPRITE, true, goodSummary()},
        {"CR LF line ends", edited("\n", "\r\n"), true, goodSummary()},
        {"misspelled opening tag",
         edited("<HEADER>", "<HEADR>"),
         false,
         {{0, "readData(): Error line 1! Expected '<HEADER>', have '<HEADR>'."}}},
        {"lower-case tag", edited("<BODY>", "<body>"), false,
         goodSummary() +
             std::vector<LogLine>{{0, "readData(): Error line 9! Expected '<BODY>', have '<body>'."}}},
        {"blank line before the header",
         std::string("\n") + GOOD_SPRITE,
         false,
         {{0, "readData(): Error line 1! Expected '<HEADER>', have ''."}}},
        {"missing closing header tag",
         edited("</HEADER>\n", ""),
         false,
         {{0, "getLine(): Error! Unexpected end of file."},
          {0, "readData(): Error! Never encountered '</HEADER>'."}}},
        {"closing tag with a trailing blank", edited("</BODY>", "</BODY> "), false,
         goodSummary() + std::vector<LogLine>{{0, "getLine(): Error! Unexpected end of file."},
                                              {0, "readData(): Error! Never encountered '</BODY>'."}}},
        {"empty line between frames", edited("end\nefg", "end\n\nefg"), false,
         goodSummary() + std::vector<LogLine>{{0, "readData(): Error! Never encountered '</BODY>'."}}},
        {"line one character short", edited("efg", "ef"), false,
         goodSummary() + std::vector<LogLine>{{0, "\tError! Line 13: Line length is 2 (frame width is 3)."},
                                              {0, "\tLine 13: 'ef'"},
                                              NO_FRAME}},
        {"misspelled end", edited("bcd\nend", "bcd\nedn"), false,
         goodSummary() + std::vector<LogLine>{{0, "\tError! Line 12: Expected 'end'."},
                                              {0, "\tLine 12: 'edn'"},
                                              NO_FRAME}},
        {"missing end", edited("bcd\nend\n", "bcd\n"), false,
         goodSummary() + std::vector<LogLine>{{0, "\tError! Line 12: Expected 'end'."},
                                              {0, "\tLine 12: 'efg'"},
                                              NO_FRAME}},
        {"more frames than the header says", edited("frames 2", "frames 1"), false,
         headerSummary(1, 3, 2, 4, "#", "red") +
             std::vector<LogLine>{{1, LOADER + "Error! Extra BODY:"},
                                  {0, "\tline 13: efg"},
                                  {0, "\tline 14: #h#"},
                                  {0, "\tline 15: end"},
                                  {0, LOADER + "Error! The header says 1 frame, the file holds 2."}}},
        {"fewer frames than the header says", edited("frames 2", "frames 3"), false,
         headerSummary(3, 3, 2, 4, "#", "red") +
             std::vector<LogLine>{{0, "\tError! Line 16: No more frame data."},
                                  NO_FRAME,
                                  {0, LOADER + "Error! The header says 3 frames, the file holds 2."}}},
        {"body ends inside a frame", edited("efg\n#h#\nend\n", "efg\n"), false,
         goodSummary() +
             std::vector<LogLine>{
                 {0, "\tError! Line 14: Expected frame line, but the body ends (frame has 1 of 2 lines)."},
                 NO_FRAME,
                 {0, LOADER + "Error! The header says 2 frames, the file holds 1."}}},
        {"body ends before the last end", edited("#h#\nend\n", "#h#\n"), false,
         goodSummary() +
             std::vector<LogLine>{
                 {0, "\tError! Line 15: Expected 'end', but the body ends (frame has 2 of 2 lines)."},
                 NO_FRAME,
                 {0, LOADER + "Error! The header says 2 frames, the file holds 1."}}},
        {"no version", edited("version 1", "release 1"), false,
         goodSummary() + std::vector<LogLine>{{0, LOADER + "Error! Missing 'version' in FOOTER (line 18)."}}},
        {"version key alone", edited("version 1", "version"), false,
         goodSummary() + std::vector<LogLine>{{0, LOADER + "Error! Missing 'version' in FOOTER (line 19)."}}},
        {"no final line break", edited("</FOOTER>\n", "</FOOTER>"), false,
         goodSummary() + std::vector<LogLine>{{0, "getLine(): Error! Unexpected end of file."},
                                              {0, "readData(): Error! Never encountered '</FOOTER>'."}}},
        {"duplicate header key, the last wins", edited("frames 2", "frames 7\nframes 2"), true,
         std::vector<LogLine>{{1, "matchLineInt(): Warning! 'frames 2' matches multiple lines."}} +
             goodSummary()},
        {"duplicate colour, the last wins", edited("color red", "color blue\ncolor red"), true,
         std::vector<LogLine>{{1, "matchLineStr(): Warning! 'color red' matches multiple lines."}} +
             goodSummary()},
        {"unknown colour", edited("color red", "color Red"), false,
         headerSummary(2, 3, 2, 4, "#", "Red") +
             std::vector<LogLine>{{0, LOADER + "Error! Unrecognized color 'Red'."},
                                  {0, "  Valid colors are: black, red, green, yellow,"},
                                  {0, "                    blue, magenta, cyan and white."}}},
        {"header value without digits", edited("slowdown 4", "slowdown fast"), true,
         headerSummary(2, 3, 2, 0, "#", "red")},
        {"frame count without digits", edited("frames 2", "frames two"), false,
         headerSummary(0, 3, 2, 4, "#", "red") +
             std::vector<LogLine>{{1, LOADER + "Error! Extra BODY:"},
                                  {0, "\tline 10: #a#"},
                                  {0, "\tline 11: bcd"},
                                  {0, "\tline 12: end"},
                                  {0, "\tline 13: efg"},
                                  {0, "\tline 14: #h#"},
                                  {0, "\tline 15: end"},
                                  {0, LOADER + "Error! The header says 0 frames, the file holds 2."}}},
        {"two blanks before the number", edited("frames 2", "frames  2"), true, goodSummary()},
        {"missing height",
         edited("height 2\n", ""),
         false,
         {{0, LOADER + "Error! Missing 'height' in header."}}},
        {"misspelled width",
         edited("width 3", "widht 3"),
         false,
         {{0, LOADER + "Error! Missing 'width' in header."}}},
        {"frames of -1 count as missing",
         edited("frames 2", "frames -1"),
         false,
         {{0, LOADER + "Error! Missing 'frames' in header."}}},
        {"optional keys left out", edited("color red\ntransparency #\nslowdown 4\n", ""), true,
         // No transparency is a choice the format allows: nothing to warn of.
         std::vector<LogLine>{{5, LOADER + "Warning! No 'color' in header."},
                              {5, LOADER + "Warning! No 'slowdown' in header."}} +
             headerSummary(2, 3, 2, 0, "(none)", "default")},
        {"transparency key alone", edited("transparency #", "transparency"), true,
         headerSummary(2, 3, 2, 4, "(none)", "red")},
        {"unused header line shifts the body's line numbers",
         edited(edited("slowdown 4", "slowdown 4\nauthor me"), "efg", "ef"), false,
         std::vector<LogLine>{{1, LOADER + "Warning! Unused HEADER lines:"}, {1, "\t'author me'"}} +
             goodSummary() +
             std::vector<LogLine>{{0, "\tError! Line 14: Line length is 2 (frame width is 3)."},
                                  {0, "\tLine 14: 'ef'"},
                                  NO_FRAME}},
        {"unused footer line", edited("version 1", "version 1\nartist me"), true,
         goodSummary() +
             std::vector<LogLine>{{1, LOADER + "Warning! Unused FOOTER lines:"}, {1, "\t'artist me'"}}},
        {"empty header", "<HEADER>\n</HEADER>\n", false, {}},
        {"file ends after the header", GOOD_SPRITE.substr(0, GOOD_SPRITE.find("<BODY>")), false,
         goodSummary() + std::vector<LogLine>{{0, "getLine(): Error! Unexpected end of file."},
                                              {0, "readData(): Error line 9! Expected '<BODY>', have ''."}}},
    };
}

// Every case shares the fixture's started manager and log capture, so each loaded sprite stays
// stored under its name.
class SpriteLoaderTest : public ResourceFixture {
protected:
    // Loads `file` at log level `level` and returns what the loader wrote.
    std::vector<std::string> load(const std::string& file, const std::string& label, int level, int& result) {
        // The level applies to this one load only and goes back to 0 afterwards, so it does not
        // carry into the next load or test.
        gv::LogManager::getInstance().setLogLevel(level);
        log.mark();
        result = resources().loadSprite(file, label);
        gv::LogManager::getInstance().setLogLevel(0);
        return log.linesSinceMark();
    }
};

// The exact lines a case expects at `level`, framed by the loader's first and last lines.
std::vector<std::string> expectedAt(const LoaderCase& c, const std::string& path, int level) {
    // Every load starts with 'Loading sprite' at level 0 and, once the file opens, 'Opened file'
    // at level 1.
    std::vector<LogLine> all = {{0, LOADER + "Loading sprite '" + path + "'."},
                                {1, LOADER + "Opened file '" + path + "'."}};
    all = all + c.lines;
    // The last line names the label, which is the case's name, not the path.
    all.push_back({0, LOADER + "Sprite '" + c.name + (c.loads ? "' loaded." : "' not loaded.")});
    std::vector<std::string> texts;
    for (const LogLine& line : all) {
        // For the well-formed file, level 0 leaves 'Loading sprite' and 'loaded'. Level 1 adds
        // 'Opened file', and level 5 also adds the six-line summary.
        if (line.level <= level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

TEST_F(SpriteLoaderTest, WritesExactMessagesAtEveryLevel) {
    for (const LoaderCase& c : loaderCases()) {
        TempFile file(c.file);
        // Each file is loaded three times under the same label, and every load must give the same
        // result and lines.
        for (int level : {0, 1, 5}) {
            int result = 0;
            const std::vector<std::string> lines = load(file.path(), c.name, level, result);
            EXPECT_EQ(result, c.loads ? 0 : -1) << c.name;
            EXPECT_EQ(lines, expectedAt(c, file.path(), level)) << c.name << " at log level " << level;
        }
        // A failed load must store nothing under the name, whatever lines it wrote.
        EXPECT_EQ(resources().getSprite(c.name) != nullptr, c.loads) << c.name;
    }
}

} // namespace
