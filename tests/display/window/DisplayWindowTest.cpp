// The display manager with a real window: start-up, the geometry of a character's block, what a
// frame shows, and objects drawing their shapes.
#include <functional>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/resources/Frame.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/VectorExpect.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/windowBackend.h"

namespace {

using DisplayWindowTest = WindowFixture;

bool allPixelsAre(const sf::Image& image, sf::Color color) {
    for (unsigned int y = 0; y < image.getSize().y; y++) {
        for (unsigned int x = 0; x < image.getSize().x; x++) {
            if (image.getPixel(x, y) != color) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST_F(DisplayWindowTest, OpensTheConfiguredWindow) {
    ASSERT_NO_FATAL_FAILURE(startDisplay("window_horizontal_pixels:640,window_vertical_pixels:480,"
                                         "window_background_color:blue,font_scale:1.3,"));
    const sf::RenderWindow& window = *display().getRenderWindow();
    EXPECT_EQ(window.getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(gvtest::windowBackend().getCharacterSize(), 10u); // 1.3 x 8 (the cell is 8 x 20), truncated
    EXPECT_EQ(display().presentFrame(), 0);
    EXPECT_TRUE(allPixelsAre(capture(), sf::Color::Blue));
}

TEST_F(DisplayWindowTest, DefaultGlyphsAreTwentyFivePoints) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    EXPECT_EQ(gvtest::windowBackend().getCharacterSize(), 25u);
}

// The font's bold glyphs advance further than a 12.8-pixel cell at 25 points: they are narrowed to
// fit, while the 32-pixel cells of a 768-pixel window with 24 rows leave their height alone.
TEST_F(DisplayWindowTest, GlyphsAreNarrowedToTheirCells) {
    struct Case {
        const char* settings;
        bool narrowed;
    };
    const Case cases[] = {{"", true}, {"font_scale:1.0,", false}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(startDisplay(c.settings));
        const float advance =
            display().getFont().getGlyph(U'M', gvtest::windowBackend().getCharacterSize(), true).advance;
        EXPECT_LE(advance * gvtest::windowBackend().getGlyphWidthScale(), gv::cellWidth() + 1e-4f)
            << c.settings;
        EXPECT_EQ(gvtest::windowBackend().getGlyphWidthScale() < 1.0f, c.narrowed) << c.settings;
        display().shutDown();
    }
}

TEST_F(DisplayWindowTest, SecondStartUpKeepsTheWindow) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    const sf::RenderWindow* window = display().getRenderWindow();
    gvtest::LogCapture log;
    EXPECT_EQ(display().startUp(), 0);
    EXPECT_EQ(display().getRenderWindow(), window);
    EXPECT_TRUE(log.contains("DisplayManager::startUp(): Already started."));
}

TEST_F(DisplayWindowTest, MissingFontFailsStartUp) {
    gvtest::LogCapture log;
    gv::Config::getInstance().loadConfig("font_file:no-such-font.ttf,");
    EXPECT_EQ(display().startUp(), -1);
    EXPECT_FALSE(display().isStarted());
    EXPECT_TRUE(log.contains("WindowBackend::open(): Unable to load font from file 'no-such-font.ttf'."));
    EXPECT_EQ(display().drawCharacter(gv::Vector(1, 1), 'x', gv::RED), -1);
}

// A character's block is its cell moved a tenth of the cell left and a fifth down; with 12.8 by 32
// pixel cells the block at the corner spans x from -1.28 to 11.52 and y from 6.4 to 38.4. Drawn
// over something else, a space shows exactly that block, whether the thing below was a shape or
// drawn into the window directly.
TEST_F(DisplayWindowTest, BlockCoversItsCellShiftedLeftAndDown) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    sf::RectangleShape white({60.0f, 60.0f});
    white.setFillColor(sf::Color::White);
    const std::function<void()> drawBelow[] = {
        [&] { EXPECT_EQ(display().drawShape(white), 0); },
        [&] {
            display().flushCharacters();
            display().getRenderWindow()->draw(white);
        },
    };
    for (const auto& below : drawBelow) {
        display().presentFrame();
        below();
        EXPECT_EQ(display().drawCharacter(gv::Vector(0, 0), ' ', gv::WHITE), 0);
        const sf::Image image = capture();
        for (unsigned int y = 0; y < 50; y++) {
            for (unsigned int x = 0; x < 50; x++) {
                const bool inBlock = x <= 11 && y >= 6 && y <= 37;
                ASSERT_EQ(image.getPixel(x, y), inBlock ? sf::Color::Black : sf::Color::White)
                    << "pixel " << x << "," << y;
            }
        }
    }
}

// A cell's own background fills its block exactly, in the kept layer and over a shape alike: a
// coloured frame of two blanks shows two blocks side by side in its two colours, and the rest of
// the picture is untouched.
TEST_F(DisplayWindowTest, CellBackgroundsFillTheirBlocks) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    const sf::Color red(200, 30, 30);
    const sf::Color blue(30, 30, 200);
    gv::Frame frame(2, 1, "  ");
    ASSERT_EQ(frame.setColors({{std::nullopt, gv::Rgb{red.r, red.g, red.b}},
                               {std::nullopt, gv::Rgb{blue.r, blue.g, blue.b}}}),
              0);
    sf::RectangleShape white({60.0f, 60.0f});
    white.setFillColor(sf::Color::White);
    for (const bool overShape : {false, true}) {
        display().presentFrame();
        if (overShape) {
            EXPECT_EQ(display().drawShape(white), 0);
        }
        // Centred on (0.5, 0): its cells are (0, 0) and (1, 0).
        ASSERT_EQ(frame.draw(gv::Vector(0.5f, 0.0f), gv::WHITE, 0), 0);
        const sf::Image image = capture();
        for (unsigned int y = 0; y < 70; y++) {
            for (unsigned int x = 0; x < 70; x++) {
                // The blocks span x from -1.28 to 11.52 and on to 24.32, y from 6.4 to 38.4.
                const bool inRow = y >= 6 && y <= 37;
                const sf::Color outside = overShape && x < 60 && y < 60 ? sf::Color::White : sf::Color::Black;
                const sf::Color expected = inRow && x <= 11 ? red : inRow && x <= 23 ? blue : outside;
                ASSERT_EQ(image.getPixel(x, y), expected)
                    << "pixel " << x << "," << y << (overShape ? " over a shape" : "");
            }
        }
    }
}

// Wholly, the overhang of a wide bold glyph included.
// A character drawn without a background stands on the one already drawn in its cell: no block of
// the window's colour around it. Sampled at the top of each block, above the glyph's ink.
TEST_F(DisplayWindowTest, ACharacterWithoutBackgroundKeepsTheBlockBeneath) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    const sf::Color floor(70, 55, 30);
    const sf::Color red(200, 30, 30);
    display().drawCharacter(gv::Vector(0, 0), U' ', sf::Color::White, floor);
    display().drawCharacter(gv::Vector(0, 0), U'.', sf::Color::Yellow);
    display().drawCharacter(gv::Vector(1, 0), U' ', sf::Color::White, floor);
    display().drawCharacter(gv::Vector(1, 0), U'.', sf::Color::Yellow, red);
    display().drawCharacter(gv::Vector(2, 0), U'.', sf::Color::Yellow);
    const sf::Image image = capture();
    // The blocks span x from -1.28 on, 12.8 pixels each, and y from 6.4 to 38.4.
    EXPECT_EQ(image.getPixel(2, 8), floor) << "kept";
    EXPECT_EQ(image.getPixel(15, 8), red) << "set";
    EXPECT_EQ(image.getPixel(28, 8), sf::Color::Black) << "the window's, where nothing was drawn";
}

