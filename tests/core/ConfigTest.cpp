#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "engine/core/Config.h"
#include "engine/core/dataFolder.h"
#include "engine/core/utility.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempFile.h"

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { gv::Config::getInstance().resetToDefaults(); }
    void TearDown() override { gv::Config::getInstance().resetToDefaults(); }

    // Loads `contents` as the configuration file through GRAVLEN_CONFIG.
    gv::Config& loadFile(const std::string& contents) {
        file_.write(contents);
        gvtest::ScopedEnv env("GRAVLEN_CONFIG", file_.path());
        gv::Config& config = gv::Config::getInstance();
        config.loadConfig("");
        return config;
    }

    gvtest::TempFile file_;
};

TEST_F(ConfigTest, DefaultsBeforeLoading) {
    const gv::Config& c = gv::Config::getInstance();
    EXPECT_EQ(c.getWindowHorizontalPixels(), 1024);
    EXPECT_EQ(c.getWindowVerticalPixels(), 768);
    EXPECT_EQ(c.getWindowHorizontalChars(), 80);
    EXPECT_EQ(c.getWindowVerticalChars(), 24);
    EXPECT_EQ(c.getWindowStyle(), 5);
    EXPECT_EQ(c.getWindowBackgroundColor(), 0);
    EXPECT_EQ(c.getFrameTime(), 33);
    EXPECT_FLOAT_EQ(c.getFontScale(), 2.0f);
    EXPECT_EQ(c.getWindowTitle(), "Gravlen");
    EXPECT_FALSE(c.getShowMouse());
    EXPECT_FALSE(c.getHeadless());
    EXPECT_EQ(c.getFontFile(), "gv-font.ttf");
    EXPECT_EQ(c.getLogfile(), "gravlen.log");
    EXPECT_EQ(c.getRandomSeed(), 0);
    EXPECT_FALSE(c.getNetworking());
    EXPECT_EQ(c.getQuadtreeThreshold(), 1);
    EXPECT_EQ(c.getQuadtreeDepth(), 10);
    EXPECT_EQ(c.getGridWidth(), 20);
    EXPECT_EQ(c.getGridHeight(), 8);
}

TEST_F(ConfigTest, ReadsEveryKeyFromAFile) {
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
    const gv::Config& c = loadFile("frame_time:50\nfont_scale:1.5,\n");
    EXPECT_EQ(c.getConfigString(), "frame_time:50font_scale:1.5,");
    EXPECT_EQ(c.getFrameTime(), 50);
    EXPECT_FLOAT_EQ(c.getFontScale(), 2.0f);
}

TEST_F(ConfigTest, IndentedHashIsNotAComment) {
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
    c.loadConfig("window_background_color:" + huge + ",window_style:" + std::string("b\x01", 2) + ",");
    EXPECT_TRUE(log.contains("loadConfig(): Unsupported window color '" + std::string(40, 'p') +
                             "...' (100000 characters)"));
    EXPECT_TRUE(log.contains("loadConfig(): Unsupported window style 'b\\x01' (2 characters)"));
}

TEST_F(ConfigTest, MissingFileKeepsDefaultsAndNamesTheFile) {
    gvtest::LogCapture log(1);
    gvtest::ScopedEnv env("GRAVLEN_CONFIG", "/nonexistent/gravlen.cfg");
    gv::Config& c = gv::Config::getInstance();
    c.loadConfig("");
    EXPECT_EQ(c.getFrameTime(), 33);
    EXPECT_EQ(c.getConfigString(), "");
    EXPECT_TRUE(log.contains(
        "Config::readConfig(): Cannot open Gravlen configuration file '/nonexistent/gravlen.cfg'."));
}

TEST_F(ConfigTest, MissingFileDoesNotReuseAnEarlierParse) {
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
    gv::setDataSearch({data.path()}, "marker");
    ASSERT_EQ(gv::locateDataFolder(), "");
    gv::Config& config = gv::Config::getInstance();
    config.loadConfig("");
    EXPECT_EQ(config.getFrameTime(), 50);
    EXPECT_EQ(config.getFontFile(), data.path("fonts/mono.ttf"));
    config.loadConfig("font_file:/usr/share/mono.ttf,");
    EXPECT_EQ(config.getFontFile(), "/usr/share/mono.ttf");

    std::filesystem::remove(data.path("gv-config.txt"));
    data.makeFolder("gv-config.txt");
    EXPECT_EQ(config.refusal(),
              "Config::readConfig(): Error! Configuration file '" + data.path("gv-config.txt") +
                  "' is a directory; replace it with a readable file, or set GRAVLEN_CONFIG to one.");
    gv::setDataSearch({}, "");
    gv::locateDataFolder();
}

