#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

// Real keyboard and mouse input for the test X server, through xdotool's XTEST requests: the
// server treats them as a person at the keyboard, so keys held this way are also seen as held.
// Commands run in the background, so that a game loop that issues them keeps its pace.
class XInput {
public:
    ~XInput();

    // Starts `xdotool` with `arguments`. False if it could not be started.
    bool xdotool(const std::vector<std::string>& arguments);

    void keyDown(const std::string& key) { xdotool({"keydown", key}); }
    void keyUp(const std::string& key) { xdotool({"keyup", key}); }
    // Moves the pointer to pixel (x, y) of `window`.
    void pointAt(unsigned long window, int x, int y);
    void buttonDown(int button) { xdotool({"mousedown", std::to_string(button)}); }
    void buttonUp(int button) { xdotool({"mouseup", std::to_string(button)}); }

    // Lets go of the keys and the button a test may still hold, so that the next test on the
    // same X server starts with nothing pressed.
    void releaseAll(const std::vector<std::string>& keys);
    // Waits for every command started so far.
    void finish();

private:
    std::vector<std::unique_ptr<gvtest::ChildProcess>> running_;
};
