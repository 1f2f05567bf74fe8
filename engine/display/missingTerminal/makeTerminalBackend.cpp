#include "engine/display/makeTerminalBackend.h"

#include "engine/core/Config.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/HeadlessBackend.h"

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

// The Windows build leaves the terminal back end out: its console is not a terminal that ncurses
// can draw in, and the window is how players play there.
std::unique_ptr<DisplayBackend> makeTerminalBackend() { return std::make_unique<MissingTerminalBackend>(); }

} // namespace gv
