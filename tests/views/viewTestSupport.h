#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/world/Box.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogCapture.h"

namespace viewtest {

// A started world with an 80 by 24 view on a 256 by 96 boundary, and a headless display whose
// text mirror shows what was drawn. Objects left in the world are deleted afterwards.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::Config::getInstance().loadConfig("headless:true,");
        ASSERT_EQ(display().startUp(), 0);
        gv::GameManager::getInstance().setGameOver(false);
        ASSERT_EQ(world().startUp(), 0);
        world().setBoundary(gv::Box(gv::Vector(0, 0), 256, 96));
        world().setView(gv::Box(gv::Vector(0, 0), 80, 24));
        setUpLines_ = log.lines().size();
    }
    void TearDown() override {
        world().shutDown();
        gv::GameManager::getInstance().setGameOver(false);
        display().shutDown();
        gv::Config::getInstance().resetToDefaults();
    }

    static gv::WorldManager& world() { return gv::WorldManager::getInstance(); }
    static gv::DisplayManager& display() { return gv::DisplayManager::getInstance(); }

    // The log lines written since the set-up.
    std::vector<std::string> newLines() const {
        const std::vector<std::string> lines = log.lines();
        return std::vector<std::string>(lines.begin() + static_cast<long>(setUpLines_), lines.end());
    }

    gvtest::LogCapture log;

private:
    std::size_t setUpLines_ = 0;
};

} // namespace viewtest
