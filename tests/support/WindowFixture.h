#pragma once

#include <string>

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "engine/display/DisplayManager.h"
#include "tests/support/ImageDifference.h"

// Starts the display manager with a real window on the test X server and stops it afterwards,
// leaving the configuration at its defaults.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads `settings` (configuration text) and starts the display manager; records a failure if
    // no window opens.
    void startDisplay(const std::string& settings = "");

    gv::DisplayManager& display() { return gv::DisplayManager::getInstance(); }
    // The pixels drawn so far this frame (characters included), read back from the window.
    sf::Image capture();
};
