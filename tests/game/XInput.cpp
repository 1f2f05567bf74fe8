/*
 * Runs xdotool commands as child processes. Each input call starts one, stores it in running_ and
 * does not wait for it; finish waits for all of them and empties the list. releaseAll finishes
 * pending commands first, so its key-up and button-up run after any key-down still under way, and
 * it waits for each of them to end.
 */
#include "tests/game/XInput.h"

XInput::~XInput() { finish(); }

bool XInput::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    running_.push_back(std::make_unique<gvtest::ChildProcess>(gvtest::ProcessSetup{command}));
    return running_.back()->started();
}

void XInput::pointAt(unsigned long window, int x, int y) {
    xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
}

void XInput::releaseAll(const std::vector<std::string>& keys) {
    finish();
    std::vector<std::string> command = {"xdotool", "keyup"};
    command.insert(command.end(), keys.begin(), keys.end());
    gvtest::runToEnd({command});
    gvtest::runToEnd({{"xdotool", "mouseup", "1"}});
}

void XInput::finish() {
    for (const std::unique_ptr<gvtest::ChildProcess>& process : running_) {
        process->waitForExit();
    }
    running_.clear();
}
