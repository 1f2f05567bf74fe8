#include "engine/display/makeDisplayBackend.h"

#include "engine/core/Config.h"
#include "engine/display/HeadlessBackend.h"
#include "engine/display/terminal/TerminalBackend.h"
#include "engine/display/window/WindowBackend.h"

namespace gv {

std::unique_ptr<DisplayBackend> makeDisplayBackend(const std::string& display, bool headless) {
    if (headless) {
        return std::make_unique<HeadlessBackend>();
    }
    if (display == DISPLAY_TERMINAL) {
        return std::make_unique<TerminalBackend>();
    }
    return std::make_unique<WindowBackend>();
}

} // namespace gv
