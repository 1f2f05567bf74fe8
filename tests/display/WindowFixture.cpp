/*
 * Fixture for tests that draw into a real window. SetUp only switches to a test display, and each
 * test then starts the display itself through startDisplay, which resets the configuration before
 * loading its own settings. TearDown turns damage tracking back on, shuts the display down and
 * resets the configuration. compareImages counts the pixels that differ in any RGBA channel.
 */
#include "tests/display/WindowFixture.h"

#include <algorithm>
#include <cstdlib>

#include <SFML/Graphics/Texture.hpp>

#include "engine/core/Config.h"
#include "engine/display/WindowBackend.h"
#include "tests/display/TestDisplay.h"

void WindowFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(useTestDisplay(error)) << error;
}

void WindowFixture::TearDown() {
    // Whatever state the test left damage tracking in, it is turned back on before shutdown.
    display().setDamageTracking(true);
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
    // A zero-width image means the capture failed. The failure is recorded, but the empty image is
    // still returned, so the test goes on.
    if (picture.getSize().x == 0) {
        ADD_FAILURE() << "cannot capture the window";
    }
    return picture;
}

ImageDifference compareImages(const sf::Image& a, const sf::Image& b) {
    ImageDifference difference;
    if (a.getSize() != b.getSize()) {
        // When the sizes differ, 256 is above any real channel difference, which is at most 255;
        // differingPixels stays 0.
        difference.maxChannelDifference = 256;
        return difference;
    }
    const sf::Uint8* first = a.getPixelsPtr();
    const sf::Uint8* second = b.getPixelsPtr();
    const std::size_t pixels = static_cast<std::size_t>(a.getSize().x) * a.getSize().y;
    for (std::size_t p = 0; p < pixels; p++) {
        int largest = 0;
        for (std::size_t channel = 0; channel < 4; channel++) {
            // Each pixel is four bytes. A pixel counts once however many of its channels differ,
            // and the largest difference among them is kept.
            largest = std::max(largest, std::abs(first[p * 4 + channel] - second[p * 4 + channel]));
        }
        if (largest > 0) {
            difference.differingPixels++;
            difference.maxChannelDifference = std::max(difference.maxChannelDifference, largest);
        }
    }
    return difference;
}
