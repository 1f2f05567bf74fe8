#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/version.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFile.h"

// The program's command line, run as a newcomer types it: answers that need no window or data,
// and a refusal of what it does not know.
namespace {

struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with `arguments` and no display; never lets it play longer than the test.
Answer runDungeon(const std::vector<std::string>& arguments) {
    gvtest::TempFile out;
    gvtest::TempFile err;
    gvtest::ProcessSetup setup;
    setup.command = {GV_DUNGEON_BINARY};
    setup.command.insert(setup.command.end(), arguments.begin(), arguments.end());
    // Without a display, a program that wrongly starts the game stops at once with status 1.
    setup.droppedVariables = {"DISPLAY=", "GRAVLEN_"};
    setup.addedVariables = {"GRAVLEN_LOG=/dev/null"};
    setup.outputFile = out.path();
    setup.errorFile = err.path();

    Answer answer;
    answer.status = gvtest::runToEnd(setup).exitCode;
    answer.out = out.read();
    answer.err = err.read();
    return answer;
}

bool mentions(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST(CommandLine, HelpNamesTheOptionsTheEnvironmentTheDataAndTheLog) {
    const Answer help = runDungeon({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* fragment :
         {"Usage: dungeon", "--terminal", "--help", "--version", "GRAVLEN_DATA", "GRAVLEN_CONFIG",
          "GRAVLEN_LOG", "GRAVLEN_DISPLAY", "data folder", "gravlen.log", "Sprites/map-final.txt"}) {
        EXPECT_TRUE(mentions(help.out, fragment)) << fragment << " missing from:\n" << help.out;
    }
    // The folders searched are the real ones, among them the installed data.
    EXPECT_TRUE(mentions(help.out, "share/gravlen")) << help.out;
}

TEST(CommandLine, VersionIsTheEnginesVersion) {
    const Answer version = runDungeon({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("dungeon ") + GRAVLEN_VERSION_STRING + " (Gravlen engine)\n");
    EXPECT_EQ(version.err, "");
}

TEST(CommandLine, AnUnknownOptionIsRefusedWithOneLineAndTheUsage) {
    const Answer usage = runDungeon({"--help"});
    for (const std::string option : {"--hepl", "-h", "extra"}) {
        const Answer refused = runDungeon({option});
        EXPECT_EQ(refused.status, 2) << option;
        EXPECT_EQ(refused.out, "") << option;
        EXPECT_EQ(refused.err, "dungeon: unknown option '" + option + "'\n" + usage.out) << option;
    }
    // A wrong option after a good one is refused too, before anything starts.
    EXPECT_EQ(runDungeon({"--terminal", "--nope"}).status, 2);
}

TEST(CommandLine, TerminalStillChoosesTheTerminal) {
    // Standard input and output are no terminal here, so the terminal display refuses to start,
    // naming itself; a window would have been refused for the missing display instead.
    const Answer terminal = runDungeon({"--terminal"});
    EXPECT_EQ(terminal.status, 1);
    EXPECT_TRUE(mentions(terminal.err, "terminal")) << terminal.err;
    EXPECT_FALSE(mentions(terminal.err, "DISPLAY")) << terminal.err;
}

} // namespace
