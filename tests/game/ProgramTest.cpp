#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestDisplay.h"
#include "tests/game/softwareGl.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempFile.h"
#include "tests/support/waitUntil.h"

// The program itself, started as a player starts it from data/, ended by Q on the title or by
// the window's close button; whether it exits cleanly (status 0, a complete log and, in the
// sanitizer build, nothing leaked) is what counts. Started wrongly, it must refuse at once, with
// a non-zero status and one line on standard error that says what failed and how to fix it.
namespace {

using namespace std::chrono_literals;

// How one run of the program is started.
struct Launch {
    // NAME=value settings added to the test's environment (from which every GRAVLEN_ variable is
    // taken out first).
    std::vector<std::string> environment;
    // "" for the test's own, data/.
    std::string workingDirectory;
    bool display = true;
    // Else the log is left where the program puts it by itself.
    bool logToTempFile = true;
};

// One run of the program, with its log and its standard error in temporary files; killed when
// the object goes if it is still running.
class ProgramRun {
public:
    explicit ProgramRun(const Launch& launch) : process_(setupFor(launch)) {}

    bool spawned() const { return process_.started(); }

    // The exit status, or -1 when the program did not end by `deadline` or did not exit.
    int waitForExit(gvtest::Deadline deadline) { return process_.waitForExit(deadline); }

    std::string errors() const { return errors_.read(); }
    std::string firstErrorLine() const { return errors().substr(0, errors().find('\n')); }
    std::vector<std::string> logLines() const { return gvtest::linesOf(log_.read()); }

private:
    gvtest::ProcessSetup setupFor(const Launch& launch) const {
        gvtest::ProcessSetup setup;
        setup.command = {GV_DUNGEON_BINARY};
        setup.droppedVariables = {"GRAVLEN_", "LSAN_OPTIONS="};
        if (!launch.display) {
            setup.droppedVariables.push_back("DISPLAY=");
        }
        if (launch.logToTempFile) {
            setup.addedVariables.push_back("GRAVLEN_LOG=" + log_.path());
        }
        // The exit status must be the program's own; the leaks are judged from the report.
        setup.addedVariables.push_back("LSAN_OPTIONS=exitcode=0");
        setup.addedVariables.insert(setup.addedVariables.end(), launch.environment.begin(),
                                    launch.environment.end());
        setup.workingDirectory = launch.workingDirectory;
        setup.errorFile = errors_.path();
        return setup;
    }

    // Made before the program starts, which writes into them.
    gvtest::TempFile log_;
    gvtest::TempFile errors_;
    gvtest::ChildProcess process_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(useTestDisplay(error)) << error;
    }

    // Starts the game and waits until its window is shown with the pointer over it, which is when
    // keys reach it: there is no window manager to give it the focus, so keys go to the window
    // under the pointer. The working directory is data/, as for a player, unless `launch` says
    // otherwise.
    void start(const Launch& launch = {}) {
        run_ = std::make_unique<ProgramRun>(launch);
        ASSERT_TRUE(run_->spawned());
        const gvtest::CommandRun found = gvtest::runToEnd(
            {{"timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Gravlen$"}});
        ASSERT_EQ(found.exitCode, 0) << "no window appeared";
        window_ = found.output.substr(0, found.output.find('\n'));
        ASSERT_TRUE(gvtest::waitUntil([this] { return pointAtTheWindow(); }))
            << "the pointer never reached the window";
    }

    // Moves the pointer into the window; true when the server puts it there.
    bool pointAtTheWindow() const {
        gvtest::runToEnd({{"xdotool", "mousemove", "--window", window_, "500", "600"}});
        const gvtest::CommandRun pointer = gvtest::runToEnd({{"xdotool", "getmouselocation", "--shell"}});
        return pointer.output.find("WINDOW=" + window_ + "\n") != std::string::npos;
    }

    static void press(const std::string& key) {
        gvtest::runToEnd({{"xdotool", "keydown", key}});
        std::this_thread::sleep_for(150ms);
        gvtest::runToEnd({{"xdotool", "keyup", key}});
    }

