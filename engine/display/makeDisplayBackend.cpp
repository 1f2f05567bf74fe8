/*
 * Builds the display back end a configuration asks for by matching its display setting against a
 * table of names and factories. A headless run gets the headless back end, but only once the name
 * matches. An unmatched name gives null, and unknownDisplayFailure lists the accepted names from
 * the same table.
 */
#include "engine/display/makeDisplayBackend.h"

#include <iterator>

#include "engine/core/Config.h"
#include "engine/display/HeadlessBackend.h"
#include "engine/display/makeTerminalBackend.h"
#include "engine/display/window/WindowBackend.h"

namespace gv {

namespace {

// Copies the window's size, title, style, cursor and font settings out of the configuration, with
// the style passed as its unsigned value.
std::unique_ptr<DisplayBackend> makeWindowBackend(const Config& config) {
    WindowSettings settings;
    settings.horizontalPixels = config.getWindowHorizontalPixels();
    settings.verticalPixels = config.getWindowVerticalPixels();
    settings.title = config.getWindowTitle();
    settings.style = static_cast<unsigned int>(config.getWindowStyle());
    settings.showCursor = config.getShowMouse();
    settings.fontFile = config.getFontFile();
    settings.fallbackFontFile = config.getFontFallbackFile();
    return std::make_unique<WindowBackend>(settings);
}

std::unique_ptr<DisplayBackend> makeTerminal(const Config&) { return makeTerminalBackend(); }

struct NamedBackend {
    const std::string& name;
    std::unique_ptr<DisplayBackend> (*make)(const Config& config);
};

// Every back end the display setting can name, in the order the failure line lists them.
const NamedBackend BACKENDS[] = {
    {DISPLAY_WINDOW, makeWindowBackend},
    {DISPLAY_TERMINAL, makeTerminal},
};

} // namespace

std::unique_ptr<DisplayBackend> makeDisplayBackend(const Config& config) {
    for (const NamedBackend& backend : BACKENDS) {
        if (backend.name == config.getDisplay()) {
            // Headless is checked only after a name matches, so an unknown display setting still
            // gives null in a headless run.
            return config.getHeadless() ? std::make_unique<HeadlessBackend>() : backend.make(config);
        }
    }
    return nullptr;
}

std::string unknownDisplayFailure(const std::string& display) {
    std::string names;
    for (std::size_t i = 0; i < std::size(BACKENDS); i++) {
        const bool last = i + 1 == std::size(BACKENDS);
        // With the two names here, i = 0 adds the window name alone and i = 1 is last, adding " or
        // " and the terminal name; three names would read "a, b or c".
        names += (i == 0 ? "" : last ? " or " : ", ") + BACKENDS[i].name;
    }
    return "DisplayManager::startUp(): Error! display is " + display + "; it must be " + names + ".";
}

} // namespace gv
