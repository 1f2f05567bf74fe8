#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <windows.h>

#include "engine/platform/stopSignal.h"

namespace {

bool stopSeenWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!gv::stopRequested() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return gv::stopRequested();
}

// Ctrl+C and Ctrl+Break in the console ask the game loop to stop, as SIGINT does on POSIX; once
// the handlers are given back, the request no longer reaches the engine.
TEST(StopSignal, ConsoleBreaksRequestAStop) {
    // A console of our own when started without one (as under ctest), so that events can be sent.
    AllocConsole();
    gv::clearStopRequest();
    gv::installStopSignalHandlers();
    for (DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT}) {
        gv::clearStopRequest();
        ASSERT_TRUE(GenerateConsoleCtrlEvent(event, 0)) << GetLastError();
        EXPECT_TRUE(stopSeenWithin(std::chrono::seconds(2))) << event;
    }
    gv::restoreStopSignalHandlers();
    gv::clearStopRequest();
    SetConsoleCtrlHandler(nullptr, TRUE); // Ctrl+C now ignored rather than ending the test
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    EXPECT_FALSE(stopSeenWithin(std::chrono::milliseconds(300)));
    SetConsoleCtrlHandler(nullptr, FALSE);
}

} // namespace
