// Sprite files that are not files, too long, or that claim more than a sprite can use: refused
// early, with short log lines that name the file and line.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Config.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::LogCapture;
using gvtest::TempFile;

// Prefix of the lines loadSprite writes itself; messages from getLine() and readData() carry their
// own prefix.
const std::string LOADER = "ResourceManager::loadSprite(): ";

std::string header(int frames, int width, int height) {
    return "<HEADER>\nframes " + std::to_string(frames) + "\nwidth " + std::to_string(width) + "\nheight " +
           std::to_string(height) + "\n</HEADER>\n";
}

const std::string FOOTER = "<FOOTER>\nversion 1\n</FOOTER>\n";

// A body of `frames` frames of `width` x `height` characters.
std::string body(int frames, int width, int height) {
    // For 2 frames of 1000 x 1000 this is about 2 MB, far below the default file limit.
    std::string text = "<BODY>\n";
    for (int i = 0; i < frames; i++) {
        for (int row = 0; row < height; row++) {
            text += std::string(static_cast<std::size_t>(width), 'x') + "\n";
        }
        text += "end\n";
    }
    return text + "</BODY>\n";
}

class SpriteLimits : public ::testing::Test {
protected:
    // Config is a singleton shared by all tests, so each test starts and ends with the defaults,
    // undoing any limit it loaded.
    void SetUp() override {
        gv::Config::getInstance().resetToDefaults();
        ASSERT_EQ(resources().startUp(), 0);
    }
    void TearDown() override {
        resources().shutDown();
        gv::Config::getInstance().resetToDefaults();
    }

    static gv::ResourceManager& resources() { return gv::ResourceManager::getInstance(); }

    // Loads `path` and returns the lines the loader wrote, the first ("Loading sprite") left out.
    std::vector<std::string> load(const std::string& path, int& result) {
        log.mark();
        result = resources().loadSprite(path, "limited");
        std::vector<std::string> lines = log.linesSinceMark();
        if (!lines.empty()) {
            lines.erase(lines.begin());
        }
        return lines;
    }

    // Checks a refused load: -1, no sprite stored, 'not loaded' as the last line and `line`
    // somewhere among the lines. The lines are returned for further checks.
    std::vector<std::string> rejection(const std::string& path, const std::string& line) {
        int result = 0;
        const std::vector<std::string> lines = load(path, result);
        EXPECT_EQ(result, -1) << path;
        EXPECT_EQ(resources().getSprite("limited"), nullptr);
        EXPECT_EQ(lines.back(), LOADER + "Sprite 'limited' not loaded.");
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        return lines;
    }

    LogCapture log;
};

TEST_F(SpriteLimits, PathsThatAreNotReadableFilesAreRefusedAtOnce) {
    char name[] = "/tmp/gravlen-sprites-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string dir = name;
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Nothing ever writes to the FIFO: opening it the ordinary way would wait for ever.
    rejection(dir, LOADER + "Error! Cannot open file '" + dir + "': it is a directory.");
    rejection(fifo, LOADER + "Error! Cannot open file '" + fifo + "': it is a FIFO, not a regular file.");
    // /dev/null exists and opens, but it is a character device, so it gets the generic
    // not-a-regular-file message.
    rejection("/dev/null", LOADER + "Error! Cannot open file '/dev/null': it is not a regular file.");
    rejection(dir + "/missing", LOADER + "Error! Cannot open file '" + dir + "/missing'.");
    unlink(fifo.c_str());
    rmdir(dir.c_str());
}

TEST_F(SpriteLimits, FilesLongerThanTheSettingAreRefusedUnread) {
    const std::string good = header(1, 3, 1) + body(1, 3, 1) + FOOTER;
    TempFile file(good);
    // The limit is set to exactly the file's size, which still loads: only files longer than the
    // setting are refused.
    gv::Config::getInstance().loadConfig("sprite_max_file_bytes:" + std::to_string(good.size()) + ",");
    int result = -1;
    load(file.path(), result);
    EXPECT_EQ(result, 0);
    resources().shutDown();
    resources().startUp();
    gv::Config::getInstance().loadConfig("sprite_max_file_bytes:" + std::to_string(good.size() - 1) + ",");
    const std::vector<std::string> lines =
        rejection(file.path(), LOADER + "Error! File '" + file.path() + "' is " +
                                   std::to_string(good.size()) + " bytes, more than sprite_max_file_bytes (" +
                                   std::to_string(good.size() - 1) + ").");
    // Two lines after the dropped first one: the size error and 'not loaded', so no parsing
    // message was written.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(SpriteLimitsConfig, MaximumFileSizeIsGenerousByDefault) {
    gv::Config& config = gv::Config::getInstance();
    config.resetToDefaults();
    // The default is 64 MiB, 67108864 bytes. A 0 in the config string is below the minimum of 1
    // and is replaced by that default with a warning.
    EXPECT_EQ(config.getSpriteMaxFileBytes(), 64 * 1024 * 1024);
    LogCapture log;
    config.loadConfig("sprite_max_file_bytes:0,");
    EXPECT_EQ(config.getSpriteMaxFileBytes(), 64 * 1024 * 1024);
    EXPECT_TRUE(
        log.contains("Config::loadConfig(): Warning! sprite_max_file_bytes 0 is below 1, using 67108864."));
    config.resetToDefaults();
}

