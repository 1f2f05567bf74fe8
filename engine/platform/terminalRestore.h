#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/terminalCheck.h"

namespace gv {

// Gives the player's terminal back as it was found however the program ends: normally, through
// exit(), on a stop signal nobody else handles (SIGINT, SIGTERM, SIGHUP, SIGQUIT) or on a crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT). Restoring writes the reset sequence to the output
// and puts back the input's modes (echo, line editing) saved when armed.

// Saves the modes of `inputFd` (when it is a terminal), remembers `outputFd` and `resetSequence`,
// and installs the handlers and the exit hook. `resetSequence` is what restoring writes to the
// output (the sequences that show the cursor, end mouse reporting and leave the alternate screen),
// cut at MAX_RESET_SEQUENCE bytes; it is fixed here, before anything is sent to the terminal, so
// that a signal at any moment after arming finds it whole. Handlers already installed by others are
// called after restoring; a stop signal that someone else handles (the game loop's clean stop) is
// left to them.
void armTerminalRestore(int inputFd, int outputFd, const std::string& resetSequence);
constexpr std::size_t MAX_RESET_SEQUENCE = 512;
// Removes the handlers (where still in place) and the exit hook's work; call after the
// terminal was restored the ordinary way.
void disarmTerminalRestore();
// Restores the terminal now, if armed; safe inside a signal handler.
void restoreTerminalNow();

} // namespace gv
