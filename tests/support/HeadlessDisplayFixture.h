#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/display/DisplayManager.h"

// Runs the display manager without a window, on the default settings plus those a test gives, and
// stops it afterwards with the configuration back at its defaults, so that no test sees what an
// earlier one set.
class HeadlessDisplayFixture : public ::testing::Test {
protected:
    // Starts the display headless with `settings` (configuration text) over the defaults.
    void start(const std::string& settings = "") {
        gv::Config::getInstance().resetToDefaults();
        gv::Config::getInstance().loadConfig("headless:true," + settings);
        ASSERT_EQ(display.startUp(), 0);
    }
    void TearDown() override {
        display.shutDown();
        gv::Config::getInstance().resetToDefaults();
    }

    gv::DisplayManager& display = gv::DisplayManager::getInstance();
};
