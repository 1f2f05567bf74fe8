// The display manager without a window: settings, conversions, text layout, the cell mirror and
// the failures of drawing when nothing can be drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Config.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/drawBox.h"
#include "engine/world/WorldManager.h"
#include "tests/support/HeadlessDisplayFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFile.h"
#include "tests/support/VectorExpect.h"

namespace {

// Every test here uses the headless fixture's start(settings), so the display manager runs with no
// window.
class HeadlessDisplayTest : public HeadlessDisplayFixture {};

} // namespace

TEST_F(HeadlessDisplayTest, StartsWithoutAWindowAndEveryDrawFails) {
    gvtest::LogCapture log(1);
    start("window_horizontal_chars:100,window_vertical_chars:30,");
    EXPECT_TRUE(log.contains("DisplayManager::startUp(): not doing graphics since in headless mode."));
    EXPECT_TRUE(display.isStarted());
    EXPECT_EQ(display.getRenderWindow(), nullptr);
    EXPECT_EQ(display.getWindowHorizontalChars(), 100);
    EXPECT_EQ(display.getWindowVerticalChars(), 30);
    // With no window, every draw returns -1, an empty text and presentFrame included, even though
    // the grid was sized from the settings.
    EXPECT_EQ(display.drawCharacter(gv::Vector(1, 1), 'x', gv::RED), -1);
    EXPECT_EQ(display.drawCharacter(gv::Vector(1, 1), 'x', 1, 2, 3), -1);
    EXPECT_EQ(display.drawText(gv::Vector(1, 1), "text", gv::ALIGN_LEFT, gv::RED), -1);
    EXPECT_EQ(display.drawText(gv::Vector(1, 1), "", gv::ALIGN_LEFT, gv::RED), -1);
    EXPECT_EQ(display.drawShape(sf::CircleShape(3.0f)), -1);
    EXPECT_EQ(display.presentFrame(), -1);
}

TEST_F(HeadlessDisplayTest, SecondStartUpChangesNothing) {
    start();
    gvtest::LogCapture log;
    gv::Config::getInstance().loadConfig("window_horizontal_chars:50,");
    // A second startUp returns 0 and logs, but reads no settings: the width stays at the default
    // 80 although 50 was just loaded.
    EXPECT_EQ(display.startUp(), 0);
    EXPECT_TRUE(log.contains("DisplayManager::startUp(): Already started."));
    EXPECT_EQ(display.getWindowHorizontalChars(), 80);
}

// Not started, the shared manager fails each of the four calls with -1 and logs the same line once
// per call.
TEST(DisplayNotStarted, EveryDrawFailsAndSaysSo) {
    gvtest::LogCapture log;
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    ASSERT_FALSE(display.isStarted());
    EXPECT_EQ(display.drawCharacter(gv::Vector(1, 1), 'x', gv::RED), -1);
    EXPECT_EQ(display.drawText(gv::Vector(1, 1), "x", gv::ALIGN_LEFT, gv::RED), -1);
    EXPECT_EQ(display.presentFrame(), -1);
    EXPECT_EQ(display.drawShape(sf::CircleShape(3.0f)), -1);
    EXPECT_EQ(log.lines(), std::vector<std::string>(4, "DisplayManager not started!"));
}

TEST_F(HeadlessDisplayTest, ConvertsBetweenCellsAndPixels) {
    struct Case {
        const char* settings;
        gv::Vector cells;
        gv::Vector pixels;
    };
    // Default cells measure 12.8 by 32 pixels, so (10, 5) cells are (128, 160) pixels, and
    // negative or fractional cells scale the same way. With 800 by 600 pixels over 100 by 30
    // characters, a cell is 8 by 20, so (10, 5) becomes (80, 100).
    const Case cases[] = {
        {"", {10, 5}, {128, 160}},
        {"", {0, 0}, {0, 0}},
        {"", {-1, 2.5f}, {-12.8f, 80}},
        {"window_horizontal_pixels:800,window_vertical_pixels:600,window_horizontal_chars:100,"
         "window_vertical_chars:30,",
         {10, 5},
         {80, 100}},
    };
    for (const Case& c : cases) {
        start(c.settings);
        gvtest::expectVector(display.spacesToPixels(c.cells), c.pixels, c.settings);
        gvtest::expectVector(display.pixelsToSpaces(c.pixels), c.cells, c.settings);
        // Shut down after each case, because a started manager ignores new settings on startUp.
        display.shutDown();
    }
}

