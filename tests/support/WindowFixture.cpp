/*
 * Wraps each window test around the display manager singleton: SetUp points DISPLAY at a test X
 * server, startDisplay resets the configuration, loads the test's settings and starts a window,
 * and TearDown shuts the display down and restores the defaults so that the next test starts from
 * them.
 */
#include "tests/support/WindowFixture.h"

#include <SFML/Graphics/Texture.hpp>

#include "engine/core/Config.h"
#include "engine/display/window/WindowBackend.h"
#include "tests/support/TestDisplay.h"

void WindowFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(useTestDisplay(error)) << error;
}

void WindowFixture::TearDown() {
    display().shutDown();
    gv::Config::getInstance().resetToDefaults();
}

void WindowFixture::startDisplay(const std::string& settings) {
    gv::Config::getInstance().resetToDefaults();
    if (!settings.empty()) {
        gv::Config::getInstance().loadConfig(settings);
    }
    ASSERT_EQ(display().startUp(), 0);
    // Asked without taking the window, which would make every frame be drawn whole.
    ASSERT_NE(dynamic_cast<gv::WindowBackend*>(display().getBackend()), nullptr);
}

sf::Image WindowFixture::capture() {
    sf::Image picture = display().capturePicture();
    // A picture of zero width is taken as a failed read; it is still returned.
    if (picture.getSize().x == 0) {
        ADD_FAILURE() << "cannot capture the window";
    }
    return picture;
}
