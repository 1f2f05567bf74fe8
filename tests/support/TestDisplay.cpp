#include "tests/support/TestDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include <SFML/Window/Context.hpp>
#include <X11/Xlib.h>

namespace {

std::string privateState;
Display* privateConnection = nullptr;

void stopPrivateServer() {
    const std::string command = std::string("sh '") + GV_XVFB_SCRIPT + "' stop '" + privateState + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "could not stop the private Xvfb (%s)\n", privateState.c_str());
    }
}

// Reads "DISPLAY PID" from `stateFile`; true if that server is still running.
bool readLiveServer(const std::string& stateFile, std::string& display) {
    std::ifstream state(stateFile);
    long pid = 0;
    if (!(state >> display >> pid) || pid <= 0) {
        return false;
    }
    return kill(static_cast<pid_t>(pid), 0) == 0;
}

bool startPrivateServer(std::string& display, std::string& error) {
    privateState = "/tmp/gv-xvfb-" + std::to_string(getpid());
    const std::string command =
        std::string("sh '") + GV_XVFB_SCRIPT + "' start '" + privateState + "' private";
    if (std::system(command.c_str()) != 0 || !readLiveServer(privateState, display)) {
        error = "could not start Xvfb with " + std::string(GV_XVFB_SCRIPT);
        return false;
    }
    std::atexit(stopPrivateServer);
    // The server ends when its last client leaves: this connection, held for the whole process,
    // keeps it up between tests and takes it down even if the process is killed.
    privateConnection = XOpenDisplay(display.c_str());
    if (!privateConnection) {
        error = "cannot connect to the private Xvfb on " + display;
        return false;
    }
    return true;
}

} // namespace

bool useTestDisplay(std::string& error) {
    static bool ready = false;
    static std::string failure;
    if (ready) {
        return true;
    }
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    std::string display;
    const char* sharedState = std::getenv("GV_XVFB_STATE");
    if (!(sharedState && readLiveServer(sharedState, display)) && !startPrivateServer(display, failure)) {
        error = failure;
        return false;
    }
    setenv("DISPLAY", display.c_str(), 1);
    // Held to the end of the process: the GL driver then stays loaded when the leak checker runs,
    // so its blocks are seen as reachable rather than as blocks of an unloaded library.
    static sf::Context* keepDriverLoaded = new sf::Context();
    static_cast<void>(keepDriverLoaded);
    ready = true;
    return true;
}
