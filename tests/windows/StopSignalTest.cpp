#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <windows.h>

#include "engine/platform/stopSignal.h"
#include "engine/platform/windows/consoleEvents.h"
#include "tests/windows/underWine.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

bool stopSeenWithin(milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    while (!gv::stopRequested() && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(5));
    }
    return gv::stopRequested();
}

// Whether `handler` is among the console's handlers: only a registered handler can be removed.
bool isRegistered(PHANDLER_ROUTINE handler) {
    if (!SetConsoleCtrlHandler(handler, FALSE)) {
        return false;
    }
    SetConsoleCtrlHandler(handler, TRUE);
    return true;
}

class ConsoleEvents : public ::testing::Test {
protected:
    void SetUp() override {
        gv::clearStopRequest();
        gv::installStopSignalHandlers();
    }
    void TearDown() override {
        gv::restoreStopSignalHandlers();
        gv::clearStopRequest();
    }
};

TEST_F(ConsoleEvents, TheHandlerIsInPlaceOnlyWhileTheEngineRuns) {
    EXPECT_TRUE(isRegistered(gv::onConsoleEvent));
    gv::restoreStopSignalHandlers();
    EXPECT_FALSE(isRegistered(gv::onConsoleEvent));
    gv::installStopSignalHandlers();
    EXPECT_TRUE(isRegistered(gv::onConsoleEvent));
}

// Ctrl+C and Ctrl+Break only ask: the game loop stops at the end of its frame.
TEST_F(ConsoleEvents, BreaksRequestAStopAndReturnAtOnce) {
    for (unsigned long event : {CTRL_C_EVENT, CTRL_BREAK_EVENT}) {
        gv::clearStopRequest();
        EXPECT_TRUE(gv::onConsoleEvent(event)) << event;
        EXPECT_TRUE(gv::stopRequested()) << event;
    }
}

// The system ends the process when the handler returns, so a close, log-off or shut-down
// handler returns only once the engine has stopped and given the handlers back.
TEST_F(ConsoleEvents, EndingEventsWaitForTheEngineToStop) {
    for (unsigned long event : {CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT}) {
        gv::clearStopRequest();
        gv::installStopSignalHandlers();
        bool stopped = false;
        std::thread gameLoop([&] {
            ASSERT_TRUE(stopSeenWithin(std::chrono::seconds(2)));
            std::this_thread::sleep_for(milliseconds(100)); // the last frame and the shut-down
            stopped = true;
            gv::restoreStopSignalHandlers();
        });
        EXPECT_TRUE(gv::onConsoleEvent(event)) << event;
        EXPECT_TRUE(stopped) << "the handler returned before the engine stopped, event " << event;
        gameLoop.join();
    }
}

TEST_F(ConsoleEvents, OtherEventsAreLeftToTheSystem) {
    EXPECT_FALSE(gv::onConsoleEvent(12345));
    EXPECT_FALSE(gv::stopRequested());
}

// The real path: an event sent through a console of our own reaches the handler.
TEST_F(ConsoleEvents, ACtrlBreakSentToTheConsoleRequestsAStop) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0)) {
        const DWORD error = GetLastError();
        if (gvtest::underWine()) {
            GTEST_SKIP() << "Wine cannot send console control events to a console it made without a "
                            "terminal: GenerateConsoleCtrlEvent failed with error "
                         << error;
        }
        FAIL() << "GenerateConsoleCtrlEvent failed with error " << error;
    }
    EXPECT_TRUE(stopSeenWithin(std::chrono::seconds(2)));
}

} // namespace