TEST_F(DisplayWindowTest, LaterCharacterInACellHidesTheEarlierOne) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    display().presentFrame();
    display().drawCharacter(gv::Vector(3, 2), 'W', gv::RED);
    display().drawCharacter(gv::Vector(3, 2), 'i', gv::GREEN);
    const sf::Image both = capture();
    display().presentFrame();
    display().drawCharacter(gv::Vector(3, 2), 'i', gv::GREEN);
    const sf::Image secondOnly = capture();
    EXPECT_EQ(compareImages(both, secondOnly).differingPixels, 0);
    int inked = 0;
    for (unsigned int y = 64; y <= 110; y++) {
        for (unsigned int x = 30; x <= 60; x++) {
            inked += secondOnly.getPixel(x, y) != sf::Color::Black;
        }
    }
    EXPECT_GT(inked, 20);
}

// A glyph reaching past its block (blocks sit a tenth of a cell to the left) keeps its right side:
// the next cell's block is drawn before it.
TEST_F(DisplayWindowTest, NeighbouringBlocksLeaveWideGlyphsWhole) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    display().presentFrame();
    display().drawCharacter(gv::Vector(3, 2), 'W', gv::WHITE);
    const sf::Image alone = capture();
    display().presentFrame();
    display().drawCharacter(gv::Vector(3, 2), 'W', gv::WHITE);
    display().drawCharacter(gv::Vector(4, 2), ' ', gv::WHITE);
    EXPECT_EQ(compareImages(alone, capture()).differingPixels, 0);
    int overhang = 0; // inked pixels of the W inside the next cell's block, x from 49.92
    for (unsigned int y = 70; y <= 101; y++) {
        for (unsigned int x = 50; x <= 60; x++) {
            overhang += alone.getPixel(x, y) != sf::Color::Black;
        }
    }
    EXPECT_GT(overhang, 0) << "the W is no wider than its cell: nothing is shown";
}