TEST_F(HeadlessDisplayTest, CellSizeIsPixelsPerCharacterUnrounded) {
    start("window_horizontal_pixels:1000,window_vertical_pixels:700,window_horizontal_chars:80,"
          "window_vertical_chars:24,");
    // 1000 / 80 gives exactly 12.5, and 700 / 24 gives about 29.17, left unrounded.
    EXPECT_FLOAT_EQ(gv::cellWidth(), 12.5f);
    EXPECT_FLOAT_EQ(gv::cellHeight(), 700.0f / 24.0f);
}

TEST_F(HeadlessDisplayTest, ConversionsLogAtLevelThirty) {
    start();
    // Each conversion logs its input and result with two decimals, at level 30.
    gvtest::LogCapture log(30);
    display.spacesToPixels(gv::Vector(10, 5));
    display.pixelsToSpaces(gv::Vector(128, 160));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "spacesToPixels(int): spaces (10.00,5.00) = pixels (128.00,160.00)",
                               "pixelsToSpaces(): pixels (128.00,160.00) = spaces (10.00,5.00)",
                           }));
}

TEST_F(HeadlessDisplayTest, TextIsPlacedByItsAlignment) {
    struct Case {
        std::string text;
        int align;
        int firstColumn;
    };
    // Centred text starts at the position minus half its length, rounded down: 10 - 5 / 2 = 8 for
    // HELLO and 10 - 4 / 2 = 8 for ABCD. Right-aligned HELLO starts at 10 - 5 = 5, so its last
    // letter is in column 9.
    const Case cases[] = {
        {"HELLO", gv::ALIGN_CENTER, 8}, // the middle character on the position
        {"HELLO", gv::ALIGN_RIGHT, 5},  // the last character one cell left of it
        {"HELLO", gv::ALIGN_LEFT, 10},
        {"ABCD", gv::ALIGN_CENTER, 8},
        {"ABCD", 7, 10}, // unknown alignments act as left
    };
    start();
    for (const Case& c : cases) {
        display.drawText(gv::Vector(10, 3), c.text, static_cast<gv::TextAlign>(c.align), gv::GREEN);
        // Each case is presented alone; the next frame starts blank, so earlier cases do not show
        // through.
        display.presentFrame();
        const std::string expected = std::string(static_cast<std::size_t>(c.firstColumn), ' ') + c.text;
        EXPECT_EQ(display.getCellRow(3).substr(0, expected.size()), expected) << c.text << " " << c.align;
        EXPECT_EQ(display.getCellColor(c.firstColumn, 3), sf::Color::Green) << c.text;
        // The cell right after the text stays blank, so nothing extra was drawn.
        EXPECT_EQ(display.getCellCharacter(c.firstColumn + static_cast<int>(c.text.size()), 3), ' ')
            << c.text;
    }
}

