/*
 * Drives the shared logging singleton through its public calls. The tests cover level filtering,
 * the time and step prefixes, and standard error before start. They also cover GRAVLEN_LOG winning
 * over the logfile setting, rewriting on start, rotation at logfile_max_kb, SFML error output
 * turned into log lines, and refusing a second start. Tests that change Config restore its
 * defaults, and tests that start the manager shut it down again, because both singletons outlive
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include <SFML/System/Err.hpp>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::LogCapture;
using gvtest::ScopedEnv;
using gvtest::TempFile;

TEST(LogManager, LevelFiltersLeveledLinesOnly) {
    LogCapture log;
    gv::LogManager& manager = gv::LogManager::getInstance();
    // A leveled line shows only when its level is at most the log level, so level 1 is filtered
    // here and returns 0. The unleveled form is never filtered and returns 7, the length of "shown
    // 2".
    EXPECT_EQ(manager.writeLog(1, "hidden %d", 1), 0);
    EXPECT_EQ(manager.writeLog("shown %d", 2), 7);
    // From here level five passes (5 <= 5) and level six does not.
    manager.setLogLevel(5);
    manager.writeLog(5, "level five");
    manager.writeLog(6, "level six");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"shown 2", "level five"}));
}

TEST(LogManager, LinesCarryTimeAndStepPrefixes) {
    TempFile file;
    ScopedEnv env("GRAVLEN_LOG", file.path());
    gv::LogManager& manager = gv::LogManager::getInstance();
    ASSERT_EQ(manager.startUp(), 0);
    manager.writeLog("hello %s", "world");
    manager.shutDown();
    // Each line is hh:mm:ss, a space, the step count right-aligned in four columns, a space, then
    // the message and a newline.
    EXPECT_TRUE(std::regex_match(file.read(), std::regex("\\d\\d:\\d\\d:\\d\\d [ \\d]{3}\\d hello world\n")))
        << file.read();
}

TEST(LogManager, WritesToStandardErrorWhenNotStarted) {
    testing::internal::CaptureStderr();
    gv::LogManager::getInstance().writeLog("before start");
    const std::string err = testing::internal::GetCapturedStderr();
    // Before startUp the line goes to standard error; the pattern also accepts "(time error)" in
    // place of the clock.
    EXPECT_TRUE(std::regex_match(err, std::regex("(\\d\\d:\\d\\d:\\d\\d|\\(time error\\)) [ \\d]{3}\\d before start\n")))
        << err;
}

TEST(LogManager, EnvironmentNameWinsOverConfiguration) {
    TempFile file;
    // The logfile setting names a folder that does not exist, so a successful startUp shows that
    // the GRAVLEN_LOG path was used instead.
    gv::Config::getInstance().loadConfig("logfile:/nonexistent/dir/x.log,");
    {
        ScopedEnv env("GRAVLEN_LOG", file.path());
        gv::LogManager& manager = gv::LogManager::getInstance();
        ASSERT_EQ(manager.startUp(), 0);
        manager.writeLog("first");
        manager.shutDown();
    }
    // Restored so later tests that start the log do not pick up the unwritable logfile setting.
    gv::Config::getInstance().resetToDefaults();
    EXPECT_NE(file.read().find("first"), std::string::npos);
}

TEST(LogManager, EachStartRewritesTheFile) {
    // The file already holds a line; after startUp it is gone, so startUp truncates the file
    // rather than appending to it.
    TempFile file("old contents\n");
    ScopedEnv env("GRAVLEN_LOG", file.path());
    gv::LogManager& manager = gv::LogManager::getInstance();
    ASSERT_EQ(manager.startUp(), 0);
    manager.writeLog("second run");
    manager.shutDown();
    EXPECT_EQ(file.read().find("old contents"), std::string::npos);
    EXPECT_NE(file.read().find("second run"), std::string::npos);
}

TEST(LogManager, UnopenableFileFailsStartUpSayingWhyAndWhatToDo) {
    ScopedEnv env("GRAVLEN_LOG", "/nonexistent/dir/x.log");
    // Cleared first because only the first reported failure is kept, and one left over from
    // another test would mask this one.
    gv::clearStartUpFailure();
    testing::internal::CaptureStderr();
    gv::LogManager& manager = gv::LogManager::getInstance();
    EXPECT_EQ(manager.startUp(), -1);
    EXPECT_FALSE(manager.isStarted());
    // The expected line gives the path, the system's reason, and both ways to pick another file.
    // It is printed to standard error and kept as the start-up failure.
    const std::string line =
        "LogManager::startup(): Warning! Unable to open file '/nonexistent/dir/x.log'. No such "
        "file or directory: set GRAVLEN_LOG, or the logfile setting, to a file in a writable "
        "folder.";
    EXPECT_NE(testing::internal::GetCapturedStderr().find(line), std::string::npos);
    EXPECT_EQ(gv::startUpFailure(), line);
    // Cleared again so the recorded failure does not leak into later tests.
    gv::clearStartUpFailure();
}

// The log keeps every line whole: at the cap the file becomes "<name>.1" (replacing an older one)
// and the log goes on in a fresh file that says where the earlier lines are.
TEST(LogManager, AtTheSizeCapTheFileRotatesOnceAndNoLineIsLost) {
    TempFile file;
    const std::string previous = file.path() + ".1";
    ScopedEnv env("GRAVLEN_LOG", file.path());
    // With a 1 KB cap and both prefixes off, each line is exactly its text plus a newline. That
    // makes the rotation points predictable.
    gv::Config::getInstance().loadConfig("logfile_max_kb:1,");
    gv::LogManager& manager = gv::LogManager::getInstance();
    manager.setTimePrefix(false);
    manager.setStepPrefix(false);
    ASSERT_EQ(manager.startUp(), 0);
    // Every file after the first begins with this note naming the ".1" file, so the older
    // surviving file begins with it too.
    const std::string continued = "LogManager::writeLog(): The log continues from '" + previous + "'.";
    // 40 lines of 100 bytes into files of 1024: the first file takes lines 1 to 11; each later one
    // starts with the 77-byte note and takes ten lines; the last one holds lines 32 to 40, and the
    // ".1" file the ten before.
    std::vector<std::string> written;
    for (int i = 1; i <= 40; i++) {
        written.push_back("line " + std::to_string(100 + i) + " " + std::string(90, 'x'));
        manager.writeLog("%s", written.back().c_str());
    }
    manager.shutDown();
    // Prefixes and configuration go back to their defaults before the checks, since later tests
    // share the manager and Config.
    manager.setTimePrefix(true);
    manager.setStepPrefix(true);
    gv::Config::getInstance().resetToDefaults();
    std::ifstream older(previous);
    std::stringstream olderText;
    olderText << older.rdbuf();
    // Deleted by hand once read, so it does not stay beside the temporary file.
    std::remove(previous.c_str());

    std::vector<std::string> expectedOlder = {continued};
    expectedOlder.insert(expectedOlder.end(), written.begin() + 21, written.begin() + 31);
    std::vector<std::string> expectedNewer = {continued};
    expectedNewer.insert(expectedNewer.end(), written.begin() + 31, written.end());
    EXPECT_EQ(gvtest::linesOf(olderText.str()), expectedOlder);
    EXPECT_EQ(gvtest::linesOf(file.read()), expectedNewer);
}

TEST(LogManager, NoCapMeansOneFileForEveryLine) {
    TempFile file;
    ScopedEnv env("GRAVLEN_LOG", file.path());
    // A cap of 0 disables rotation: fifty lines of over 100 bytes each, about 5 KB with prefixes,
    // stay in one file and no ".1" appears.
    gv::Config::getInstance().loadConfig("logfile_max_kb:0,");
    gv::LogManager& manager = gv::LogManager::getInstance();
    ASSERT_EQ(manager.startUp(), 0);
    for (int i = 0; i < 50; i++) {
        manager.writeLog("%s", std::string(100, 'x').c_str());
    }
    manager.shutDown();
    gv::Config::getInstance().resetToDefaults();
    EXPECT_EQ(gvtest::linesOf(file.read()).size(), 50u);
    EXPECT_FALSE(std::ifstream(file.path() + ".1").good());
}

// What SFML reports while the log is open becomes log lines; the terminal gets it back after.
TEST(LogManager, SfmlErrorsAreLoggedWhileStarted) {
    std::string heard;
    {
        LogCapture log;
        // The listener is called with each logged line until it is set back to nullptr. That is
        // why "not heard" reaches the capture but not the string.
        gv::LogManager::getInstance().setListener(
            [&heard](const std::string& message) { heard += message + "|"; });
        // Each std::endl ends one SFML message. The pieces streamed before it, a number included,
        // join into one log line prefixed "SFML: ".
        sf::err() << "Failed to load font \"x.ttf\" (failed to create the font face)" << std::endl;
        sf::err() << "two " << 2 << " pieces" << std::endl;
        gv::LogManager::getInstance().setListener(nullptr);
        gv::LogManager::getInstance().writeLog("not heard");
        EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                   "SFML: Failed to load font \"x.ttf\" (failed to create the font face)",
                                   "SFML: two 2 pieces", "not heard"}));
    }
    EXPECT_EQ(heard,
              "SFML: Failed to load font \"x.ttf\" (failed to create the font face)|SFML: two 2 pieces|");
    // Once the LogCapture scope has ended, sf::err() writes to standard error again, without the
    // prefix.
    testing::internal::CaptureStderr();
    sf::err() << "after" << std::endl;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

TEST(LogManager, SecondStartUpWarnsAndFails) {
    LogCapture log;
    // Inside a LogCapture the manager is already started, so this call must return -1 and log the
    // warning.
    EXPECT_EQ(gv::LogManager::getInstance().startUp(), -1);
    EXPECT_TRUE(log.contains("LogManager::startup(): Warning! LogManager already started."));
}

} // namespace
