// The terminal back end in a real terminal: a scene program drawn inside tmux at 80 by 24, its
// input, a resize, and the terminal given back afterwards however the program ends.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TmuxSession.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string row(const std::string& screen, int index) {
    std::istringstream lines(screen);
    std::string line;
    for (int i = 0; i <= index && std::getline(lines, line); i++) {
    }
    return line;
}

// Runs the scene program in `session`, in a terminal of `type`, saving the terminal modes before
// and after it and its pid.
bool startScene(gvtest::TmuxSession& session, const std::string& type = "tmux-256color") {
    const std::string dir = session.directory();
    return session.start("stty -g > '" + dir + "/before'; GRAVLEN_LOG='" + dir +
                             "/log.txt' sh -c 'echo $$ > \"$0\"; exec \"$1\"' '" + dir +
                             "/pid' '" GV_TERMINAL_SCENE "'; echo \"exit=$?\"; stty -g > '" + dir +
                             "/after'; exec sleep 60",
                         80, 24, type) &&
           session.waitForText("Gravlen terminal scene");
}

// The program ended with `exitLine`, and left the terminal as it found it: cursor shown, normal
// screen, no mouse reporting, keypad in normal mode, and the same line modes (echo and all).
void expectRestored(gvtest::TmuxSession& session, const std::string& exitLine) {
    ASSERT_TRUE(session.waitForText(exitLine)) << session.capture();
    ASSERT_TRUE(session.waitFor(
        [&](const std::string&) { return !readFile(session.directory() + "/after").empty(); }));
    EXPECT_EQ(session.format("#{cursor_flag} #{alternate_on} #{mouse_any_flag} #{mouse_button_flag} "
                             "#{mouse_standard_flag} #{mouse_sgr_flag} #{keypad_cursor_flag}"),
              "1 0 0 0 0 0 0");
    EXPECT_EQ(readFile(session.directory() + "/after"), readFile(session.directory() + "/before"));
}

TEST(TerminalBackendTest, DrawsTheSceneReadsInputFollowsResizesAndRestoresTheTerminal) {
    gvtest::TmuxSession session;
    ASSERT_TRUE(startScene(session)) << session.capture();
    const std::string screen = session.capture();
    EXPECT_EQ(row(screen, 0), "Gravlen terminal scene");
    EXPECT_EQ(row(screen, 2), "red green yellow blue magenta cyan white");
    // The later character replaces the earlier one in the same cell.
    EXPECT_EQ(row(screen, 4), "Over");
    EXPECT_EQ(row(screen, 23), std::string(77, ' ') + "END");
    EXPECT_EQ(session.format("#{cursor_flag} #{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"),
              "0 1 1 1");

    // A key: pressed and held, then released after a quiet time.
    session.sendKeys("w");
    EXPECT_TRUE(session.waitForText("held: 58")) << session.capture();
    EXPECT_TRUE(session.waitForText("key: release 58")) << session.capture();
    // A left button pressed at cell (0, 5), then released, then a move with no button to (4, 5).
    session.sendKeys("\033[M !&", true);
    EXPECT_TRUE(session.waitForText("mouse: hold 0 at 0,5")) << session.capture();
    session.sendKeys("\033[M#!&\033[MC%&", true);
    EXPECT_TRUE(session.waitForText("mouse: move -1 at 4,5")) << session.capture();
    // The same in the SGR encoding: the right button at (2, 5), released, then a move to (8, 5).
    session.sendKeys("\033[<2;3;6M", true);
    EXPECT_TRUE(session.waitForText("mouse: hold 1 at 2,5")) << session.capture();
    session.sendKeys("\033[<2;3;6m\033[<35;9;6M", true);
    EXPECT_TRUE(session.waitForText("mouse: move -1 at 8,5")) << session.capture();

    session.resize(60, 20);
    EXPECT_TRUE(session.waitForText("The terminal is 60 x 20;")) << session.capture();
    EXPECT_TRUE(session.waitForText("Enlarge the terminal to play.")) << session.capture();
    // A larger terminal shows the view in its middle, and mouse positions are the view's.
    session.resize(84, 26);
    EXPECT_TRUE(session.waitFor([](const std::string& shown) {
        return row(shown, 1) == "  Gravlen terminal scene" && shown.find("Enlarge") == std::string::npos;
    })) << session.capture();
    session.sendKeys("\033[MC*%", true);
    EXPECT_TRUE(session.waitForText("mouse: move -1 at 7,3")) << session.capture();

    session.sendKeys("q");
    expectRestored(session, "exit=0");
    EXPECT_NE(readFile(session.directory() + "/log.txt").find("terminal_scene: done"), std::string::npos);
}

