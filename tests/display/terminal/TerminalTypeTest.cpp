// What the terminal database tells the back end before it opens a terminal: whether the game can
// be shown in a terminal of that type, and what gives the terminal back afterwards.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/display/terminal/terminalType.h"
#include "tests/support/TempDir.h"

namespace {

// Descriptions of terminals that lack one thing each, compiled into a database of the test's own.
const char* const BROKEN_DESCRIPTIONS =
    "gv-noclear|cursor addressing but no way to clear,\n"
    "\tcols#80, lines#24, cup=\\E[%i%p1%d;%p2%dH,\n"
    "gv-nocolourset|colours it cannot set,\n"
    "\tcols#80, lines#24, colors#8, pairs#64, clear=\\E[H\\E[J, cup=\\E[%i%p1%d;%p2%dH,\n";

struct TypeCase {
    const char* type;
    const char* problem; // "" where the game can be shown
};

const TypeCase TYPES[] = {
    {"vt100", ""},
    {"linux", ""},
    {"xterm-256color", ""},
    {"screen", ""},
    {"tmux-256color", ""},
    {"dumb", "cannot move the cursor"},
    {"gv-noclear", "cannot clear the screen"},
    {"gv-nocolourset", "has 8 colours but cannot set them"},
    {"gv-no-such-terminal", "is not in the terminal database"},
};

// Looks terminal types up in the system's database with the test's own in front of it. Each look-up
// runs in a child process: the terminal library keeps (and leaks, when it changes) the database
// path it read from the environment, so the test's own path must not reach this process.
class TerminalTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string source = folder_.write("broken.ti", BROKEN_DESCRIPTIONS);
        ASSERT_EQ(std::system(("tic -o '" + folder_.path() + "' '" + source + "'").c_str()), 0);
    }

    // checkTerminalType(type).problem, looked up with the test's database first.
    std::string problemOf(const char* type) {
        int channel[2];
        if (pipe(channel) != 0) {
            return "no pipe";
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(channel[0]);
            const char* system = std::getenv("TERMINFO_DIRS");
            setenv("TERMINFO_DIRS", (folder_.path() + ":" + (system ? system : "")).c_str(), 1);
            const std::string problem = gv::checkTerminalType(type, 1).problem;
            const bool written =
                write(channel[1], problem.data(), problem.size()) == static_cast<ssize_t>(problem.size());
            _exit(written ? 0 : 1);
        }
        close(channel[1]);
        std::string problem;
        char buffer[256];
        for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
            problem.append(buffer, static_cast<std::size_t>(got));
        }
        close(channel[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? problem : "the look-up failed";
    }

    gvtest::TempDir folder_;
};

TEST_F(TerminalTypeTest, RefusesTypesThatCannotShowTheGameAndKeepsTheOthers) {
    for (const TypeCase& c : TYPES) {
        EXPECT_EQ(problemOf(c.type), c.problem) << c.type;
    }
}

TEST_F(TerminalTypeTest, ResetSequenceIsWhatGivesTheTerminalBackWithoutPadding) {
    // vt100 pads its attribute reset ("\E[m^O$<2>"), which would reach the screen as text; it has
    // no cursor visibility or alternate screen to give back.
    EXPECT_EQ(gv::checkTerminalType("vt100", 1).resetSequence, "\033[?1l\033>\033[m\017");
    EXPECT_EQ(gv::checkTerminalType("xterm-256color", 1).resetSequence,
              "\033[?1l\033>\033(B\033[m\033[?12l\033[?25h\033[?1049l\033[23;0;0t");
}

} // namespace
