#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/platform/TimeSource.h"
#include "tests/support/TempFile.h"

namespace gvtest {

// Runs the real game manager on a configuration file and a log file of the test's own; puts the
// game manager, the log, the clock and the settings back afterwards.
class GameRun : public ::testing::Test {
protected:
    // Starts the game with `settings` as its configuration file, the log at `logLevel`, and on
    // `time` when given (the real clock otherwise). Returns what the game manager's start-up does.
    int startGame(const std::string& settings, int logLevel = 0, gv::TimeSource* time = nullptr) {
        config_.write(settings);
        gv::Config::getInstance().resetToDefaults();
        if (time) {
            gv::TimeSource::install(time);
        }
        gv::LogManager::getInstance().setLogLevel(logLevel);
        gv::LogManager::getInstance().setFlush(true);
        return game().startUp();
    }

    void TearDown() override {
        if (game().isStarted()) {
            game().shutDown();
        }
        game().setGameOver(false);
        gv::LogManager::getInstance().setFlush(false);
        gv::LogManager::getInstance().setLogLevel(0);
        gv::TimeSource::install(nullptr);
        gv::Config::getInstance().resetToDefaults();
    }

    static gv::GameManager& game() { return gv::GameManager::getInstance(); }

    std::string logText() const { return log_.read(); }
    std::vector<std::string> logLines() const { return linesOf(log_.read()); }
    // How many log lines contain `fragment`.
    int countLines(const std::string& fragment) const {
        int count = 0;
        for (const std::string& line : logLines()) {
            count += line.find(fragment) != std::string::npos;
        }
        return count;
    }

private:
    TempFile config_;
    TempFile log_;
    ScopedEnv configEnv_{"GRAVLEN_CONFIG", config_.path()};
    ScopedEnv logEnv_{"GRAVLEN_LOG", log_.path()};
};

} // namespace gvtest
