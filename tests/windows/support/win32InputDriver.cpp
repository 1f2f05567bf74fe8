#include "tests/support/inputDriver.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>
#include <thread>

// Input goes through the system's input queue, as a keyboard's and a mouse's do: the window's
// messages follow from it, and so do the key states GetAsyncKeyState reads.
namespace gvtest {

namespace {

HWND handleOf(const sf::Window& window) { return window.getSystemHandle(); }

bool send(INPUT* inputs, UINT count) { return SendInput(count, inputs, sizeof(INPUT)) == count; }

// Keys sent with the extended flag: those whose scan codes carry the 0xE0 prefix (the right-hand
// modifiers and the navigation block, told apart from their left-hand or keypad twins by it), and
// the right Shift, which Windows tells apart by its scan code alone but Wine by the flag.
bool isExtended(unsigned long key) {
    static const unsigned long EXTENDED[] = {
        VK_RCONTROL, VK_RMENU, VK_RSHIFT, VK_INSERT, VK_DELETE, VK_HOME,    VK_END,  VK_PRIOR, VK_NEXT,
        VK_LEFT,     VK_RIGHT, VK_UP,     VK_DOWN,   VK_DIVIDE, VK_NUMLOCK, VK_LWIN, VK_RWIN};
    return std::find(std::begin(EXTENDED), std::end(EXTENDED), key) != std::end(EXTENDED);
}

bool sendKey(unsigned long key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (isExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP);
    return send(&input, 1);
}

// The mouse flag for `button` (X's numbering) going down or up, or 0 for no such button.
DWORD buttonFlag(int button, bool down) {
    switch (button) {
    case 1:
        return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    case 2:
        return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
    case 3:
        return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    default:
        return 0;
    }
}

INPUT buttonInput(DWORD flag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    return input;
}

bool sendButton(int button, bool down) {
    const DWORD flag = buttonFlag(button, down);
    INPUT input = buttonInput(flag);
    return flag != 0 && send(&input, 1);
}

} // namespace

// The virtual key of the few X names the tests use: letters and digits are their capitals, the
// function keys run from VK_F1.
unsigned long keyNamed(const std::string& name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return static_cast<unsigned long>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    if (name.size() > 1 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int number = std::stoi(name.substr(1));
        return number >= 1 && number <= 24 ? static_cast<unsigned long>(VK_F1 + number - 1) : 0;
    }
    if (name == "BackSpace") {
        return VK_BACK;
    }
    if (name == "Alt_L") {
        return VK_LMENU;
    }
    return 0;
}

bool pressKey(unsigned long key) { return key != 0 && sendKey(key, true); }

bool releaseKey(unsigned long key) { return key != 0 && sendKey(key, false); }

bool pressButton(int button) { return sendButton(button, true); }

bool releaseButton(int button) { return sendButton(button, false); }

bool clickButton(int button) {
    INPUT inputs[] = {buttonInput(buttonFlag(button, true)), buttonInput(buttonFlag(button, false))};
    return buttonFlag(button, true) != 0 && send(inputs, 2);
}

// The cursor is placed on the screen pixel under the client pixel asked for; the system tells the
// window it moved.
bool moveMouse(const sf::Window& window, int x, int y) {
    POINT point{x, y};
    return ClientToScreen(handleOf(window), &point) && SetCursorPos(point.x, point.y);
}

bool giveFocus(const sf::Window& window) {
    const HWND handle = handleOf(window);
    for (int attempt = 0; attempt < 100; attempt++) {
        SetForegroundWindow(handle);
        SetFocus(handle);
        if (GetForegroundWindow() == handle && GetFocus() == handle) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The outer size that gives the client area asked for, with the window's own frame.
bool resizeWindow(const sf::Window& window, unsigned int width, unsigned int height) {
    const HWND handle = handleOf(window);
    RECT frame{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    const DWORD style = static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE));
    const DWORD extendedStyle = static_cast<DWORD>(GetWindowLongW(handle, GWL_EXSTYLE));
    return AdjustWindowRectEx(&frame, style, FALSE, extendedStyle) &&
           SetWindowPos(handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool askToClose(const sf::Window& window) { return PostMessageW(handleOf(window), WM_CLOSE, 0, 0); }

} // namespace gvtest