TEST_F(SpriteLimits, HeaderValuesBeyondWhatASpriteCanUseAreRefusedNamingFileAndLine) {
    struct HeaderCase {
        int frames;
        int width;
        int height;
        std::string line;
    };
    const HeaderCase cases[] = {
        {1001, 3, 1, "line 2: frames 1001 is more than 1000."},
        {1, 1001, 1, "line 3: width 1001 is more than 1000."},
        {1, 3, 2147483647, "line 4: height 2147483647 is more than 1000."},
    };
    for (const HeaderCase& c : cases) {
        TempFile file(header(c.frames, c.width, c.height) + body(1, 3, 1) + FOOTER);
        rejection(file.path(), LOADER + "Error! File '" + file.path() + "' " + c.line);
    }
    // The largest sprite the limits allow still loads.
    TempFile largest(header(2, 1000, 1000) + body(2, 1000, 1000) + FOOTER);
    int result = -1;
    load(largest.path(), result);
    // Width and height of exactly 1000 load, so the limit itself is allowed.
    EXPECT_EQ(result, 0);
}

TEST_F(SpriteLimits, LongLinesAreRefusedAndOnlyAnExcerptIsLogged) {
    // 5000 'w's and two non-text bytes make 5002 characters, beyond getLine()'s 1024. The log
    // shows the first 40, then '...' and the full length.
    const std::string longLine = std::string(5000, 'w') + std::string("\x01\xff", 2);
    TempFile file(header(1, 3, 1) + "<BODY>\n" + longLine + "\nend\n</BODY>\n" + FOOTER);
    const std::vector<std::string> lines =
        rejection(file.path(), "getLine(): Error! Line 7 is longer than 1024 characters: '" +
                                   std::string(40, 'w') + "...' (5002 characters).");
    for (const std::string& line : lines) {
        EXPECT_LT(line.size(), 200u) << line.substr(0, 80);
    }
}

TEST_F(SpriteLimits, OffendingLinesAreLoggedAsAnEscapedExcerptWithTheirLength) {
    // The bytes 'a', 'b', 0x01 and a backslash, then 300 'z's: 304 characters, short enough to
    // read but wider than the frame of 3.
    const std::string binary = std::string("ab\x01\\", 4) + std::string(300, 'z');
    TempFile file(header(1, 3, 1) + "<BODY>\n" + binary + "\nend\n</BODY>\n" + FOOTER);
    // The excerpt covers 40 characters, escaped: 0x01 is written as backslash-x01 and the
    // backslash is doubled. That is 4 source bytes plus 36 'z's, then '...' and the length.
    rejection(file.path(), "\tLine 7: 'ab\\x01\\\\" + std::string(36, 'z') + "...' (304 characters)");
    rejection(file.path(), "\tError! Line 7: Line length is 304 (frame width is 3).");

    TempFile shortBinary(header(1, 3, 1) + "<BODY>\n" + std::string("a\tb\x7f", 4) + "\nend\n</BODY>\n" +
                         FOOTER);
    // A line of at most 40 characters is shown whole, without '...'; tab and 0x7f are escaped as
    // hex too.
    rejection(shortBinary.path(), "\tLine 7: 'a\\x09b\\x7f' (4 characters)");
}

TEST_F(SpriteLimits, LeftOverBodyLinesAreShownOnlyUpToALimit) {
    std::string extra;
    // 100000 extra lines follow the single frame. Only the first 20 are listed, then a count of
    // the rest, 100000 - 20 = 99980.
    for (int i = 0; i < 100000; i++) {
        extra += "zz\n";
    }
    TempFile file(header(1, 3, 1) + "<BODY>\nxxx\nend\n" + extra + "</BODY>\n" + FOOTER);
    const std::vector<std::string> lines = rejection(file.path(), "\t... and 99980 more lines.");
    EXPECT_EQ(lines.back(), LOADER + "Sprite 'limited' not loaded.");
    EXPECT_EQ(lines[0], "\tline 9: zz");
    EXPECT_EQ(lines[19], "\tline 28: zz");
    // 22 in all: the 20 listed lines, the count and the final 'not loaded'.
    EXPECT_EQ(lines.size(), 22u);
}

TEST_F(SpriteLimits, HeaderWithTooManyLinesIsRefused) {
    std::string padding;
    for (int i = 0; i < 300; i++) {
        padding += "note " + std::to_string(i) + "\n";
    }
    TempFile file("<HEADER>\n" + padding + "frames 1\nwidth 3\nheight 1\n</HEADER>\n" + body(1, 3, 1) +
                  FOOTER);
    rejection(file.path(), "readData(): Error! More than 256 lines before '</HEADER>'.");
}

// The body is checked as it is read: a bad frame stops the reading at its line, whatever follows.
TEST(SpriteFileReaderStream, ABadFrameStopsTheReadingAtItsLine) {
    LogCapture log;
    const std::string start = "<BODY>\nxxx\nend\nxy\n";
    // A million 'q's with no line break follow the bad row, as a tail the reader must never reach.
    std::istringstream stream(start + std::string(1000000, 'q'));
    gv::SpriteFileReader reader(stream);
    ASSERT_TRUE(reader.openSection("BODY"));
    EXPECT_EQ(reader.readFrame(3, 1).getText(), "xxx");
    EXPECT_EQ(reader.readFrame(3, 1).getText(), "");
    EXPECT_TRUE(log.contains("\tError! Line 4: Line length is 2 (frame width is 3)."));
    // The stream stands just after 'xy' and its line break, the end of the bad line, so nothing
    // past it was read.
    EXPECT_EQ(stream.tellg(), static_cast<std::streamoff>(start.size()));
}

} // namespace
