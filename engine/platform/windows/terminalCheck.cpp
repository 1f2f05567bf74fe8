#include "engine/platform/terminalCheck.h"

#include <windows.h>

namespace gv {

// A console shows escape sequences once asked to (Windows 10 and later); an older one, a file or
// a pipe does not.
bool isTerminal(int fd) {
    const DWORD which = fd == 0 ? STD_INPUT_HANDLE : fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        return false;
    }
    return fd == 0 || SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

} // namespace gv
