// The program itself played in a terminal: `dungeon --terminal` in an 80 by 24 tmux pane, driven
// by typed keys and mouse reports as a player's terminal sends them, from the title through a game
// and back to the title, then quit; the terminal must be as it was before, the log complete.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/softwareGl.h"
#include "tests/support/TempFile.h"
#include "tests/support/TmuxSession.h"

namespace {

const char* const TITLE = "Press P to start, Q to quit";
// The top of the game-over banner.
const std::string GAME_OVER_BORDER = "+" + std::string(47, '-') + "+";
// The hero's middle row, whichever step of its walk it shows.
const char* const HERO = "/|=-";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Column of the hero on the screen, or npos.
std::size_t heroColumn(const std::string& screen) {
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t column = line.find(HERO);
        if (column != std::string::npos) {
            return column;
        }
    }
    return std::string::npos;
}

// A mouse report as a terminal sends it with basic mouse tracking: the button code, then the
// column and row counted from 1, each offset by 32.
std::string mouseReport(int code, int column, int row) {
    return std::string("\033[M") + static_cast<char>(32 + code) + static_cast<char>(33 + column) +
           static_cast<char>(33 + row);
}
constexpr int LEFT_PRESSED = 0;
constexpr int RELEASED = 3;

} // namespace

TEST(TerminalPlayTest, TitlePlayGiveUpTitleQuitInAnEightyByTwentyFourTerminal) {
    gvtest::TmuxSession session;
    const std::string dir = session.directory();
    char data[4096];
    ASSERT_NE(getcwd(data, sizeof data), nullptr);
    // The leak report must not change the exit status; it is read from the error output.
    ASSERT_TRUE(session.start(
        "stty -g > '" + dir + "/before'; cd '" + data + "' && ALSOFT_DRIVERS=null GRAVLEN_LOG='" + dir +
        "/log.txt' LSAN_OPTIONS=exitcode=0 '" GV_DUNGEON_BINARY "' --terminal 2> '" + dir +
        "/errors'; echo \"exit=$?\"; stty -g > '" + dir + "/after'; exec sleep 60"));
    ASSERT_TRUE(session.waitForText(TITLE)) << session.capture();

    session.sendKeys("p");
    ASSERT_TRUE(session.waitForText("Ammo: 20")) << session.capture();
    ASSERT_TRUE(session.waitFor([](const std::string& screen) {
        return heroColumn(screen) != std::string::npos;
    })) << session.capture();
    const std::size_t start = heroColumn(session.capture());

    // A typed D counts as held for a moment: the hero walks right.
    session.sendKeys("d");
    EXPECT_TRUE(session.waitFor([&](const std::string& screen) {
        const std::size_t column = heroColumn(screen);
        return column != std::string::npos && column > start;
    })) << session.capture();

    // A left click to the hero's right fires the gun: one bullet less. The gun may still be
    // cooling down from the start of the game, so click again until it fires.
    bool fired = false;
    for (int attempt = 0; attempt < 10 && !fired; attempt++) {
        session.sendKeys(mouseReport(LEFT_PRESSED, 70, 10) + mouseReport(RELEASED, 70, 10), true);
        fired = session.waitForText("Ammo: 19", 0.5);
    }
    EXPECT_TRUE(fired) << session.capture();

    // Q gives up: the game-over banner over the dungeon, then the title again.
    session.sendKeys("q");
    EXPECT_TRUE(session.waitForText(GAME_OVER_BORDER)) << session.capture();
    ASSERT_TRUE(session.waitForText(TITLE)) << session.capture();

    session.sendKeys("q");
    ASSERT_TRUE(session.waitForText("exit=0")) << session.capture() << readFile(dir + "/errors");
    ASSERT_TRUE(session.waitFor([&](const std::string&) { return !readFile(dir + "/after").empty(); }));
    EXPECT_EQ(session.format("#{cursor_flag} #{alternate_on} #{mouse_any_flag} #{mouse_button_flag} "
                             "#{mouse_standard_flag} #{keypad_cursor_flag}"),
              "1 0 0 0 0 0");
    EXPECT_EQ(readFile(dir + "/after"), readFile(dir + "/before"));
    const std::vector<std::string> log = gvtest::linesOf(readFile(dir + "/log.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("** Game engine stopped **"), std::string::npos) << log.back();
    const char* sources = std::getenv("GV_SOURCE_DIR");
    for (const std::string& leak : leaksOfTheProgram(
             readFile(dir + "/errors"), {GV_DUNGEON_BINARY, sources ? sources : GV_DUNGEON_BINARY})) {
        ADD_FAILURE() << leak;
    }
}

// Started where it cannot play (input from a file), it says why on its error output and fails.
TEST(TerminalPlayTest, WithoutATerminalItSaysWhyAndFails) {
    gvtest::TmuxSession session;
    char data[4096];
    ASSERT_NE(getcwd(data, sizeof data), nullptr);
    ASSERT_TRUE(session.start("cd '" + std::string(data) + "' && GRAVLEN_LOG='" + session.directory() +
                              "/log.txt' '" GV_DUNGEON_BINARY
                              "' --terminal < /dev/null; echo \"exit=$?\"; exec sleep 60"));
    ASSERT_TRUE(session.waitForText("exit=1")) << session.capture();
    EXPECT_NE(session.capture().find(
                  "TerminalBackend::open(): Error! standard input and output must be a terminal."),
              std::string::npos)
        << session.capture();
}