TEST_F(HeadlessDisplayTest, MirrorShowsTheLastPresentedFrame) {
    start();
    // Drawing goes into a pending frame; the mirror changes only when a frame is presented.
    display.drawCharacter(gv::Vector(4, 2), 'a', gv::RED);
    display.drawCharacter(gv::Vector(4, 2), 'b', 10, 20, 30);     // same cell: the later one shows
    display.drawCharacter(gv::Vector(6.4f, 2.6f), 'c', gv::BLUE); // nearest cell: (6, 3)
    display.drawCharacter(gv::Vector(-1, 0), 'd', gv::BLUE);      // outside: ignored
    display.drawCharacter(gv::Vector(80, 0), 'e', gv::BLUE);
    display.drawCharacter(gv::Vector(0, 24), 'f', gv::BLUE);
    EXPECT_EQ(display.getCellCharacter(4, 2), ' ') << "not shown before the frame is presented";

    display.presentFrame();
    EXPECT_EQ(display.getCellCharacter(4, 2), 'b');
    EXPECT_EQ(display.getCellColor(4, 2), sf::Color(10, 20, 30));
    EXPECT_EQ(display.getCellCharacter(6, 3), 'c');
    // Row 0 is all blank: 'd' and 'e' fell in columns -1 and 80 of an 80-column grid, and 'f' in
    // row 24 of a 24-row grid.
    EXPECT_EQ(display.getCellRow(0), std::string(80, ' '));
    EXPECT_EQ(display.getCellCharacter(-1, 0), ' ');
    // Queries outside the grid return a blank or an empty row rather than failing.
    EXPECT_EQ(display.getCellRow(24), "");
    EXPECT_EQ(display.getCellColor(0, 0), sf::Color::Black);

    display.presentFrame();
    EXPECT_EQ(display.getCellCharacter(4, 2), ' ') << "every frame starts blank";
}

TEST_F(HeadlessDisplayTest, CharactersAreDrawnWhereTheViewShowsThem) {
    start();
    gv::WorldManager& world = gv::WorldManager::getInstance();
    ASSERT_EQ(world.startUp(), 0);
    // With the view's corner at (20, 10), world position (25, 12) shows in cell (5, 2), and text
    // drawn at the corner lands in cell (0, 0).
    world.setView(gv::Box(gv::Vector(20, 10), 80, 24));
    display.drawCharacter(gv::Vector(25, 12), '@', gv::YELLOW);
    display.drawText(gv::Vector(20, 10), "hud", gv::ALIGN_LEFT, gv::WHITE);
    display.presentFrame();
    world.setView(gv::Box(gv::Vector(0, 0), 80, 24)); // the view outlives the world's shut-down
    world.shutDown();
    EXPECT_EQ(display.getCellCharacter(5, 2), '@');
    EXPECT_EQ(display.getCellRow(0).substr(0, 3), "hud");
}

namespace {

struct BackgroundCase {
    const char* name;
    // What is drawn first in cell (3, 1), if anything, and then over it.
    bool floorFirst;
    sf::Color over;
    sf::Color shown; // the background the cell shows
};

// Colours used only to tell the backgrounds apart in the checks.
const sf::Color FLOOR(70, 55, 30);
const sf::Color RED_BLOCK(200, 0, 0);

// A character drawn without a background keeps the one drawn in its cell earlier in the frame;
// one drawn with a background sets it; with nothing drawn before, the window's shows.
const BackgroundCase BACKGROUNDS[] = {
    {"no background over a floor keeps the floor", true, gv::NO_BACKGROUND, FLOOR},
    {"a background over a floor replaces it", true, RED_BLOCK, RED_BLOCK},
    {"no background on an empty cell shows the window's", false, gv::NO_BACKGROUND, sf::Color::Black},
};

} // namespace

