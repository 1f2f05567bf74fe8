#include "engine/platform/stopSignal.h"

#include <atomic>

#include <windows.h>

#include "engine/platform/windows/consoleEvents.h"

namespace gv {

namespace {

std::atomic<bool> stopFlag{false};
// Set once the engine has stopped (the handlers are given back), so that a handler waiting for
// the clean stop lets the system end the process.
HANDLE engineStopped = nullptr;
// The system ends the process soon after a close, log-off or shut-down handler returns, and
// gives handlers 5 seconds at most; the game loop needs a frame or two.
constexpr DWORD CLEAN_STOP_WAIT_MILLISECONDS = 4500;

} // namespace

// Runs on a thread of its own that the system starts for each console event.
int __stdcall onConsoleEvent(unsigned long event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        stopFlag = true;
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        stopFlag = true;
        WaitForSingleObject(engineStopped, CLEAN_STOP_WAIT_MILLISECONDS);
        return TRUE;
    default:
        return FALSE;
    }
}

void installStopSignalHandlers() {
    if (!engineStopped) {
        engineStopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ResetEvent(engineStopped);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void restoreStopSignalHandlers() {
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    SetEvent(engineStopped);
}

bool stopRequested() { return stopFlag; }

void clearStopRequest() { stopFlag = false; }

} // namespace gv
