#pragma once

#include <array>
#include <unordered_map>

namespace gv {

// The keyboard and pointer of the X display, read in one request each, so that a frame that asks
// about every key and button costs two round trips to the server instead of one per key.
class X11InputState {
public:
    X11InputState() = default;
    ~X11InputState();
    X11InputState(const X11InputState&) = delete;
    X11InputState& operator=(const X11InputState&) = delete;

    // Connects to the display named by DISPLAY; false when it cannot.
    bool open();
    void close();
    bool isOpen() const { return display_ != nullptr; }

    // Reads which keys are down now.
    void readKeys();
    // Whether the key with X key symbol `keySymbol` was down at the last read.
    bool isKeyDown(unsigned long keySymbol) const;

    // Reads where the pointer is, in the pixels of `window`, and which buttons are down; false
    // when the pointer is on another screen.
    bool readPointer(unsigned long window);
    int getPointerX() const { return pointerX_; }
    int getPointerY() const { return pointerY_; }
    // Buttons numbered as X numbers them: 1 left, 2 middle, 3 right.
    bool isButtonDown(int button) const;

private:
    // An Xlib Display, kept opaque so that this header pulls in no X headers.
    void* display_ = nullptr;
    std::array<char, 32> keys_{};
    // Key codes by key symbol, looked up on first use: this connection takes no events, so Xlib
    // never rereads its key mapping, and a lookup searches the whole mapping.
    mutable std::unordered_map<unsigned long, unsigned int> keyCodes_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    unsigned int buttons_ = 0;
};

} // namespace gv
