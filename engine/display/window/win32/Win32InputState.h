#pragma once

namespace gv {

// The keyboard and pointer as Windows keeps them, in the interface the X helper has. Windows
// reports keys held anywhere on the desktop, so keys count only while a window of this process
// has the focus, as they do in the window's event queue.
class Win32InputState {
public:
    Win32InputState() = default;
    Win32InputState(const Win32InputState&) = delete;
    Win32InputState& operator=(const Win32InputState&) = delete;

    // Always succeeds: the key state needs no connection.
    bool open();
    void close();
    bool isOpen() const { return open_; }

    // Notes whether this process has the focus, for the key and button questions until the next read.
    void readKeys();
    // Whether the key with virtual-key code `virtualKey` is down now.
    bool isKeyDown(unsigned long virtualKey) const;

    // Reads where the pointer is in the client pixels of `window` (a window handle) and whether
    // this process has the focus; false when the position cannot be read.
    bool readPointer(void* window);
    int getPointerX() const { return pointerX_; }
    int getPointerY() const { return pointerY_; }
    // Buttons numbered as X numbers them: 1 left, 2 middle, 3 right; the user's swapped buttons
    // are taken into account.
    bool isButtonDown(int button) const;

private:
    bool open_ = false;
    bool focused_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
};

} // namespace gv
