/*
 * Runs the built sprite checker as a child process on temporary sprite files and checks its merged
 * output and exit code. For a good file it prints the loader's log, a boxed drawing of the first
 * frame and a GOOD summary. A broken one gets the loader's errors and a REJECTED line, and a count
 * ends the run. It exits 0 when every file loads, 1 when any fails and 2 when given no files.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::TempFile;

const std::string GOOD =
    "<HEADER>\nframes 2\nwidth 3\nheight 2\ncolor red\ntransparency #\nslowdown 4\n</HEADER>\n"
    "<BODY>\n#a#\nbcd\nend\nefg\n#h#\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";

class SpriteCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GV_SPRITE_CHECK is the checker's path, empty when the tools are not built, in which case
        // the tests are skipped rather than failed.
        if (std::string(GV_SPRITE_CHECK).empty()) {
            GTEST_SKIP() << "the tools are not built (GRAVLEN_BUILD_TOOLS is off)";
        }
    }
};

// Runs the checker on `arguments` without ALSOFT_DRIVERS, with standard error merged into the output.
gvtest::CommandRun runChecker(const std::string& arguments) {
    // The path is single-quoted for the shell, and '2>&1' puts the loader's error lines into the
    // same captured output.
    return gvtest::runCommand(std::string("env -u ALSOFT_DRIVERS '") + GV_SPRITE_CHECK + "' " + arguments + " 2>&1");
}

TEST_F(SpriteCheckTest, DrawsGoodFilesAndRejectsBrokenOnes) {
    TempFile good(GOOD);
    TempFile broken(GOOD.substr(0, GOOD.find("efg")) + "ef" + GOOD.substr(GOOD.find("efg") + 3));
    const gvtest::CommandRun run = runChecker(good.path() + " " + broken.path());
    EXPECT_EQ(run.exitCode, 1);
    const std::string expected =
        "== " + good.path() +
        "\n"
        "ResourceManager::loadSprite(): Loading sprite '" +
        good.path() +
        "'.\n"
        "ResourceManager::loadSprite(): Opened file '" +
        good.path() +
        "'.\n"
        "\t      Frames: 2\n\t       Width: 3\n\t      Height: 2\n\t    Slowdown: 4\n"
        "\tTransparency: #\n\t       Color: red\n"
        "ResourceManager::loadSprite(): Sprite '" +
        good.path() +
        "' loaded.\n"
        "    +---+\n    | a |\n    |bcd|\n    +---+\n"
        "GOOD      " +
        good.path() + ": 2 frames of 3 x 2, red, slowdown 4, transparent '#'\n";
    // Only the good file's part, which comes first, is compared in full; its transparent '#' cells
    // are drawn as blanks.
    EXPECT_EQ(run.output.substr(0, expected.size()), expected);
    EXPECT_NE(run.output.find("\tError! Line 13: Line length is 2 (frame width is 3).\n\tLine 13: 'ef'\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("REJECTED  " + broken.path() + ": see the messages above\n"),
              std::string::npos);
    EXPECT_NE(run.output.find("Checked 2 files: 1 good, 1 rejected.\n"), std::string::npos);
}

TEST_F(SpriteCheckTest, ExitsZeroOnlyWhenEveryFileLoads) {
    TempFile good(GOOD);
    EXPECT_EQ(runChecker(good.path() + " " + good.path()).exitCode, 0);
    EXPECT_EQ(runChecker(good.path() + " no-such-sprite.txt").exitCode, 1);
    EXPECT_EQ(runChecker("").exitCode, 2);
}

// Piped, the checker cannot paint: it draws the characters and lists the colours by key, and an
// image of the character-art editor is shown the same way.
TEST_F(SpriteCheckTest, ShowsCharactersBeyondAsciiAndListsTheColours) {
    // In the expected listing the key 'r' appears as 'a', and '-' stands for a colour left at the
    // default, here r's background.
    TempFile colored("<HEADER>\nframes 1\nwidth 3\nheight 2\ntransparency .\n</HEADER>\n"
                     "<BODY>\n┌─┐\n░.█\nend\n</BODY>\n"
                     "<COLORS>\nr #ff0000\nb #000080 #ffffff\nend\nrrr\nb  \nend\n</COLORS>\n"
                     "<FOOTER>\nversion 1\n</FOOTER>\n");
    const std::string expected = "    +---+\n    |┌─┐|\n    |░ █|\n    +---+\n"
                                 "    colours ('-' is the default):\n"
                                 "    |aaa|\n    |b  |\n"
                                 "    a #ff0000 on -\n"
                                 "    b #000080 on #ffffff\n"
                                 "GOOD      " +
                                 colored.path() + ": 1 frame of 3 x 2, white, slowdown 0, transparent '.'\n";
    const gvtest::CommandRun run = runChecker(colored.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
}

} // namespace