TEST_F(DisplayWindowTest, PresentingClearsForTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    display().presentFrame();
    EXPECT_EQ(display().drawText(gv::Vector(2, 2), "frame", gv::ALIGN_LEFT, gv::YELLOW), 0);
    EXPECT_EQ(display().drawText(gv::Vector(2, 3), "", gv::ALIGN_LEFT, gv::YELLOW), 0);
    EXPECT_FALSE(allPixelsAre(capture(), sf::Color::Black));
    EXPECT_EQ(display().presentFrame(), 0);
    EXPECT_EQ(display().getCellRow(2).substr(0, 7), "  frame");
    EXPECT_TRUE(allPixelsAre(capture(), sf::Color::Black));
}

TEST_F(DisplayWindowTest, ObjectsDrawTheirShapeAtTheirPosition) {
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    gv::WorldManager& world = gv::WorldManager::getInstance();
    ASSERT_EQ(world.startUp(), 0);
    world.setView(gv::Box(gv::Vector(0, 0), 80, 24));
    auto* plain = new gv::Object();
    plain->setPosition(gv::Vector(40, 20));
    auto* marked = new gv::Object();
    marked->setPosition(gv::Vector(20, 10));
    gv::Shape circle;
    circle.setType(gv::CIRCLE);
    circle.setSize(10.0f);
    circle.setColor(gv::RED);
    marked->setShape(circle);

    display().presentFrame();
    world.draw();
    const sf::Image image = capture();
    world.shutDown();
    // Radius 10 with its box's corner at (256 - 5, 320 - 5): the centre is at (261, 325).
    EXPECT_EQ(image.getPixel(261, 325), sf::Color::Red);
    EXPECT_EQ(image.getPixel(261, 340), sf::Color::Black);
    EXPECT_EQ(image.getPixel(40 * 12 + 5, 20 * 32 + 5), sf::Color::Black) << "no shape, nothing drawn";
}

// Full screen takes the desktop's mode (the test server's 1280 x 1024) and centres the grid, scaled
// by 1.25 to 1280 x 960 between bars 32 pixels high.
TEST_F(DisplayWindowTest, FullScreenCentresTheScaledGrid) {
    ASSERT_NO_FATAL_FAILURE(startDisplay("window_style:fullscreen,"));
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    ASSERT_EQ(display().getRenderWindow()->getSize(), sf::Vector2u(desktop.width, desktop.height));
    ASSERT_EQ(desktop.width, 1280u);
    ASSERT_EQ(desktop.height, 1024u);
    gvtest::expectVector(gvtest::windowBackend().windowPixelsToSpaces(168, 32 + 220), gv::Vector(10.5f, 5.5f),
                         "middle of cell (10, 5)");
    gvtest::expectVector(gvtest::windowBackend().windowPixelsToSpaces(0, 0), gv::Vector(0.0f, -0.8f),
                         "in the top bar");

    display().presentFrame();
    display().drawText(gv::Vector(0, 0), "########", gv::ALIGN_LEFT, gv::GREEN);
    const sf::Image picture = capture();
    int green = 0, inBars = 0;
    for (unsigned int y = 0; y < 1024; y++) {
        for (unsigned int x = 0; x < 1280; x++) {
            const bool bar = y < 32 || y >= 992;
            inBars += bar && picture.getPixel(x, y) != sf::Color::Black;
            green += !bar && picture.getPixel(x, y).g > 128;
        }
    }
    EXPECT_EQ(inBars, 0);
    EXPECT_GT(green, 100);
}
