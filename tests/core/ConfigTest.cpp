/*
 * Tests the engine's configuration singleton: how settings text and files are read (comments,
 * joined lines, the byte-order mark, first key wins, value conversion), which file is chosen
 * (GRAVLEN_CONFIG, the player's XDG folder, the data folder), how out-of-range numbers and
 * unreadable paths are refused, how the display choice is ranked, and that the engine's keys and
 * defaults match the guide and the shipped file. The fixture resets the shared configuration
 * before and after each test. Environment changes go through ScopedEnv objects that live only for
 * their block, and a changed data search is emptied again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/core/utility.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StraightMatch.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempFile.h"

namespace {

class ConfigTest : public ::testing::Test {
protected:
    // Config is one shared instance, so each test starts and ends from the defaults and leaves
    // none of its settings to the next.
    void SetUp() override { gv::Config::getInstance().resetToDefaults(); }
    void TearDown() override { gv::Config::getInstance().resetToDefaults(); }

    // Loads `contents` as the configuration file through GRAVLEN_CONFIG.
    gv::Config& loadFile(const std::string& contents) {
        file_.write(contents);
        gvtest::ScopedEnv env("GRAVLEN_CONFIG", file_.path());
        gv::Config& config = gv::Config::getInstance();
        // An empty settings text makes loadConfig read the file GRAVLEN_CONFIG names; the
        // variable's guard lives only until this method returns.
        config.loadConfig("");
        return config;
    }

    gvtest::TempFile file_;
};

TEST_F(ConfigTest, ReadsEveryKeyFromAFile) {
    // Style fullscreen reads as 8 and colour blue as 4; blank lines and the line starting with '#'
    // add no settings, and the CR before a line feed does not spoil the values.
    const gv::Config& c = loadFile("# a comment line\n"
                                   "window_horizontal_pixels:800,window_vertical_pixels:600,\r\n"
                                   "\n"
                                   "window_horizontal_chars:100,window_vertical_chars:30,\n"
                                   "window_style:fullscreen,window_background_color:blue,\n"
                                   "frame_time:20,font_scale:1.5,window_title:Dungeon,\n"
                                   "show_mouse:true,headless:true,font_file:f.ttf,logfile:x.log,\n"
                                   "random_seed:42,networking:true,grid_width:7,grid_height:3,\n"
                                   "quadtree_depth:4,quadtree_threshold:9,");
    EXPECT_EQ(c.getWindowHorizontalPixels(), 800);
    EXPECT_EQ(c.getWindowVerticalPixels(), 600);
    EXPECT_EQ(c.getWindowHorizontalChars(), 100);
    EXPECT_EQ(c.getWindowVerticalChars(), 30);
    EXPECT_EQ(c.getWindowStyle(), 8);
    EXPECT_EQ(c.getWindowBackgroundColor(), 4);
    EXPECT_EQ(c.getFrameTime(), 20);
    EXPECT_FLOAT_EQ(c.getFontScale(), 1.5f);
    EXPECT_EQ(c.getWindowTitle(), "Dungeon");
    EXPECT_TRUE(c.getShowMouse());
    EXPECT_TRUE(c.getHeadless());
    EXPECT_EQ(c.getFontFile(), "f.ttf");
    EXPECT_EQ(c.getLogfile(), "x.log");
    EXPECT_EQ(c.getRandomSeed(), 42);
    EXPECT_TRUE(c.getNetworking());
    EXPECT_EQ(c.getGridWidth(), 7);
    EXPECT_EQ(c.getGridHeight(), 3);
    EXPECT_EQ(c.getQuadtreeDepth(), 4);
    EXPECT_EQ(c.getQuadtreeThreshold(), 9);
}

TEST_F(ConfigTest, JoinsLinesWithNothingBetween) {
    // Lines are joined with no separator, so the text holds one pair, frame_time:50font_scale. Its
    // value 50font_scale converts to 50 by its leading digits, and font_scale, never read as a
    // key, keeps its default 2.
    const gv::Config& c = loadFile("frame_time:50\nfont_scale:1.5,\n");
    EXPECT_EQ(c.getConfigString(), "frame_time:50font_scale:1.5,");
    EXPECT_EQ(c.getFrameTime(), 50);
    EXPECT_FLOAT_EQ(c.getFontScale(), 2.0f);
}

TEST_F(ConfigTest, IndentedHashIsNotAComment) {
    // Only a '#' in the first column marks a comment. Here the reader drops the blanks, the key
    // becomes #xframe_time, and frame_time keeps its default 33.
    const gv::Config& c = loadFile("  #x\nframe_time:50,\n");
    EXPECT_EQ(c.getConfigString(), "  #xframe_time:50,");
    EXPECT_EQ(c.getFrameTime(), 33);
}

TEST_F(ConfigTest, LastLineWithoutLineFeedIsUsed) {
    EXPECT_EQ(loadFile("frame_time:50,").getFrameTime(), 50);
}

struct SettingCase {
    const char* settings;
    int frameTime;
    bool showMouse;
    bool networking;
    const char* title;
};

// Worked conversions: a number reads its leading digits (12ms is 12) and gives 0 when there are
// none. An empty value keeps the default 33, and the first of two frame_time pairs wins. Booleans
// take only lowercase true, and keys must match case exactly. Blanks are dropped from values, so
// My Game reads as MyGame.
const SettingCase kSettings[] = {
    {"frame_time:50,", 50, false, false, "Gravlen"},
    {"frame_time:0,", 0, false, false, "Gravlen"},
    {"frame_time:abc,", 0, false, false, "Gravlen"},
    {"frame_time:12ms,", 12, false, false, "Gravlen"},
    {"frame_time:,", 33, false, false, "Gravlen"},
    {"frame_time:40,frame_time:50,", 40, false, false, "Gravlen"},
    {"show_mouse:True,networking:true,", 33, false, true, "Gravlen"},
    {"show_mouse:true,networking:yes,", 33, true, false, "Gravlen"},
    {"window_title:My Game,", 33, false, false, "MyGame"},
    {"Frame_time:50,", 33, false, false, "Gravlen"},
};

TEST_F(ConfigTest, ConvertsValues) {
    for (const SettingCase& s : kSettings) {
        gv::Config& c = gv::Config::getInstance();
        // Reset for each case, since every case expects the defaults for the keys it does not set.
        c.resetToDefaults();
        c.loadConfig(s.settings);
        EXPECT_EQ(c.getFrameTime(), s.frameTime) << s.settings;
        EXPECT_EQ(c.getShowMouse(), s.showMouse) << s.settings;
        EXPECT_EQ(c.getNetworking(), s.networking) << s.settings;
        EXPECT_EQ(c.getWindowTitle(), s.title) << s.settings;
    }
}

TEST_F(ConfigTest, UnsupportedColourAndStyleKeepTheirValues) {
    gvtest::LogCapture log;
    gv::Config& c = gv::Config::getInstance();
    // red is accepted and gives 1; the later unsupported purple and tiny are logged and change
    // nothing, so the colour stays 1 and the style keeps the 5 it has after the reset.
    c.loadConfig("window_background_color:red,");
    c.loadConfig("window_background_color:purple,window_style:tiny,");
    EXPECT_EQ(c.getWindowBackgroundColor(), 1);
    EXPECT_EQ(c.getWindowStyle(), 5);
    EXPECT_TRUE(log.contains("loadConfig(): Unsupported window color 'purple'"));
    EXPECT_TRUE(log.contains("loadConfig(): Unsupported window style 'tiny'"));
}

TEST_F(ConfigTest, UnsupportedValuesAreLoggedAsShortExcerpts) {
    gvtest::LogCapture log;
    gv::Config& c = gv::Config::getInstance();
    const std::string huge(100000, 'p');
    // The 100000-character colour is cut to its first 40 characters plus "..." and its length; the
    // style's control byte is logged as the escape \x01, also with the length.
    c.loadConfig("window_background_color:" + huge + ",window_style:" + std::string("b\x01", 2) + ",");
    EXPECT_TRUE(log.contains("loadConfig(): Unsupported window color '" + std::string(40, 'p') +
                             "...' (100000 characters)"));
    EXPECT_TRUE(log.contains("loadConfig(): Unsupported window style 'b\\x01' (2 characters)"));
}

TEST_F(ConfigTest, MissingFileKeepsDefaultsAndNamesTheFile) {
    gvtest::LogCapture log(1);
    gvtest::ScopedEnv env("GRAVLEN_CONFIG", "/nonexistent/gravlen.cfg");
    gv::Config& c = gv::Config::getInstance();
    // A file that cannot be opened leaves every default and an empty joined text, and its log line
    // names the path.
    c.loadConfig("");
    EXPECT_EQ(c.getFrameTime(), 33);
    EXPECT_EQ(c.getConfigString(), "");
    EXPECT_TRUE(log.contains(
        "Config::readConfig(): Cannot open Gravlen configuration file '/nonexistent/gravlen.cfg'."));
}

TEST_F(ConfigTest, MissingFileDoesNotReuseAnEarlierParse) {
    // gv::match with an empty text would give this earlier parse; loading from a missing file must
    // not fall back on it, or frame_time would read 77.
    gv::match("frame_time:77,", "frame_time");
    gvtest::ScopedEnv env("GRAVLEN_CONFIG", "/nonexistent/gravlen.cfg");
    gv::Config& c = gv::Config::getInstance();
    c.loadConfig("");
    EXPECT_EQ(c.getFrameTime(), 33);
}

// A configuration that cannot be read as a file is refused with a line saying how to fix it, and
// read as none: the defaults stay. A missing file only means the defaults.
TEST_F(ConfigTest, ADirectoryOrAFifoIsRefusedAtOnce) {
    gvtest::TempDir dir;
    // This fix names GRAVLEN_CONFIG because the path came from it; the data-folder case below asks
    // the player to replace the file instead.
    const std::string fix = "; set GRAVLEN_CONFIG to a readable configuration file, or unset it.";
    const struct {
        std::string path;
        std::string refusal;
    } cases[] = {
        {dir.path(),
         "Config::readConfig(): Error! Configuration file '" + dir.path() + "' is a directory" + fix},
        {dir.makeFifo("fifo"), "Config::readConfig(): Error! Configuration file '" + dir.path("fifo") +
                                   "' is a FIFO, not a regular file" + fix},
        {dir.path("missing"), ""},
    };
    for (const auto& c : cases) {
        gvtest::ScopedEnv env("GRAVLEN_CONFIG", c.path);
        gv::Config& config = gv::Config::getInstance();
        // refusal() judges the path before any load; the load then reads nothing from a directory
        // or a FIFO, and a missing file simply gives the defaults.
        EXPECT_EQ(config.refusal(), c.refusal) << c.path;
        config.loadConfig("");
        EXPECT_EQ(config.getConfigString(), "") << c.path;
        EXPECT_EQ(config.getFrameTime(), 33) << c.path;
    }
}

// Without GRAVLEN_CONFIG, the configuration and a relative font file are the data folder's.
TEST_F(ConfigTest, TheDefaultFileAndTheFontAreInTheDataFolder) {
    gvtest::TempDir data;
    data.write("marker", "");
    data.write("gv-config.txt", "frame_time:50,\nfont_file:fonts/mono.ttf,\n");
    // Makes the temporary folder the only place searched, with marker as the file that identifies
    // a data folder.
    gv::setDataSearch({data.path()}, "marker");
    ASSERT_EQ(gv::locateDataFolder(), "");
    gv::Config& config = gv::Config::getInstance();
    config.loadConfig("");
    EXPECT_EQ(config.getFrameTime(), 50);
    // A relative font_file is resolved against the data folder; an absolute one, loaded next, is
    // kept as written.
    EXPECT_EQ(config.getFontFile(), data.path("fonts/mono.ttf"));
    config.loadConfig("font_file:/usr/share/mono.ttf,");
    EXPECT_EQ(config.getFontFile(), "/usr/share/mono.ttf");

    std::filesystem::remove(data.path("gv-config.txt"));
    data.makeFolder("gv-config.txt");
    EXPECT_EQ(config.refusal(),
              "Config::readConfig(): Error! Configuration file '" + data.path("gv-config.txt") +
                  "' is a directory; replace it with a readable file, or set GRAVLEN_CONFIG to one.");
    // Empties the search and runs it again, so later tests do not find this temporary folder.
    gv::setDataSearch({}, "");
    gv::locateDataFolder();
}

// Some editors write a byte-order mark first; it belongs to no setting.
TEST_F(ConfigTest, AByteOrderMarkIsNotPartOfTheFirstSetting) {
    const struct {
        const char* contents;
        const char* joined;
        int frameTime;
    } cases[] = {
        {"\xEF\xBB\xBF" "frame_time:50,\r\nfont_scale:1.5,\r\n", "frame_time:50,font_scale:1.5,", 50},
        {"\xEF\xBB\xBF# a comment\nframe_time:50,\n", "frame_time:50,", 50},
        // Only at the very start: elsewhere the bytes are the key's own.
        {"font_scale:1.5,\n\xEF\xBB\xBF" "frame_time:50,\n", "font_scale:1.5,\xEF\xBB\xBF" "frame_time:50,", 33},
    };
    // In the first two cases the mark is dropped, also before a comment line. In the third it
    // starts a later line, so the key becomes the mark's bytes plus frame_time, and frame_time
    // keeps 33.
    for (const auto& c : cases) {
        gv::Config& config = gv::Config::getInstance();
        config.resetToDefaults();
        loadFile(c.contents);
        EXPECT_EQ(config.getConfigString(), c.joined) << c.contents;
        EXPECT_EQ(config.getFrameTime(), c.frameTime) << c.contents;
    }
}

struct RangeCase {
    const char* contents;
    const char* refusal; // "" when the file can be used
};

// Numbers are checked as a file is judged at start-up; the window's own ranges, which depend on
// the display, are the display manager's to check.
const RangeCase kRanges[] = {
    {"frame_time:-5,", "Config::loadConfig(): Error! frame_time is -5; it must be from 0 to 10000."},
    {"frame_time:99999,", "Config::loadConfig(): Error! frame_time is 99999; it must be from 0 to 10000."},
    {"frame_time:-1x,", "Config::loadConfig(): Error! frame_time is -1 (read from '-1x'); it must be from 0 to 10000."},
    {"network_idle_timeout:-1,",
     "Config::loadConfig(): Error! network_idle_timeout is -1; it must be from 0 to 2147483647."},
    {"network_message_timeout:-30000,",
     "Config::loadConfig(): Error! network_message_timeout is -30000; it must be from 0 to 2147483647."},
    {"logfile_max_kb:3000000,",
     "Config::loadConfig(): Error! logfile_max_kb is 3000000; it must be from -2147483648 to 2097151."},
    {"collision_bucket_size:0,",
     "Config::loadConfig(): Error! collision_bucket_size is 0; it must be from 1 to 1000."},
    {"grid_width:0,", "Config::loadConfig(): Error! grid_width is 0; it must be from 1 to 2147483647."},
    {"quadtree_depth:-3,", "Config::loadConfig(): Error! quadtree_depth is -3; it must be from 1 to 2147483647."},
    // The first refused setting in the order they are read is named.
    {"grid_height:0,frame_time:-5,", "Config::loadConfig(): Error! frame_time is -5; it must be from 0 to 10000."},
    {"frame_time:0,logfile_max_kb:-1,random_seed:-7,network_idle_timeout:0,", ""},
    {"frame_time:10000,collision_bucket_size:1000,", ""},
    // Held or replaced with a warning when loaded, as before.
    {"network_max_message:99999999,sprite_max_file_bytes:0,", ""},
    {"window_horizontal_pixels:0,window_vertical_chars:1000000,", ""},
    // Two window sizes that each could work, but not together: both are named.
    {"window_horizontal_pixels:1,window_vertical_pixels:1,",
     "Config::loadConfig(): Error! window_horizontal_chars is 80 and window_horizontal_pixels is 1; a window "
     "needs a pixel for each character, so window_horizontal_chars must be from 1 to 1, or "
     "window_horizontal_pixels from 80 to 8192."},
    {"window_vertical_pixels:20,",
     "Config::loadConfig(): Error! window_vertical_chars is 24 and window_vertical_pixels is 20; a window "
     "needs a pixel for each character, so window_vertical_chars must be from 1 to 20, or "
     "window_vertical_pixels from 24 to 8192."},
    {"window_horizontal_pixels:80,window_vertical_pixels:24,", ""},
    // Without a window the pixels size nothing that could fail.
    {"headless:true,window_horizontal_pixels:1,window_vertical_pixels:1,", ""},
    {"display:terminal,window_horizontal_pixels:1,window_vertical_pixels:1,", ""},
};

// Examples: -1x reads as -1, and the message quotes the raw text. The refused setting is found in
// the engine's reading order, so grid_height:0, though written first, still yields the frame_time
// line. Two window sizes are refused together when there are fewer pixels than characters (80 and
// 24 characters by default), unless headless or the terminal display needs no window.
TEST_F(ConfigTest, NumbersOutsideTheirRangeRefuseTheFile) {
    for (const RangeCase& c : kRanges) {
        gv::Config& config = gv::Config::getInstance();
        config.resetToDefaults();
        // The file is written and pointed to but never loaded: refusal() alone must judge it.
        file_.write(c.contents);
        gvtest::ScopedEnv env("GRAVLEN_CONFIG", file_.path());
        EXPECT_EQ(config.refusal(), c.refusal) << c.contents;
        // Judging the file loads nothing.
        EXPECT_EQ(config.getFrameTime(), 33) << c.contents;
    }
}

// Start-up stops with the line, as for any setting that cannot work, before a manager uses it.
class ConfigStartUpTest : public gvtest::GameRun {};

// startGame gives -1 and the manager stays down; the refusal line becomes the start-up failure and
// is logged exactly once.
TEST_F(ConfigStartUpTest, AFrameTimeOutOfRangeStopsTheGame) {
    EXPECT_EQ(startGame("frame_time:-5,\n"), -1);
    EXPECT_FALSE(game().isStarted());
    const std::string line = "Config::loadConfig(): Error! frame_time is -5; it must be from 0 to 10000.";
    EXPECT_EQ(gv::startUpFailure(), line);
    EXPECT_EQ(countLines(line), 1);
    // Shuts the log and clears the recorded failure so the next test starts without them.
    gv::LogManager::getInstance().shutDown();
    gv::clearStartUpFailure();
}

// A file read to no effect is worth a line: a binary or misnamed file would otherwise pass as
// "all defaults" without a word.
TEST_F(ConfigTest, AFileWithoutAnySettingIsNamedInTheLog) {
    std::string binary;
    std::mt19937 dice(5);
    // 4096 bytes from a fixed seed, so the binary case is the same on every run.
    for (int i = 0; i < 4096; i++) {
        binary += static_cast<char>(dice());
    }
    const struct {
        std::string contents;
        bool named;
    } cases[] = {
        {binary, true},
        {"Frame_Time:50,colour:red,\n", true},
        {"frame_time:,\n", true},
        {"frame_time:50,\n", false},
        {"# only comments\n\n", false},
        {"frame_time:50,\n" + binary, false},
        // The reading ends at a NUL, as it always has: what follows one is not seen.
        {std::string("\0\nframe_time:50,\n", 17), true},
    };
    // The warning comes for unknown keys only, for an empty value, for binary bytes, or for a NUL
    // before any setting. A file holding one read setting, or only comments and blank lines, gets
    // no warning, even when binary follows the setting.
    for (const auto& c : cases) {
        gvtest::LogCapture log;
        gv::Config::getInstance().resetToDefaults();
        loadFile(c.contents);
        const std::string line = "Config::loadConfig(): Warning! Configuration file '" + file_.path() +
                                 "' holds no setting the engine reads (key:value, with a comma after each); "
                                 "every setting keeps its default.";
        EXPECT_EQ(log.contains(line), c.named) << c.contents.substr(0, 40);
    }
}

// Every key's text as the first reader gave it, on random settings texts.
TEST_F(ConfigTest, SettingTextsAreAsTheStraightReaderGivesThem) {
    // keys() lists every key the engine reads, so each one is checked against every random text.
    const std::vector<std::string> keys = gv::Config::keys();
    // ':' and ',' appear twice to raise their odds, so the 12 pieces form pairs more often;
    // blanks, numbers and words are mixed in.
    const std::vector<std::string> pieces = {"frame_time", "font_scale", "grid_width", "window_title", ":", ":",
                                             ",", ",", " ", "12", "x", "true"};
    std::mt19937 dice(3);
    for (int round = 0; round < 300; round++) {
        std::string text;
        for (int i = 0; i < 12; i++) {
            text += pieces[dice() % pieces.size()];
        }
        gv::Config& config = gv::Config::getInstance();
        config.resetToDefaults();
        config.loadConfig(text);
        for (const std::string& key : keys) {
            // ASSERT stops at the first key that differs, printing the text and the key.
            ASSERT_EQ(config.getSettingText(key), gvtest::straightMatch(text, key)) << text << " / " << key;
        }
    }
}

// A game started outside its data folder reads the player's own configuration instead of the
// data folder's (read-only when installed); GRAVLEN_CONFIG still overrides both.
TEST_F(ConfigTest, APlayersOwnConfigurationTakesThePlaceOfTheDataFolders) {
    gvtest::TempDir data;
    gvtest::TempDir user;
    data.write("marker", "");
    data.write("gv-config.txt", "frame_time:50,\n");
    user.write("gravlen/gv-config.txt", "frame_time:20,\n");
    // XDG_CONFIG_HOME points at the temporary user folder, where gravlen/gv-config.txt is looked
    // for.
    const gvtest::ScopedEnv home("XDG_CONFIG_HOME", user.path());
    gv::setDataSearch({data.path()}, "marker");
    ASSERT_EQ(gv::locateDataFolder(), "");
    gv::Config& config = gv::Config::getInstance();
    config.loadConfig("");
    // The data folder is found through the search, not the working directory, so the player's file
    // with 20 wins over the data folder's 50.
    EXPECT_EQ(config.getFrameTime(), 20);
    {
        const gvtest::ScopedEnv chosen("GRAVLEN_CONFIG", data.path("gv-config.txt"));
        config.loadConfig("");
        // GRAVLEN_CONFIG, naming the data folder's file, overrides the player's file for this
        // block.
        EXPECT_EQ(config.getFrameTime(), 50);
    }
    std::filesystem::remove(user.path("gravlen/gv-config.txt"));
    user.makeFolder("gravlen/gv-config.txt");
    // A directory at the player's path is what refusal() names, with the fix for a file not chosen
    // through GRAVLEN_CONFIG.
    EXPECT_EQ(config.refusal(), "Config::readConfig(): Error! Configuration file '" +
                                    user.path("gravlen/gv-config.txt") +
                                    "' is a directory; replace it with a readable file, or set GRAVLEN_CONFIG "
                                    "to one.");
    gv::setDataSearch({}, "");
    gv::locateDataFolder();
}

struct DisplayCase {
    const char* settings;
    const char* environment; // GRAVLEN_DISPLAY; empty for none
    const char* chosen;      // what the program chose; empty for nothing
    const char* display;
};

// The program's choice wins over the environment, which wins over the file.
const DisplayCase kDisplays[] = {
    {"frame_time:50,", "", "", "window"},
    {"display:terminal,", "", "", "terminal"},
    {"display:terminal,", "window", "", "window"},
    {"frame_time:50,", "terminal", "", "terminal"},
    {"display:window,", "window", "terminal", "terminal"},
    {"display:bogus,", "", "", "bogus"},
};

TEST_F(ConfigTest, DisplayComesFromTheProgramTheEnvironmentOrTheFile) {
    for (const DisplayCase& d : kDisplays) {
        gv::Config& c = gv::Config::getInstance();
        c.resetToDefaults();
        gvtest::ScopedEnv env("GRAVLEN_DISPLAY", d.environment);
        // overrideDisplay is the program's own choice, as --terminal sets it in the game; an empty
        // chosen string sets nothing.
        if (*d.chosen != '\0') {
            c.overrideDisplay(d.chosen);
        }
        // bogus is kept as given: loading does not check the display name.
        c.loadConfig(d.settings);
        EXPECT_EQ(c.getDisplay(), d.display) << d.settings << " " << d.environment << " " << d.chosen;
        // The choice lasts through another load, until the defaults come back.
        c.loadConfig("display:window,");
        // A later load with display:window changes the result only when neither the program nor
        // the environment chose a display.
        EXPECT_EQ(c.getDisplay(), *d.chosen ? d.chosen : *d.environment ? d.environment : "window");
        c.resetToDefaults();
        // Right after the reset the display is window in every case, even with GRAVLEN_DISPLAY
        // still set by the guard.
        EXPECT_EQ(c.getDisplay(), "window");
    }
}

TEST_F(ConfigTest, DumpWritesEverySettingAtLevelOne) {
    gvtest::LogCapture log;
    gv::Config::getInstance().writeToLog();
    // Before the level is set to 1 the dump writes nothing; at level 1 it gives 21 lines framed by
    // rules of 35 dashes.
    EXPECT_EQ(log.text(), "");
    gv::LogManager::getInstance().setLogLevel(1);
    gv::Config::getInstance().writeToLog();
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], std::string(35, '-'));
    EXPECT_EQ(lines[1], "Gravlen configuration:");
    // These are the reset defaults as the dump spells them; the style shows as default rather than
    // as its number.
    EXPECT_EQ(lines[7], "  Frame time: 33");
    EXPECT_EQ(lines[8], "  Window style: default");
    EXPECT_EQ(lines[9], "  Window title: Gravlen");
    EXPECT_EQ(lines[11], "  Headless: false");
    EXPECT_EQ(lines[19], "  Quadtree depth: 10");
    EXPECT_EQ(lines[20], std::string(35, '-'));
}

// The settings a text lists, sorted by key: the first two cells of each row of the table under
// `heading` in Markdown (a value in backticks taken without them, "(none)" as empty), or, with no
// heading, the key and value of each settings line.
std::vector<std::pair<std::string, std::string>> listedSettings(const std::string& path,
                                                                const std::string& heading) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    // Without a heading, a row is a line starting key:value,. With one, a row is a Markdown row
    // whose key cell is in backticks; the lazy group leaves out the value's optional backticks.
    const std::regex row(heading.empty() ? "^([a-z_]+):([^,]*)," : "^\\| `([a-z_]+)` \\| `?([^`|]*?)`? \\|");
    std::vector<std::pair<std::string, std::string>> settings;
    bool inSection = heading.empty();
    std::string line;
    while (std::getline(file, line)) {
        // Every heading line switches the section: only the exact heading opens it, and any other
        // heading, deeper ones included, closes it. With no heading, '#' lines are tried as rows
        // but cannot match the lowercase key pattern.
        if (line.rfind("#", 0) == 0 && !heading.empty()) {
            inSection = line == heading;
        }
        std::smatch found;
        if (inSection && std::regex_search(line, found, row)) {
            settings.emplace_back(found[1], found[2] == "(none)" ? "" : found[2].str());
        }
    }
    // Sorted so the lists compare with the engine's sorted keys whatever their order in the text.
    std::sort(settings.begin(), settings.end());
    return settings;
}

std::vector<std::string> listedKeys(const std::string& path, const std::string& heading) {
    std::vector<std::string> keys;
    for (const auto& setting : listedSettings(path, heading)) {
        keys.push_back(setting.first);
    }
    return keys;
}

std::string sourceFile(const std::string& name) {
    const char* sources = std::getenv("GV_SOURCE_DIR");
    // GV_SOURCE_DIR names the source tree; without it, the parent of the working directory is
    // used.
    return std::string(sources ? sources : "..") + "/" + name;
}

// Every setting the configuration holds, named, so that two configurations compare whole and a
// difference says which setting it is.
std::vector<std::string> everySetting(const gv::Config& c) {
    // Numbers and booleans go through std::to_string(double), so 33 shows as 33.000000 and true as
    // 1.000000; only equality matters here.
    auto number = [](const char* name, double value) { return name + (": " + std::to_string(value)); };
    auto text = [](const char* name, const std::string& value) { return name + (": " + value); };
    return {number("window_horizontal_pixels", c.getWindowHorizontalPixels()),
            number("window_vertical_pixels", c.getWindowVerticalPixels()),
            number("window_horizontal_chars", c.getWindowHorizontalChars()),
            number("window_vertical_chars", c.getWindowVerticalChars()),
            number("window_style", c.getWindowStyle()),
            number("window_background_color", c.getWindowBackgroundColor()),
            number("frame_time", c.getFrameTime()),
            number("font_scale", c.getFontScale()),
            text("window_title", c.getWindowTitle()),
            number("show_mouse", c.getShowMouse()),
            number("headless", c.getHeadless()),
            text("display", c.getDisplay()),
            text("font_file", c.getFontFile()),
            text("font_fallback_file", c.getFontFallbackFile()),
            text("logfile", c.getLogfile()),
            number("logfile_max_kb", c.getLogfileMaxKb()),
            number("random_seed", c.getRandomSeed()),
            number("networking", c.getNetworking()),
            text("network_host", c.getNetworkHost()),
            text("network_port", c.getNetworkPort()),
            number("network_max_message", c.getNetworkMaxMessage()),
            number("network_idle_timeout", c.getNetworkIdleTimeout()),
            number("network_message_timeout", c.getNetworkMessageTimeout()),
            number("network_keep_half_closed", c.getNetworkKeepHalfClosed()),
            number("collision_bucket_size", c.getCollisionBucketSize()),
            number("sprite_max_file_bytes", c.getSpriteMaxFileBytes()),
            number("quadtree_threshold", c.getQuadtreeThreshold()),
            number("quadtree_depth", c.getQuadtreeDepth()),
            number("grid_width", c.getGridWidth()),
            number("grid_height", c.getGridHeight())};
}

// A player who writes down a default from the guide's table of keys or from the shipped file
// changes nothing: the built-in defaults are what both say.
TEST(ConfigKeys, TheDefaultsAreWhatTheGuideAndTheShippedFileSay) {
    gv::Config& config = gv::Config::getInstance();
    config.resetToDefaults();
    const std::vector<std::string> defaults = everySetting(config);
    // The guide's rows are read under its heading; the shipped file's key:value lines need none.
    const std::pair<std::string, std::string> sources[] = {{"docs/configuration.md", "## Every key"},
                                                           {"data/gv-config.txt", ""}};
    for (const auto& [path, heading] : sources) {
        const auto listed = listedSettings(sourceFile(path), heading);
        std::string settings;
        for (const auto& [key, value] : listed) {
            settings += key + ":" + value + ",";
        }
        config.resetToDefaults();
        // Each listed key must then read back exactly as written, which catches a value the reader
        // would alter, such as one with blanks. The whole configuration must then equal the
        // defaults.
        config.loadConfig(settings);
        for (const auto& [key, value] : listed) {
            EXPECT_EQ(config.getSettingText(key), value) << path << " / " << key << ": not read as listed";
        }
        EXPECT_EQ(everySetting(config), defaults) << path;
    }
    config.resetToDefaults();
}

TEST(ConfigKeys, EveryKeyTheEngineReadsIsDocumentedAndInTheShippedFile) {
    std::vector<std::string> read = gv::Config::keys();
    std::sort(read.begin(), read.end());
    // On the sorted list, adjacent_find finds any key given twice.
    EXPECT_EQ(std::adjacent_find(read.begin(), read.end()), read.end()) << "a key is read twice";
    // Both lists must equal the engine's keys exactly: a missing or an extra key in either fails.
    EXPECT_EQ(listedKeys(sourceFile("docs/configuration.md"), "## Every key"), read);
    EXPECT_EQ(listedKeys(sourceFile("data/gv-config.txt"), ""), read);
}

TEST(ConfigKeys, KeepingHalfClosedPeersIsOptIn) {
    gv::Config& config = gv::Config::getInstance();
    config.resetToDefaults();
    // Off by default, and on only when the settings say true.
    EXPECT_FALSE(config.getNetworkKeepHalfClosed());
    config.loadConfig("network_keep_half_closed:true,");
    EXPECT_TRUE(config.getNetworkKeepHalfClosed());
    config.resetToDefaults();
}

} // namespace