    // The exit status, or -1 when the program did not end within the wait for a state or did not exit.
    int waitForExit() { return run_->waitForExit(gvtest::deadlineIn()); }

    std::vector<std::string> logLines() const { return run_->logLines(); }

    // Whether the log shows `text` within the wait for a state: the program gets there in its own
    // time, however loaded the machine.
    bool waitForLog(const std::string& text) const {
        return gvtest::waitUntil([&] { return logHas(text); });
    }

    bool logHas(const std::string& text) const {
        for (const std::string& line : logLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // In the sanitizer build: nothing of the program's own lost at exit.
    void expectNothingLeaked() const {
        const char* sources = std::getenv("GV_SOURCE_DIR");
        const std::vector<std::string> ours = {GV_DUNGEON_BINARY,
                                               sources != nullptr ? sources : GV_DUNGEON_BINARY};
        for (const std::string& leak : leaksOfTheProgram(run_->errors(), ours)) {
            ADD_FAILURE() << leak;
        }
    }

    static void expectCompleteLog(const std::vector<std::string>& lines) {
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find("****"), std::string::npos);
        EXPECT_NE(lines.back().find("** Game engine stopped **"), std::string::npos) << lines.back();
    }
    void expectCompleteLog() const { expectCompleteLog(logLines()); }

    std::unique_ptr<ProgramRun> run_;
    std::string window_;
};

TEST_F(ProgramTest, QOnTheTitleEndsTheProgramCleanly) {
    start();
    press("q");
    EXPECT_EQ(waitForExit(), 0) << run_->errors();
    expectCompleteLog();
    expectNothingLeaked();
    EXPECT_FALSE(logHas("MOVING A GOBLIN")) << "no game was started";
}

TEST_F(ProgramTest, ClosingTheWindowDuringAGameEndsItJustAsCleanly) {
    start();
    press("p");
    ASSERT_TRUE(waitForLog("MOVING A GOBLIN")) << "no game started";
    ASSERT_EQ(gvtest::runToEnd({{GV_SEND_CLOSE, window_}}).exitCode, 0);
    EXPECT_EQ(waitForExit(), 0) << run_->errors();
    expectCompleteLog();
    expectNothingLeaked();
}

// Started in a folder without the data (which may not be writable, as / is not for a player),
// the game finds the data of the source tree it was built from and plays; its log goes into the
// user's state folder, made for it, and nothing into the folder it was started in.
TEST_F(ProgramTest, StartedElsewhereItFindsItsDataAndLogsInTheStateFolder) {
    const gvtest::TempDir elsewhere;
    const gvtest::TempDir state;
    Launch launch;
    launch.workingDirectory = elsewhere.path();
    launch.environment = {"XDG_STATE_HOME=" + state.path("made/state")};
    launch.logToTempFile = false;
    start(launch);
    press("q");
    EXPECT_EQ(waitForExit(), 0) << run_->errors();
    EXPECT_EQ(run_->errors().find("loadResources"), std::string::npos) << run_->errors();
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    std::ifstream logFile(state.path("made/state/gravlen/gravlen.log"));
    std::stringstream log;
    log << logFile.rdbuf();
    const std::vector<std::string> lines = gvtest::linesOf(log.str());
    expectCompleteLog(lines);
    const std::string marker = "GameManager::startUp(): data folder is '";
    std::string folder;
    for (const std::string& line : lines) {
        if (line.find(marker) != std::string::npos) {
            folder = line.substr(line.find(marker) + marker.size());
            folder.pop_back();
            folder.pop_back();
        }
    }
    // The tests run in the source tree's data/.
    EXPECT_TRUE(!folder.empty() && std::filesystem::equivalent(folder, ".")) << folder;
}

// How much of the first line on standard error a row fixes: all of it; its beginning; or its
// beginning, and that it goes on with the range of values that works.
enum Match { WHOLE, BEGINNING, SETTING };

// One wrong way of starting the game.
struct BrokenSetup {
    std::string what;
    std::vector<std::string> environment;
    bool display;
    // The whole first line on standard error, or how it begins.
    std::string line;
    Match match;
};

// Runs the real program in each of `rows`, a few at a time (each refuses within its start-up,
// which is most of its time): it must exit with a non-zero status (not a crash), with a complete
// log, and with the row's line first on standard error.
void expectRefusals(const std::vector<BrokenSetup>& rows) {
    constexpr std::size_t AT_ONCE = 3;
    for (std::size_t first = 0; first < rows.size(); first += AT_ONCE) {
        std::vector<std::unique_ptr<ProgramRun>> runs;
        for (std::size_t i = first; i < std::min(first + AT_ONCE, rows.size()); i++) {
            Launch launch;
            launch.environment = rows[i].environment;
            launch.display = rows[i].display;
            runs.push_back(std::make_unique<ProgramRun>(launch));
            ASSERT_TRUE(runs.back()->spawned()) << rows[i].what;
        }
        const gvtest::Deadline deadline = gvtest::deadlineIn();
        for (std::size_t i = 0; i < runs.size(); i++) {
            const BrokenSetup& row = rows[first + i];
            ProgramRun& run = *runs[i];
            EXPECT_GT(run.waitForExit(deadline), 0) << row.what << ": " << run.errors();
            const std::string line = run.firstErrorLine();
            if (row.match == WHOLE) {
                EXPECT_EQ(line, row.line) << row.what;
            } else {
                EXPECT_EQ(line.substr(0, row.line.size()), row.line) << row.what << ": " << line;
            }
            if (row.match == SETTING) {
                EXPECT_NE(line.find("; it must be from "), std::string::npos) << row.what << ": " << line;
            }
            const std::vector<std::string> log = run.logLines();
            ASSERT_FALSE(log.empty()) << row.what;
            EXPECT_NE(log.front().find("****"), std::string::npos) << row.what;
            EXPECT_NE(log.back().find("** Game engine stopped **"), std::string::npos) << row.what;
        }
    }
}

// A sprite whose second frame row is a character short.
const char* const BROKEN_SPRITE = "<HEADER>\nframes 1\nwidth 3\nheight 2\n</HEADER>\n<BODY>\nabc\nab\nend\n"
                                  "</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";

// Data or configuration files that are missing, broken or of the wrong kind.
TEST_F(ProgramTest, BrokenFilesRefuseTheStartWithOneClearLine) {
    const gvtest::TempDir scratch;
    const std::string sourceData = std::filesystem::current_path().string();
    const gvtest::LinkedCopy missingSprite(sourceData);
    missingSprite.remove("Sprites/goblin-spr.txt");
    const gvtest::LinkedCopy brokenSprite(sourceData);
    brokenSprite.write("Sprites/goblin-spr.txt", BROKEN_SPRITE);
    const std::string noData = scratch.makeFolder("no-data");
    const std::string configFolder = scratch.makeFolder("config-folder");
    const std::string configFifo = scratch.makeFifo("config-fifo");
    const std::string spriteFix = "; restore the file, or run gv-sprite-check on it to see every fault.";
    const std::string configFix = "; set GRAVLEN_CONFIG to a readable configuration file, or unset it.";
    expectRefusals({
        {"no data in GRAVLEN_DATA",
         {"GRAVLEN_DATA=" + noData},
         true,
         "locateDataFolder(): Error! GRAVLEN_DATA is '" + noData + "', but '" + noData +
             "/Sprites/map-final.txt' does not exist; set GRAVLEN_DATA to the game's data folder, or unset "
             "it.",
         WHOLE},
        {"missing sprite",
         {"GRAVLEN_DATA=" + missingSprite.path()},
         true,
         "loadResources(): Error! Cannot load sprite file '" + missingSprite.path("Sprites/goblin-spr.txt") +
             "' (ResourceManager::loadSprite(): Error! Cannot open file '" +
             missingSprite.path("Sprites/goblin-spr.txt") + "')" + spriteFix,
         WHOLE},
        {"broken sprite",
         {"GRAVLEN_DATA=" + brokenSprite.path()},
         true,
         "loadResources(): Error! Cannot load sprite file '" + brokenSprite.path("Sprites/goblin-spr.txt") +
             "' (Error! Line 8: Line length is 2 (frame width is 3))" + spriteFix,
         WHOLE},
        {"configuration is a folder",
         {"GRAVLEN_CONFIG=" + configFolder},
         true,
         "Config::readConfig(): Error! Configuration file '" + configFolder + "' is a directory" + configFix,
         WHOLE},
        {"configuration is a FIFO",
         {"GRAVLEN_CONFIG=" + configFifo},
         true,
         "Config::readConfig(): Error! Configuration file '" + configFifo +
             "' is a FIFO, not a regular file" + configFix,
         WHOLE},
    });
}

// No display, and each kind of window setting that cannot work. The lines are the display
// manager's: they are fixed here up to the value shown, the range being the manager's own.
TEST_F(ProgramTest, WindowSettingsThatCannotWorkRefuseTheStartWithOneClearLine) {
    const gvtest::TempDir scratch;
    int configs = 0;
    // GRAVLEN_CONFIG naming a configuration file of the one setting.
    auto configWith = [&scratch, &configs](const std::string& setting) {
        return "GRAVLEN_CONFIG=" + scratch.write("config-" + std::to_string(++configs), setting + ",\n");
    };
    auto badValue = [](const std::string& key, const std::string& shown) {
        return "DisplayManager::startUp(): Error! " + key + " is " + shown;
    };
    expectRefusals({
        {"no display",
         {},
         false,
         "DisplayManager::startUp(): Error! no window can be opened: DISPLAY is not set",
         BEGINNING},
        {"pixels 0",
         {configWith("window_horizontal_pixels:0")},
         true,
         badValue("window_horizontal_pixels", "0; it must be from "),
         SETTING},
        {"pixels abc",
         {configWith("window_vertical_pixels:abc")},
         true,
         badValue("window_vertical_pixels", "0 (read from 'abc'); it must be from "),
         SETTING},
        {"pixels huge",
         {configWith("window_horizontal_pixels:1000000")},
         true,
         badValue("window_horizontal_pixels", "1000000; it must be from "),
         SETTING},
        {"chars 0",
         {configWith("window_horizontal_chars:0")},
         true,
         badValue("window_horizontal_chars", "0; it must be from "),
         SETTING},
        {"chars abc",
         {configWith("window_vertical_chars:abc")},
         true,
         badValue("window_vertical_chars", "0 (read from 'abc'); it must be from "),
         SETTING},
        {"chars huge",
         {configWith("window_vertical_chars:1000000")},
         true,
         badValue("window_vertical_chars", "1000000; it must be from "),
         SETTING},
        {"font scale 0", {configWith("font_scale:0")}, true, badValue("font_scale", ""), SETTING},
        {"font scale negative", {configWith("font_scale:-1.5")}, true, badValue("font_scale", "-"), SETTING},
        {"font scale nan", {configWith("font_scale:nan")}, true, badValue("font_scale", ""), SETTING},
    });
}

TEST(LeakReportTest, OnlyLeaksWithAFrameOfTheProgramCount) {
    const std::string report = "==1==ERROR: LeakSanitizer: detected memory leaks\n"
                               "\n"
                               "Indirect leak of 56 byte(s) in 1 object(s) allocated from:\n"
                               "    #0 0x7f in __interceptor_calloc asan_malloc_linux.cpp:77\n"
                               "    #1 0x7e  (<unknown module>)\n"
                               "\n"
                               "Direct leak of 272 byte(s) in 1 object(s) allocated from:\n"
                               "    #0 0x7f in operator new(unsigned long) asan_new_delete.cpp:95\n"
                               "    #1 0x55 in DungeonHero::~DungeonHero() /src/game/DungeonHero.cpp:64\n"
                               "    #2 0x55  (/build/dungeon+0x1234)\n"
                               "\n"
                               "SUMMARY: AddressSanitizer: 328 byte(s) leaked in 2 allocation(s).\n";
    const std::vector<std::string> leaks = leaksOfTheProgram(report, {"/build/dungeon", "/src"});
    ASSERT_EQ(leaks.size(), 1u);
    EXPECT_NE(leaks[0].find("Direct leak of 272"), std::string::npos);
    EXPECT_TRUE(leaksOfTheProgram(report, {"/elsewhere"}).empty());
}

} // namespace
