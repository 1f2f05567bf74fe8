/*
 * Keeps its own Xlib connection and snapshots the keyboard and the pointer with one request each.
 * readKeys fills a 256-bit key map that isKeyDown tests. readPointer stores the position and
 * button mask used by the getters and isButtonDown. Answers come from the last read, so callers
 * read first and then ask.
 */
#include "engine/display/window/x11/X11InputState.h"

#include <X11/Xlib.h>

namespace gv {

namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

// Indexed by button - 1, for X buttons 1, 2 and 3.
constexpr unsigned int BUTTON_MASKS[] = {Button1Mask, Button2Mask, Button3Mask};

} // namespace

X11InputState::~X11InputState() { close(); }

bool X11InputState::open() {
    if (!display_) {
        display_ = XOpenDisplay(nullptr);
    }
    return display_ != nullptr;
}

void X11InputState::close() {
    if (display_) {
        XCloseDisplay(asDisplay(display_));
        display_ = nullptr;
    }
    // Cleared so that a reopened connection looks key codes up again and reports no key or button
    // down before its first read.
    keys_ = {};
    keyCodes_.clear();
    buttons_ = 0;
}

void X11InputState::readKeys() {
    if (display_) {
        XQueryKeymap(asDisplay(display_), keys_.data());
    }
}

bool X11InputState::isKeyDown(unsigned long keySymbol) const {
    if (!display_) {
        return false;
    }
    auto known = keyCodes_.find(keySymbol);
    if (known == keyCodes_.end()) {
        known = keyCodes_.emplace(keySymbol, XKeysymToKeycode(asDisplay(display_), keySymbol)).first;
    }
    const unsigned int code = known->second;
    // A key code picks one bit of the 32-byte map: code 38 is bit 38 % 8 = 6 of byte 38 / 8 = 4. A
    // code of 0 means the symbol has no key on this keyboard.
    return code != 0 && (keys_[code / 8] & (1 << (code % 8))) != 0;
}

bool X11InputState::readPointer(unsigned long window) {
    // Cleared first, so that a failed read reports no buttons held.
    buttons_ = 0;
    if (!display_) {
        return false;
    }
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    unsigned int mask = 0;
    const bool sameScreen = XQueryPointer(asDisplay(display_), window, &root, &child, &rootX, &rootY,
                                          &pointerX_, &pointerY_, &mask) == True;
    // The mask is stored even when the pointer is on another screen.
    buttons_ = mask;
    return sameScreen;
}

bool X11InputState::isButtonDown(int button) const {
    return button >= 1 && button <= 3 && (buttons_ & BUTTON_MASKS[button - 1]) != 0;
}

} // namespace gv
