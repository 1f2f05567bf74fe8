#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/stopSignal.h"
#include "engine/platform/terminalRestore.h"
#include "tests/support/TempFile.h"

namespace {

const char* const RESET = "<reset>";

volatile std::sig_atomic_t illegalInstructions = 0;
extern "C" void countIllegalInstruction(int) { illegalInstructions = illegalInstructions + 1; }

// Armed with a file standing in for the terminal (not a terminal, so no line modes are saved);
// every signal handler the test touches is put back at the end.
class TerminalRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        sigaction(SIGTERM, nullptr, &savedTerm_);
        sigaction(SIGILL, nullptr, &savedIllegal_);
        output_ = open(file_.path().c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(output_, 0);
    }
    void TearDown() override {
        gv::disarmTerminalRestore();
        gv::clearStopRequest();
        sigaction(SIGTERM, &savedTerm_, nullptr);
        sigaction(SIGILL, &savedIllegal_, nullptr);
        close(output_);
    }
    void arm() { gv::armTerminalRestore(output_, output_, RESET); }

    gvtest::TempFile file_;
    int output_ = -1;
    struct sigaction savedTerm_ {};
    struct sigaction savedIllegal_ {};
};

TEST_F(TerminalRestoreTest, RestoresOnceWhenArmedAndNeverWhenDisarmed) {
    gv::restoreTerminalNow();
    EXPECT_EQ(file_.read(), "");
    arm();
    gv::restoreTerminalNow();
    gv::restoreTerminalNow();
    EXPECT_EQ(file_.read(), RESET);
    arm();
    gv::disarmTerminalRestore();
    gv::restoreTerminalNow();
    EXPECT_EQ(file_.read(), RESET);
}

TEST_F(TerminalRestoreTest, CrashSignalRestoresThenReachesTheHandlerThatWasThere) {
    std::signal(SIGILL, countIllegalInstruction);
    illegalInstructions = 0;
    arm();
    raise(SIGILL);
    EXPECT_EQ(file_.read(), RESET);
    EXPECT_EQ(illegalInstructions, 1);
}

TEST_F(TerminalRestoreTest, StopSignalSomeoneHandlesIsLeftToThemAndTheirHandlerStays) {
    // The game loop's handler, there before arming: it stops the game, which restores in order.
    gv::installStopSignalHandlers();
    arm();
    raise(SIGTERM);
    EXPECT_TRUE(gv::stopRequested());
    EXPECT_EQ(file_.read(), "");
    gv::disarmTerminalRestore();
    // Installed after arming, it replaces ours, and disarming must not take it away.
    gv::clearStopRequest();
    std::signal(SIGTERM, SIG_DFL);
    arm();
    gv::installStopSignalHandlers();
    gv::disarmTerminalRestore();
    raise(SIGTERM);
    EXPECT_TRUE(gv::stopRequested());
}

} // namespace
