#pragma once

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/world/Box.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogCapture.h"

namespace viewtest {

// A started world with an 80 by 24 view on a 256 by 96 boundary, and a headless display whose
// text mirror shows what was drawn. The log is marked after the set-up, so linesSinceMark() gives
// what the test wrote. Objects left in the world are deleted afterwards.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::Config::getInstance().loadConfig("headless:true,");
        ASSERT_EQ(display().startUp(), 0);
        gv::GameManager::getInstance().setGameOver(false);
        ASSERT_EQ(world().startUp(), 0);
        world().setBoundary(gv::Box(gv::Vector(0, 0), 256, 96));
        world().setView(gv::Box(gv::Vector(0, 0), 80, 24));
        log.mark();
    }
    void TearDown() override {
        world().shutDown();
        gv::GameManager::getInstance().setGameOver(false);
        display().shutDown();
        gv::Config::getInstance().resetToDefaults();
    }

    static gv::WorldManager& world() { return gv::WorldManager::getInstance(); }
    static gv::DisplayManager& display() { return gv::DisplayManager::getInstance(); }

    gvtest::LogCapture log;
};

} // namespace viewtest