// Ways the scene program can end without closing its terminal.
struct Ending {
    const char* name;
    const char* key; // the key that ends it; none for SIGTERM
    const char* exitLine;
};

const Ending ENDINGS[] = {
    {"SIGTERM", nullptr, "exit=143"},
    {"abort", "c", "exit=134"},
    {"exit()", "x", "exit=3"},
};

TEST(TerminalBackendTest, TerminalIsRestoredAfterAStopSignalACrashAndAnExit) {
    for (const Ending& ending : ENDINGS) {
        SCOPED_TRACE(ending.name);
        gvtest::TmuxSession session;
        ASSERT_TRUE(startScene(session)) << session.capture();
        if (ending.key != nullptr) {
            session.sendKeys(ending.key);
        } else {
            const int pid = std::stoi(readFile(session.directory() + "/pid"));
            ASSERT_EQ(kill(pid, SIGTERM), 0);
        }
        expectRestored(session, ending.exitLine);
    }
}

struct Depth {
    const char* terminalType;
    const char* red;    // how the word "red" is coloured
    const char* circle; // how the circle's first row of cells is coloured
};

const Depth DEPTHS[] = {
    {"xterm-direct", "38;2;255;0;0mred", "48;2;0;255;0m  "},
    {"tmux-256color", "38;5;196mred", "48;5;46m  "},
    {"screen", "31mred", "42m  "},
};

TEST(TerminalBackendTest, ColoursAreTheNearestTheTerminalHas) {
    for (const Depth& depth : DEPTHS) {
        SCOPED_TRACE(depth.terminalType);
        gvtest::TmuxSession session;
        ASSERT_TRUE(startScene(session, depth.terminalType)) << session.capture();
        const std::string colours = session.capture(true);
        EXPECT_NE(colours.find(depth.red), std::string::npos) << colours;
        EXPECT_NE(colours.find(depth.circle), std::string::npos) << colours;
        session.sendKeys("q");
        EXPECT_TRUE(session.waitForText("exit=0")) << session.capture();
    }
}

struct Refusal {
    const char* name;
    const char* redirection; // how the scene program is started, before its path
    const char* message;
};

const Refusal REFUSALS[] = {
    {"unknown terminal type", "TERM=bogus", "terminal type 'bogus' is not in the terminal"},
    {"no cursor addressing", "TERM=dumb", "terminal type 'dumb' cannot move the cursor"},
    {"input not a terminal", "exec < /dev/null;", "standard input and output must be a terminal."},
};

TEST(TerminalBackendTest, OpeningRefusesWhatCannotWorkAndSaysWhy) {
    for (const Refusal& refusal : REFUSALS) {
        SCOPED_TRACE(refusal.name);
        gvtest::TmuxSession session;
        ASSERT_TRUE(session.start("export GRAVLEN_LOG='" + session.directory() + "/log.txt'; " +
                                  refusal.redirection +
                                  " '" GV_TERMINAL_SCENE "' 2>&1; echo \"exit=$?\"; exec sleep 60"));
        ASSERT_TRUE(session.waitForText("exit=1")) << session.capture();
        EXPECT_NE(session.capture().find(refusal.message), std::string::npos) << session.capture();
    }
}

} // namespace
