/*
 * Tests the data-folder lookup, whose state is global to the process. setDataSearch records
 * candidate folders and a marker file, locateDataFolder chooses the folder and returns an error
 * line (empty when there is nothing to report), and dataFolder, dataPath, statePath and
 * userConfigPath build their names from that choice. Each test sets a search and calls
 * locateDataFolder before reading any of the derived names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/dataFolder.h"
#include "engine/platform/paths.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempFile.h"

namespace {

using gvtest::ScopedEnv;
using gvtest::TempDir;

const std::string MARKER = "Sprites/map.txt";

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any GRAVLEN_DATA from the shell, which would otherwise override the search each
        // test sets.
        unsetenv("GRAVLEN_DATA");
        // Two folders hold the marker so that the search-order test can show the earlier match
        // wins.
        withData.write(MARKER, "map");
        alsoWithData.write(MARKER, "map");
    }
    void TearDown() override {
        // An empty search followed by a locate resets the global state, so the next test starts
        // with no data folder.
        gv::setDataSearch({}, "");
        gv::locateDataFolder();
    }

    TempDir empty;
    TempDir withData;
    TempDir alsoWithData;
};

TEST_F(DataFolderTest, WithoutASearchNamesStayAsGiven) {
    // With no search there is nothing to find and nothing to report, so names pass through
    // unchanged.
    EXPECT_EQ(gv::locateDataFolder(), "");
    EXPECT_EQ(gv::dataFolder(), "");
    EXPECT_EQ(gv::dataPath("Sprites/x.txt"), "Sprites/x.txt");
}

TEST_F(DataFolderTest, TheFirstFolderHoldingTheMarkerIsTheDataFolder) {
    // empty lacks the marker, withData has it, so alsoWithData is never the result.
    gv::setDataSearch({empty.path(), withData.path(), alsoWithData.path()}, MARKER);
    EXPECT_EQ(gv::locateDataFolder(), "");
    EXPECT_EQ(gv::dataFolder(), withData.path());
    // Relative names are joined to the folder with "/", while absolute names are returned
    // untouched.
    EXPECT_EQ(gv::dataPath("Sounds/a.wav"), withData.path() + "/Sounds/a.wav");
    EXPECT_EQ(gv::dataPath("/abs/font.ttf"), "/abs/font.ttf");
}

TEST_F(DataFolderTest, TheEnvironmentOverridesTheSearch) {
    gv::setDataSearch({withData.path()}, MARKER);
    {
        // ScopedEnv restores the variable when this block ends.
        ScopedEnv data("GRAVLEN_DATA", alsoWithData.path());
        EXPECT_EQ(gv::locateDataFolder(), "");
        EXPECT_EQ(gv::dataFolder(), alsoWithData.path());
    }
    ScopedEnv data("GRAVLEN_DATA", empty.path());
    // A GRAVLEN_DATA folder without the marker is an error that names both the folder and the
    // missing marker path.
    EXPECT_EQ(gv::locateDataFolder(),
              "locateDataFolder(): Error! GRAVLEN_DATA is '" + empty.path() + "', but '" + empty.path() +
                  "/" + MARKER +
                  "' does not exist; set GRAVLEN_DATA to the game's data folder, or unset it.");
    // The search list, which holds withData, is not used as a fallback once GRAVLEN_DATA is set.
    EXPECT_EQ(gv::dataFolder(), "") << "a folder without the data is not used";
}

TEST_F(DataFolderTest, WhenNoFolderHoldsTheDataTheLineNamesEachFolderOnce) {
    // The marker must be a readable file: a folder of that name does not count.
    TempDir odd;
    // A folder at the marker path, so odd is searched but never matches.
    odd.makeFolder(MARKER);
    // The empty name stands for the working directory, and empty.path appears twice so the error
    // line can show that it is listed only once.
    gv::setDataSearch({empty.path(), "", odd.path(), empty.path()}, MARKER);
    // The folders appear in search order, with the empty name written as currentFolder().
    EXPECT_EQ(gv::locateDataFolder(), "locateDataFolder(): Error! No data folder found: '" + MARKER +
                                          "' is in none of '" + empty.path() + "', '" + gv::currentFolder() +
                                          "', '" + odd.path() +
                                          "'; start the program in its data folder, or set GRAVLEN_DATA to "
                                          "that folder.");
}

TEST_F(DataFolderTest, TheWorkingDirectoryKeepsNamesRelative) {
    // The tests run in data/, which holds the game's map.
    gv::setDataSearch({"", withData.path()}, "Sprites/map-final.txt");
    EXPECT_EQ(gv::locateDataFolder(), "");
    // A match in the working directory leaves dataFolder empty, so names stay relative.
    EXPECT_EQ(gv::dataFolder(), "");
    EXPECT_EQ(gv::dataPath("Sprites/x.txt"), "Sprites/x.txt");
}

// What the game writes and a player's own configuration stay in a game's own folder; a game started
// elsewhere writes into the user's state folder and reads the player's configuration, if any.
TEST_F(DataFolderTest, StartedOutsideItsDataTheGameUsesTheUsersFolders) {
    const TempDir user;
    const ScopedEnv state("XDG_STATE_HOME", user.path("state"));
    const ScopedEnv config("XDG_CONFIG_HOME", user.path("config"));
    // Only gv-config.txt exists, so userConfigPath can show that it returns a name only for an
    // existing file.
    user.write("config/gravlen/gv-config.txt", "frame_time:50,");
    // The tests run in data/, which holds the game's map; the temporary folders hold MARKER.
    const std::string gameMap = "Sprites/map-final.txt";
    const struct {
        const char* what;
        std::vector<std::string> folders;
        std::string marker;
        std::string log;
        std::string config;
    } cases[] = {
        {"no search", {}, "", "gravlen.log", ""},
        {"started in its data folder", {"", withData.path()}, gameMap, "gravlen.log", ""},
        {"its data folder named as the working directory", {gv::currentFolder()}, gameMap, "gravlen.log", ""},
        {"no data found", {empty.path()}, MARKER, "gravlen.log", ""},
        {"started elsewhere",
         {withData.path()},
         MARKER,
         user.path("state/gravlen/gravlen.log"),
         user.path("config/gravlen/gv-config.txt")},
    };
    for (const auto& c : cases) {
        gv::setDataSearch(c.folders, c.marker);
        gv::locateDataFolder();
        // Only the "started elsewhere" case moves the log under XDG_STATE_HOME/gravlen.
        EXPECT_EQ(gv::statePath("gravlen.log"), c.log) << c.what;
        // Absolute names pass through in every case.
        EXPECT_EQ(gv::statePath("/var/log/game.log"), "/var/log/game.log") << c.what;
        EXPECT_EQ(gv::userConfigPath("gv-config.txt"), c.config) << c.what;
        // A missing configuration file yields "", even when the game was started elsewhere.
        EXPECT_EQ(gv::userConfigPath("other.txt"), "") << c.what << ": only a file that exists";
    }
}

} // namespace
