/*
 * Answers key, button and pointer questions from Windows' asynchronous key state and cursor
 * position. Keys and buttons count only while the foreground window belongs to this process.
 * readKeys and readPointer refresh that focus flag, and isKeyDown and isButtonDown read it, so
 * their answers follow the focus seen at the last read.
 */
#include "engine/display/window/win32/Win32InputState.h"

#include <windows.h>

namespace gv {

namespace {

// Whether the foreground window belongs to this process.
bool hasFocus() {
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    // A null foreground window, for example while windows are switching, counts as no focus.
    return foreground && GetWindowThreadProcessId(foreground, &process) && process == GetCurrentProcessId();
}

// The high bit of the result is set while the key is down at the moment of the call.
bool isDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

} // namespace

bool Win32InputState::open() {
    open_ = true;
    return true;
}

void Win32InputState::close() {
    open_ = false;
    focused_ = false;
}

void Win32InputState::readKeys() { focused_ = open_ && hasFocus(); }

bool Win32InputState::isKeyDown(unsigned long virtualKey) const {
    return focused_ && isDown(static_cast<int>(virtualKey));
}

bool Win32InputState::readPointer(void* window) {
    focused_ = open_ && hasFocus();
    POINT point{};
    // The position is converted to the window's client pixels. The previous pointer position is
    // kept whenever either call fails.
    if (!open_ || !GetCursorPos(&point) || !ScreenToClient(static_cast<HWND>(window), &point)) {
        return false;
    }
    pointerX_ = point.x;
    pointerY_ = point.y;
    return true;
}

bool Win32InputState::isButtonDown(int button) const {
    // Read on every call, since the user may swap the buttons at any time. GetAsyncKeyState
    // reports physical buttons, so with the buttons swapped, button 1 (the primary) is read from
    // VK_RBUTTON.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    switch (button) {
    case 1:
        return focused_ && isDown(swapped ? VK_RBUTTON : VK_LBUTTON);
    case 2:
        return focused_ && isDown(VK_MBUTTON);
    case 3:
        return focused_ && isDown(swapped ? VK_LBUTTON : VK_RBUTTON);
    default:
        return false;
    }
}

} // namespace gv