// A game started outside its data folder reads the player's own configuration instead of the
// data folder's (read-only when installed); GRAVLEN_CONFIG still overrides both.
TEST_F(ConfigTest, APlayersOwnConfigurationTakesThePlaceOfTheDataFolders) {
    gvtest::TempDir data;
    gvtest::TempDir user;
    data.write("marker", "");
    data.write("gv-config.txt", "frame_time:50,\n");
    user.write("gravlen/gv-config.txt", "frame_time:20,\n");
    const gvtest::ScopedEnv home("XDG_CONFIG_HOME", user.path());
    gv::setDataSearch({data.path()}, "marker");
    ASSERT_EQ(gv::locateDataFolder(), "");
    gv::Config& config = gv::Config::getInstance();
    config.loadConfig("");
    EXPECT_EQ(config.getFrameTime(), 20);
    {
        const gvtest::ScopedEnv chosen("GRAVLEN_CONFIG", data.path("gv-config.txt"));
        config.loadConfig("");
        EXPECT_EQ(config.getFrameTime(), 50);
    }
    std::filesystem::remove(user.path("gravlen/gv-config.txt"));
    user.makeFolder("gravlen/gv-config.txt");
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
        if (*d.chosen != '\0') {
            c.overrideDisplay(d.chosen);
        }
        c.loadConfig(d.settings);
        EXPECT_EQ(c.getDisplay(), d.display) << d.settings << " " << d.environment << " " << d.chosen;
        // The choice lasts through another load, until the defaults come back.
        c.loadConfig("display:window,");
        EXPECT_EQ(c.getDisplay(), *d.chosen ? d.chosen : *d.environment ? d.environment : "window");
        c.resetToDefaults();
        EXPECT_EQ(c.getDisplay(), "window");
    }
}

TEST_F(ConfigTest, DumpWritesEverySettingAtLevelOne) {
    gvtest::LogCapture log;
    gv::Config::getInstance().writeToLog();
    EXPECT_EQ(log.text(), "");
    gv::LogManager::getInstance().setLogLevel(1);
    gv::Config::getInstance().writeToLog();
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], std::string(35, '-'));
    EXPECT_EQ(lines[1], "Gravlen configuration:");
    EXPECT_EQ(lines[7], "  Frame time: 33");
    EXPECT_EQ(lines[8], "  Window style: default");
    EXPECT_EQ(lines[9], "  Window title: Gravlen");
    EXPECT_EQ(lines[11], "  Headless: false");
    EXPECT_EQ(lines[19], "  Quadtree depth: 10");
    EXPECT_EQ(lines[20], std::string(35, '-'));
}

// The keys a text lists: the first cell of each row of the table under `heading` in Markdown, or,
// with no heading, the key of each settings line.
std::vector<std::string> listedKeys(const std::string& path, const std::string& heading) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    const std::regex row(heading.empty() ? "^([a-z_]+):" : "^\\| `([a-z_]+)` \\|");
    std::vector<std::string> keys;
    bool inSection = heading.empty();
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("#", 0) == 0 && !heading.empty()) {
            inSection = line == heading;
        }
        std::smatch found;
        if (inSection && std::regex_search(line, found, row)) {
            keys.push_back(found[1]);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string sourceFile(const std::string& name) {
    const char* sources = std::getenv("GV_SOURCE_DIR");
    return std::string(sources ? sources : "..") + "/" + name;
}

TEST(ConfigKeys, EveryKeyTheEngineReadsIsDocumentedAndInTheShippedFile) {
    std::vector<std::string> read = gv::Config::keys();
    std::sort(read.begin(), read.end());
    EXPECT_EQ(std::adjacent_find(read.begin(), read.end()), read.end()) << "a key is read twice";
    EXPECT_EQ(listedKeys(sourceFile("docs/configuration.md"), "## Every key"), read);
    EXPECT_EQ(listedKeys(sourceFile("data/gv-config.txt"), ""), read);
}

TEST(ConfigKeys, KeepingHalfClosedPeersIsOptIn) {
    gv::Config& config = gv::Config::getInstance();
    config.resetToDefaults();
    EXPECT_FALSE(config.getNetworkKeepHalfClosed());
    config.loadConfig("network_keep_half_closed:true,");
    EXPECT_TRUE(config.getNetworkKeepHalfClosed());
    config.resetToDefaults();
}

} // namespace