TEST_F(HeadlessDisplayTest, ACharacterWithoutBackgroundKeepsTheCellsBackground) {
    start();
    for (const BackgroundCase& c : BACKGROUNDS) {
        if (c.floorFirst) {
            // The floor sets the cell's background earlier in the same frame, before '@' is drawn
            // over it.
            display.drawCharacter(gv::Vector(3, 1), U'.', sf::Color::White, FLOOR);
        }
        display.drawCharacter(gv::Vector(3, 1), U'@', sf::Color::Yellow, c.over);
        display.presentFrame();
        EXPECT_EQ(display.getCellCodePoint(3, 1), U'@') << c.name;
        EXPECT_EQ(display.getCellColor(3, 1), sf::Color::Yellow) << c.name;
        // Foreground and character always come from the later draw; only the background depends on
        // the case.
        EXPECT_EQ(display.getCellBackground(3, 1), c.shown) << c.name;
    }
    // Every call without a background follows the rule: named colours, RGB, text.
    display.drawText(gv::Vector(0, 2), "abc", gv::ALIGN_LEFT, sf::Color::White, FLOOR);
    display.drawCharacter(gv::Vector(0, 2), 'x', gv::RED);
    display.drawCharacter(gv::Vector(1, 2), U'y', 1, 2, 3);
    display.drawText(gv::Vector(2, 2), "z", gv::ALIGN_LEFT, gv::GREEN);
    display.presentFrame();
    EXPECT_EQ(display.getCellRow(2).substr(0, 4), "xyz ");
    for (int x = 0; x < 3; x++) {
        EXPECT_EQ(display.getCellBackground(x, 2), FLOOR) << x;
    }
    EXPECT_EQ(display.getCellColor(1, 2), sf::Color(1, 2, 3));
    EXPECT_EQ(display.getCellBackground(3, 2), sf::Color::Black);
}

// Box frames in the three line styles, with a title cut to fit between spaces.
TEST_F(HeadlessDisplayTest, BoxesAreFramedInTheirLinesWithTheirTitle) {
    start();
    // The title sits between spaces, so it gets width - 6 cells: 5 at width 11 fits "Grüße" whole,
    // 3 at width 9 cuts "Inventory" to "Inv", and width 4 leaves no room, so only the frame is
    // drawn.
    const struct {
        gv::BoxLines lines;
        int width;
        const char* title;
        const char* top;
        const char* middle;
        const char* bottom;
    } cases[] = {
        {gv::BoxLines::SINGLE, 8, "", "┌──────┐", "│      │", "└──────┘"},
        {gv::BoxLines::DOUBLE, 11, "Grüße", "╔═ Grüße ═╗", "║         ║", "╚═════════╝"},
        {gv::BoxLines::HEAVY, 9, "Inventory", "┏━ Inv ━┓", "┃       ┃", "┗━━━━━━━┛"},
        {gv::BoxLines::SINGLE, 4, "Title", "┌──┐", "│  │", "└──┘"},
    };
    for (const auto& c : cases) {
        gv::drawBox(gv::Vector(1, 0), c.width, 3, c.lines, sf::Color::White, c.title);
        display.presentFrame();
        // Rows are checked from column 0, where a blank precedes the box drawn at column 1. The
        // length is taken in bytes because the row text holds multi-byte frame characters.
        EXPECT_EQ(display.getCellRow(0).substr(0, std::string(c.top).size() + 1), std::string(" ") + c.top);
        EXPECT_EQ(display.getCellRow(1).substr(0, std::string(c.middle).size() + 1),
                  std::string(" ") + c.middle);
        EXPECT_EQ(display.getCellRow(2).substr(0, std::string(c.bottom).size() + 1),
                  std::string(" ") + c.bottom);
    }
    // Too small to frame anything.
    EXPECT_EQ(gv::drawBox(gv::Vector(0, 0), 1, 5, gv::BoxLines::SINGLE, sf::Color::White), 0);
    display.presentFrame();
    EXPECT_EQ(display.getCellRow(0), std::string(80, ' '));
}

