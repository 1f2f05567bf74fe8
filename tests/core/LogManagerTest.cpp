#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::LogCapture;
using gvtest::ScopedEnv;
using gvtest::TempFile;

TEST(LogManager, LevelFiltersLeveledLinesOnly) {
    LogCapture log;
    gv::LogManager& manager = gv::LogManager::getInstance();
    EXPECT_EQ(manager.writeLog(1, "hidden %d", 1), 0);
    EXPECT_EQ(manager.writeLog("shown %d", 2), 7);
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
    EXPECT_TRUE(std::regex_match(file.read(), std::regex("\\d\\d:\\d\\d:\\d\\d [ \\d]{3}\\d hello world\n")))
        << file.read();
}

TEST(LogManager, WritesToStandardErrorWhenNotStarted) {
    testing::internal::CaptureStderr();
    gv::LogManager::getInstance().writeLog("before start");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(err, std::regex("(\\d\\d:\\d\\d:\\d\\d|\\(time error\\)) [ \\d]{3}\\d before start\n")))
        << err;
}

TEST(LogManager, EnvironmentNameWinsOverConfiguration) {
    TempFile file;
    gv::Config::getInstance().loadConfig("logfile:/nonexistent/dir/x.log,");
    {
        ScopedEnv env("GRAVLEN_LOG", file.path());
        gv::LogManager& manager = gv::LogManager::getInstance();
        ASSERT_EQ(manager.startUp(), 0);
        manager.writeLog("first");
        manager.shutDown();
    }
    gv::Config::getInstance().resetToDefaults();
    EXPECT_NE(file.read().find("first"), std::string::npos);
}

TEST(LogManager, EachStartRewritesTheFile) {
    TempFile file("old contents\n");
    ScopedEnv env("GRAVLEN_LOG", file.path());
    gv::LogManager& manager = gv::LogManager::getInstance();
    ASSERT_EQ(manager.startUp(), 0);
    manager.writeLog("second run");
    manager.shutDown();
    EXPECT_EQ(file.read().find("old contents"), std::string::npos);
    EXPECT_NE(file.read().find("second run"), std::string::npos);
}

TEST(LogManager, UnopenableFileFailsStartUp) {
    ScopedEnv env("GRAVLEN_LOG", "");
    testing::internal::CaptureStderr();
    gv::LogManager& manager = gv::LogManager::getInstance();
    EXPECT_EQ(manager.startUp(), -1);
    EXPECT_FALSE(manager.isStarted());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("LogManager::startup(): Warning! Unable to open file ''."),
              std::string::npos);
}

TEST(LogManager, SecondStartUpWarnsAndFails) {
    LogCapture log;
    EXPECT_EQ(gv::LogManager::getInstance().startUp(), -1);
    EXPECT_TRUE(log.contains("LogManager::startup(): Warning! LogManager already started."));
}

} // namespace
