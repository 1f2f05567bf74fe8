#include "engine/platform/terminalRestore.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <termios.h>
#include <unistd.h>

namespace gv {

namespace {

// Stop signals are restored for only when nobody else handles them; crash signals always.
const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int SIGNAL_SLOTS = 65;

// Everything a signal handler reads is set before the handlers go in and never resized.
volatile std::sig_atomic_t armed = 0;
int inputFd = -1;
int outputFd = -1;
bool haveModes = false;
termios savedModes{};
char resetSequence[MAX_RESET_SEQUENCE];
std::size_t resetLength = 0;
struct sigaction previousActions[SIGNAL_SLOTS];
bool installed[SIGNAL_SLOTS] = {};
bool exitHookAdded = false;

void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written <= 0) {
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

bool isDefaultAction(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

// Hands the signal on as if we had never been there: to the handler we replaced, or to the
// default action by raising it again once this handler returns.
void passOn(int signal, siginfo_t* info, void* context) {
    const struct sigaction& previous = previousActions[signal];
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler == SIG_DFL) {
        std::signal(signal, SIG_DFL);
        raise(signal);
    } else if (previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
}

extern "C" void onSignal(int signal, siginfo_t* info, void* context) {
    restoreTerminalNow();
    passOn(signal, info, context);
}

extern "C" void onExit() { restoreTerminalNow(); }

void install(int signal) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    previousActions[signal] = previous;
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO;
    // Another signal arriving while the terminal is being restored waits until the handler is done,
    // so that it cannot end the program half-way through the reset sequence.
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    installed[signal] = true;
}

void uninstall(int signal) {
    if (!installed[signal]) {
        return;
    }
    installed[signal] = false;
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    // Someone who replaced us since (the game loop's stop handler) keeps their place.
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onSignal) {
        sigaction(signal, &previousActions[signal], nullptr);
    }
}

} // namespace

void armTerminalRestore(int input, int output, const std::string& sequence) {
    disarmTerminalRestore();
    inputFd = input;
    outputFd = output;
    resetLength = std::min(sequence.size(), MAX_RESET_SEQUENCE);
    std::memcpy(resetSequence, sequence.data(), resetLength);
    haveModes = isTerminal(input) && tcgetattr(input, &savedModes) == 0;
    for (int signal : CRASH_SIGNALS) {
        install(signal);
    }
    for (int signal : STOP_SIGNALS) {
        struct sigaction current {};
        sigaction(signal, nullptr, &current);
        if (isDefaultAction(current)) {
            install(signal);
        }
    }
    if (!exitHookAdded) {
        exitHookAdded = std::atexit(onExit) == 0;
    }
    armed = 1;
}

void disarmTerminalRestore() {
    armed = 0;
    for (int signal : CRASH_SIGNALS) {
        uninstall(signal);
    }
    for (int signal : STOP_SIGNALS) {
        uninstall(signal);
    }
}

void restoreTerminalNow() {
    if (!armed) {
        return;
    }
    armed = 0;
    writeAll(outputFd, resetSequence, resetLength);
    if (haveModes) {
        tcsetattr(inputFd, TCSANOW, &savedModes);
    }
}

} // namespace gv