namespace {

// Each case pairs settings with the one line startUp must log and keep. A value that does not
// parse is shown as the 0 it was read as, followed by the original text. The vertical limit of 768
// comes from the default window height, since each character needs a pixel; headless, only the
// 1000 limit applies.
struct SettingCase {
    const char* settings;
    const char* failure; // after "DisplayManager::startUp(): Error! "
};

// The reading rules stay (atoi and atof); what they give is checked against what can be drawn.
const SettingCase UNWORKABLE_SETTINGS[] = {
    {"display:tty,", "display is tty; it must be window or terminal."},
    {"headless:true,display:Terminal,", "display is Terminal; it must be window or terminal."},
    {"window_horizontal_pixels:abc,",
     "window_horizontal_pixels is 0 (read from 'abc'); it must be from 1 to 8192."},
    {"window_vertical_pixels:0x300,",
     "window_vertical_pixels is 0 (read from '0x300'); it must be from 1 to 8192."},
    {"window_horizontal_chars:eighty,",
     "window_horizontal_chars is 0 (read from 'eighty'); it must be from 1 to 1000."},
    {"window_horizontal_pixels:0,", "window_horizontal_pixels is 0; it must be from 1 to 8192."},
    {"window_vertical_pixels:-5,", "window_vertical_pixels is -5; it must be from 1 to 8192."},
    {"window_horizontal_pixels:100000,", "window_horizontal_pixels is 100000; it must be from 1 to 8192."},
    {"window_horizontal_chars:0,", "window_horizontal_chars is 0; it must be from 1 to 1000."},
    {"window_vertical_chars:9999999,", "window_vertical_chars is 9999999; it must be from 1 to 768."},
    // Sizes that each fit their own range but not together name both settings.
    {"window_horizontal_pixels:500,window_horizontal_chars:600,",
     "window_horizontal_chars is 600 and window_horizontal_pixels is 500; a window needs a pixel for each "
     "character, so window_horizontal_chars must be from 1 to 500, or window_horizontal_pixels from 600 to 8192."},
    {"window_horizontal_pixels:1,window_vertical_pixels:1,",
     "window_horizontal_chars is 80 and window_horizontal_pixels is 1; a window needs a pixel for each "
     "character, so window_horizontal_chars must be from 1 to 1, or window_horizontal_pixels from 80 to 8192."},
    {"font_scale:0,", "font_scale is 0; it must be from 0.1 to 10."},
    {"font_scale:-2.5,", "font_scale is -2.5; it must be from 0.1 to 10."},
    {"font_scale:inf,", "font_scale is inf; it must be from 0.1 to 10."},
    {"font_scale:nan,", "font_scale is nan; it must be from 0.1 to 10."},
    {"font_scale:1e30,", "font_scale is 1e+30; it must be from 0.1 to 10."},
    // Cells of 1 by 1 pixels need at least one-point glyphs.
    {"window_horizontal_pixels:80,window_vertical_pixels:24,font_scale:0.5,",
     "font_scale is 0.5; it must be from 1 to 10."},
    // Without a window only the grid counts.
    {"headless:true,window_vertical_chars:9999999,",
     "window_vertical_chars is 9999999; it must be from 1 to 1000."},
    {"headless:true,window_horizontal_chars:-1,",
     "window_horizontal_chars is -1; it must be from 1 to 1000."},
};

class DisplaySettingsTest : public ::testing::Test {
protected:
    // Each test leaves the shared display stopped, Config at its defaults and no failure recorded.
    void TearDown() override {
        gv::DisplayManager::getInstance().shutDown();
        gv::Config::getInstance().resetToDefaults();
        gv::clearStartUpFailure();
    }
};

} // namespace

// Refused before anything is sized from them or a window is opened, so no display is needed.
TEST_F(DisplaySettingsTest, SettingsThatCannotWorkAreRefusedWithOneLine) {
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    for (const SettingCase& c : UNWORKABLE_SETTINGS) {
        // Reset per case so only its own settings differ from the defaults. The failure is cleared
        // because only the first report is kept.
        gv::Config::getInstance().resetToDefaults();
        gv::Config::getInstance().loadConfig(c.settings);
        gv::clearStartUpFailure();
        gvtest::LogCapture log;
        // The refusal comes before any window is made: startUp returns -1, the manager is not
        // started, no window exists, and exactly one line is logged, the same one kept as the
        // failure.
        EXPECT_EQ(display.startUp(), -1) << c.settings;
        EXPECT_FALSE(display.isStarted()) << c.settings;
        EXPECT_EQ(display.getRenderWindow(), nullptr) << c.settings;
        const std::string line = std::string("DisplayManager::startUp(): Error! ") + c.failure;
        EXPECT_EQ(gv::startUpFailure(), line) << c.settings;
        EXPECT_EQ(log.lines(), std::vector<std::string>{line}) << c.settings;
    }
}

