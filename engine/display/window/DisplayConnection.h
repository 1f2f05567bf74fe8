#pragma once

#include <string>

namespace gv {

// A connection to the X display named by DISPLAY, held open while a window is opened on it. An X
// server resets when its last client leaves, so a check that connected and at once disconnected
// would, with the game as the server's only client, start a reset that the window library's own
// connection then meets, and that library ends the process when it cannot connect. Holding this
// connection until the window is closed keeps the server up through every connection the window
// library opens and closes on the way.
class DisplayConnection {
public:
    DisplayConnection() = default;
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Connects, and returns "" or why no window can be opened: "DISPLAY is not set", or "cannot
    // connect to display '<name>'". Returns "" at once when already connected.
    std::string open();
    // What the player can do when no window can be opened, as a sentence: each system has its own
    // ways (a terminal display exists only on POSIX systems).
    static const char* remedy();
    void close();
    bool isOpen() const { return display_ != nullptr; }

private:
    // An Xlib Display, kept opaque so that this header pulls in no X headers.
    void* display_ = nullptr;
};

} // namespace gv
