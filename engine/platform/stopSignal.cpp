/*
 * The handler only sets a sig_atomic_t flag, which the loop polls and clears.
 */
#include "engine/platform/stopSignal.h"

#include <csignal>

namespace gv {

namespace {

volatile std::sig_atomic_t stopFlag = 0;

extern "C" void onStopSignal(int) { stopFlag = 1; }

} // namespace

void installStopSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // With no SA_RESTART flag, a system call that the signal interrupts fails with EINTR instead
    // of resuming.
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void restoreStopSignalHandlers() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool stopRequested() { return stopFlag != 0; }

void clearStopRequest() { stopFlag = 0; }

} // namespace gv
