#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/display/TestDisplay.h"
#include "tests/game/XInput.h"
#include "tests/game/softwareGl.h"
#include "tests/support/TempFile.h"

extern char** environ;

// The program itself, started as a player starts it from data/, ended by Q on the title or by
// the window's close button; whether it exits cleanly (status 0, a complete log and, in the
// sanitizer build, nothing leaked) is what counts.
namespace {

using namespace std::chrono_literals;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(useTestDisplay(error)) << error;
    }

    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the game with its log and its error output in temporary files and waits for its
    // window. The working directory is data/, as for a player.
    void start() {
        const std::string logSetting = "GRAVLEN_LOG=" + log_.path();
        // The exit status must be the program's own; the leaks are judged from the report.
        const std::string leakSetting = "LSAN_OPTIONS=exitcode=0";
        std::vector<char*> environment;
        for (char** variable = environ; *variable != nullptr; variable++) {
            const std::string variableText = *variable;
            if (variableText.rfind("GRAVLEN_", 0) != 0 && variableText.rfind("LSAN_OPTIONS=", 0) != 0) {
                environment.push_back(*variable);
            }
        }
        environment.push_back(const_cast<char*>(logSetting.c_str()));
        environment.push_back(const_cast<char*>(leakSetting.c_str()));
        environment.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.path().c_str(), O_WRONLY | O_TRUNC,
                                         0);
        char* argv[] = {const_cast<char*>(GV_DUNGEON_BINARY), nullptr};
        ASSERT_EQ(posix_spawn(&pid_, GV_DUNGEON_BINARY, &actions, nullptr, argv, environment.data()), 0);
        posix_spawn_file_actions_destroy(&actions);

        std::string found;
        ASSERT_TRUE(
            XInput::run({"timeout", "30", "xdotool", "search", "--sync", "--name", "^Gravlen$"}, &found))
            << "no window appeared";
        window_ = found.substr(0, found.find('\n'));
        // Keys go to the window under the pointer: there is no window manager to focus it.
        XInput::run({"xdotool", "mousemove", "--window", window_, "500", "600"});
    }

    static void press(const std::string& key) {
        XInput::run({"xdotool", "keydown", key});
        std::this_thread::sleep_for(150ms);
        XInput::run({"xdotool", "keyup", key});
    }

    // The exit status, or -1 when the program did not end within 30 seconds or did not exit.
    int waitForExit() {
        for (int i = 0; i < 300; i++) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }

    std::vector<std::string> logLines() const { return gvtest::linesOf(log_.read()); }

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
        for (const std::string& leak : leaksOfTheProgram(errors_.read(), ours)) {
            ADD_FAILURE() << leak;
        }
    }

    void expectCompleteLog() const {
        const std::vector<std::string> lines = logLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find("****"), std::string::npos);
        EXPECT_NE(lines.back().find("** Game engine stopped **"), std::string::npos) << lines.back();
    }

    pid_t pid_ = -1;
    std::string window_;
    gvtest::TempFile log_;
    gvtest::TempFile errors_;
};

TEST_F(ProgramTest, QOnTheTitleEndsTheProgramCleanly) {
    start();
    std::this_thread::sleep_for(500ms);
    press("q");
    EXPECT_EQ(waitForExit(), 0) << errors_.read();
    expectCompleteLog();
    expectNothingLeaked();
    EXPECT_FALSE(logHas("MOVING A GOBLIN")) << "no game was started";
}

TEST_F(ProgramTest, ClosingTheWindowDuringAGameEndsItJustAsCleanly) {
    start();
    std::this_thread::sleep_for(500ms);
    press("p");
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(XInput::run({GV_SEND_CLOSE, window_}));
    EXPECT_EQ(waitForExit(), 0) << errors_.read();
    expectCompleteLog();
    expectNothingLeaked();
    EXPECT_TRUE(logHas("MOVING A GOBLIN")) << "the game was on when the window closed";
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
