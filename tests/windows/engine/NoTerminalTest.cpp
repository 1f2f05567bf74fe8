// The Windows build has no terminal back end: asking for the terminal fails start-up with one line
// that says so and how to play instead, and leaves the display stopped.
#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/startUpFailure.h"
#include "engine/display/DisplayManager.h"
#include "engine/display/window/DisplayConnection.h"

TEST(NoTerminalTest, TheTerminalDisplayIsRefusedAtStartUp) {
    gv::Config& config = gv::Config::getInstance();
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    // The configuration file's setting, and the game's --terminal over a file that names the window.
    for (const bool byOption : {false, true}) {
        const char* settings = byOption ? "display:window," : "display:terminal,";
        config.resetToDefaults();
        config.loadConfig(settings);
        if (byOption) {
            config.overrideDisplay(gv::DISPLAY_TERMINAL);
        }
        gv::clearStartUpFailure();
        EXPECT_EQ(display.startUp(), -1) << settings;
        EXPECT_FALSE(display.isStarted()) << settings;
        EXPECT_EQ(gv::startUpFailure(),
                  "DisplayManager::startUp(): Error! display is terminal, but this build has no terminal "
                  "display; play in the window (leave out --terminal, or set display:window in the "
                  "configuration file).")
            << settings;
    }
    config.resetToDefaults();
}

// Where no window can be opened, the advice names what Windows has: never the terminal display
// that the POSIX builds suggest.
TEST(NoTerminalTest, WithoutAScreenTheAdviceLeavesTheTerminalOut) {
    const std::string remedy = gv::DisplayConnection::remedy();
    EXPECT_EQ(remedy.find("terminal"), std::string::npos) << remedy;
    EXPECT_NE(remedy.find("headless:true"), std::string::npos) << remedy;
}
