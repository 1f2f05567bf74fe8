#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/path/Path.h"
#include "engine/platform/TimeSource.h"
#include "engine/world/Box.h"
#include "engine/world/Vector.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TempFile.h"

namespace pathtest {

// A box exactly one cell large: neighbours' boxes touch along their shared edge.
const gv::Box CELL_BOX(gv::Vector(-0.5f, -0.5f), 1.0f, 1.0f);

inline gv::Vector at(int x, int y) { return gv::Vector(static_cast<float>(x), static_cast<float>(y)); }

inline std::vector<gv::Vector> nodesOf(const gv::Path& path) { return path.getNodes(); }

inline void setGrid(float width, float height) {
    gv::WorldManager::getInstance().setBoundary(gv::Box(gv::Vector(0, 0), width, height));
}

// Time that moves by `tick` microseconds at every reading and by the full length of every sleep,
// so that a time budget covers a known number of readings.
class TickingTime : public gv::TimeSource {
public:
    std::int64_t nowMicroseconds() override {
        now += tick;
        return now;
    }
    void sleepMilliseconds(int milliseconds) override {
        sleeps.push_back(milliseconds);
        now += milliseconds * 1000LL;
    }

    std::int64_t now = 1000000;
    std::int64_t tick = 1;
    std::vector<int> sleeps;
};

// The real game manager, started on a ticking clock with a frame time of 30 ms (so a path cycle
// takes at least 3 ms) and the log at level 5; everything is shut down afterwards.
class PathGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::Config::getInstance().resetToDefaults();
        gv::TimeSource::install(&time);
        gv::LogManager::getInstance().setLogLevel(5);
        gv::LogManager::getInstance().setFlush(true);
        ASSERT_EQ(game().startUp(), 0);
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

    std::vector<std::string> logLines() const { return gvtest::linesOf(log_.read()); }
    // Whether a line of the log ends with `message` (lines start with the time and the frame).
    bool logged(const std::string& message) const { return logIndex(message) >= 0; }
    int logIndex(const std::string& message) const {
        const std::vector<std::string> lines = logLines();
        for (size_t i = 0; i < lines.size(); i++) {
            const std::string& line = lines[i];
            if (line.size() >= message.size() &&
                line.compare(line.size() - message.size(), message.size(), message) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    TickingTime time;

private:
    gvtest::TempFile config_{"headless:true,frame_time:30,"};
    gvtest::TempFile log_;
    gvtest::ScopedEnv configEnv_{"GRAVLEN_CONFIG", config_.path()};
    gvtest::ScopedEnv logEnv_{"GRAVLEN_LOG", log_.path()};
};

} // namespace pathtest