TEST_F(DisplaySettingsTest, HeadlessIgnoresThePixelSizeAndFontScale) {
    // Headless, a 0 pixel width and a 0 font scale are not checked, and 1000 by 1 characters is
    // within the grid limits, so startUp succeeds with no failure.
    gv::Config::getInstance().loadConfig("headless:true,window_horizontal_pixels:0,font_scale:0,"
                                         "window_horizontal_chars:1000,window_vertical_chars:1,");
    EXPECT_EQ(gv::DisplayManager::getInstance().startUp(), 0);
    EXPECT_EQ(gv::startUpFailure(), "");
}

// The terminal has no use for them until a shape is drawn, so it starts (here it fails only for
// want of a terminal) and refuses shapes instead.
TEST_F(DisplaySettingsTest, TheTerminalIgnoresThePixelSizeAtStartUp) {
    gv::Config::getInstance().loadConfig("display:terminal,window_horizontal_pixels:abc,");
    gvtest::LogCapture log;
    // The bad pixel width is only logged first as an error that shapes will not be drawn. startUp
    // then fails for want of a terminal, and that later line, not the first one, is the recorded
    // failure.
    EXPECT_EQ(gv::DisplayManager::getInstance().startUp(), -1);
    EXPECT_EQ(gv::startUpFailure(),
              "TerminalBackend::open(): Error! standard input and output must be a terminal.");
    EXPECT_EQ(log.lines().front(),
              "DisplayManager::startUp(): Error! window_horizontal_pixels is 0 (read from "
              "'abc'); it must be from 1 to 8192. Shapes are sized in these pixels and are "
              "not drawn.");
}

TEST_F(DisplaySettingsTest, WithoutADisplayItSaysHowToRunHeadless) {
    struct Case {
        const char* display;
        const char* reason;
    };
    // An empty DISPLAY counts as not set. Both cases end with the same advice after their reason:
    // run where a display exists, use display:terminal, or use headless:true.
    const Case cases[] = {
        {"", "DISPLAY is not set"},
        {":4093", "cannot connect to display ':4093'"},
    };
    for (const Case& c : cases) {
        gvtest::ScopedEnv display("DISPLAY", c.display);
        gv::clearStartUpFailure();
        EXPECT_EQ(gv::DisplayManager::getInstance().startUp(), -1);
        EXPECT_EQ(gv::startUpFailure(),
                  std::string("DisplayManager::startUp(): Error! no window can be opened: ") + c.reason +
                      "; run it where a display is available, or add to the configuration file the "
                      "setting display:terminal, to play in a terminal or headless:true, to run without a "
                      "window.");
    }
}

// Started outside its data folder, a game finds neither its configuration nor the font the
// configuration would name: the line blames the missing configuration, not the font.
TEST_F(DisplaySettingsTest, AMissingConfigurationIsNamedAsTheCauseOfAMissingFont) {
    // Neither the configuration file nor the font exists. The recorded line names the missing
    // configuration first, then the font, then the ways to make both findable.
    gvtest::ScopedEnv config("GRAVLEN_CONFIG", "/nonexistent/gv-config.txt");
    gv::Config::getInstance().loadConfig("font_file:/nonexistent/gv-font.ttf,");
    EXPECT_EQ(gv::DisplayManager::getInstance().startUp(), -1);
    EXPECT_EQ(
        gv::startUpFailure(),
        "DisplayManager::startUp(): Error! the configuration file '/nonexistent/gv-config.txt' does not "
        "exist, and the font file '/nonexistent/gv-font.ttf' cannot be read either; start the game from "
        "its data folder, set GRAVLEN_CONFIG, or call gv::setDataSearch before startUp.");
}
