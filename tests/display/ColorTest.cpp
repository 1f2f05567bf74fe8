// The engine's colour table and its two conversions.
#include <gtest/gtest.h>

#include "engine/display/Color.h"
#include "tests/support/LogCapture.h"

TEST(Color, PaletteColoursConvertToTheirComponents) {
    struct Case {
        gv::Color color;
        sf::Color sfml;
    };
    const Case cases[] = {
        {gv::BLACK, sf::Color(0, 0, 0)},    {gv::RED, sf::Color(255, 0, 0)},
        {gv::GREEN, sf::Color(0, 255, 0)},  {gv::YELLOW, sf::Color(255, 255, 0)},
        {gv::BLUE, sf::Color(0, 0, 255)},   {gv::MAGENTA, sf::Color(255, 0, 255)},
        {gv::CYAN, sf::Color(0, 255, 255)}, {gv::WHITE, sf::Color(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // The components start at 1, 2, 3, so a conversion that leaves them alone shows up.
        unsigned char r = 1, g = 2, b = 3;
        gv::colorToRGB(c.color, r, g, b);
        EXPECT_EQ(sf::Color(r, g, b), c.sfml) << c.color;
        EXPECT_EQ(gv::colorToSFML(c.color), c.sfml) << c.color;
    }
}

TEST(Color, CustomLeavesComponentsAloneAndDrawsWhite) {
    gvtest::LogCapture log;
    unsigned char r = 1, g = 2, b = 3;
    // CUSTOM leaves the components as they were without logging. Only colorToSFML logs, and it
    // falls back to white.
    gv::colorToRGB(gv::CUSTOM, r, g, b);
    EXPECT_EQ(sf::Color(r, g, b), sf::Color(1, 2, 3));
    EXPECT_EQ(gv::colorToSFML(gv::CUSTOM), sf::Color::White);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"colorToSFML(): Color is CUSTOM."});
}

TEST(Color, UnknownColoursAreReportedAtLevelFive) {
    // 9 lies past the palette and -1 below it. Both keep the components, draw white, and are
    // logged by each conversion with their number; the capture is set to level 5 to record these
    // lines.
    for (int value : {9, -1}) {
        gvtest::LogCapture log(5);
        unsigned char r = 1, g = 2, b = 3;
        gv::colorToRGB(static_cast<gv::Color>(value), r, g, b);
        EXPECT_EQ(sf::Color(r, g, b), sf::Color(1, 2, 3)) << value;
        EXPECT_EQ(gv::colorToSFML(static_cast<gv::Color>(value)), sf::Color::White) << value;
        const std::string number = std::to_string(value);
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"colorToRGB(): Color " + number + " not supported.",
                                            "colorToSFML(): Color " + number + " not supported."}));
    }
}
