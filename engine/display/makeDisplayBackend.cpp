#include "engine/display/makeDisplayBackend.h"

#include "engine/core/Config.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/HeadlessBackend.h"
#include "engine/display/makeTerminalBackend.h"
#include "engine/display/window/WindowBackend.h"

namespace gv {

namespace {

// Stands for the terminal back end in a build without one: opening it fails start-up with a line
// that says so and what to do instead.
class MissingTerminalBackend : public HeadlessBackend {
public:
    int open(const GridSettings&) override {
        reportStartUpFailure("DisplayManager::startUp(): Error! display is " + DISPLAY_TERMINAL +
                             ", but this build has no terminal display; play in the window (leave out "
                             "--terminal, or set display:" +
                             DISPLAY_WINDOW + " in the configuration file).");
        return -1;
    }
};

} // namespace

std::unique_ptr<DisplayBackend> makeDisplayBackend(const std::string& display, bool headless) {
    if (headless) {
        return std::make_unique<HeadlessBackend>();
    }
    if (display == DISPLAY_TERMINAL) {
        std::unique_ptr<DisplayBackend> terminal = makeTerminalBackend();
        if (!terminal) {
            return std::make_unique<MissingTerminalBackend>();
        }
        return terminal;
    }
    return std::make_unique<WindowBackend>();
}

} // namespace gv
