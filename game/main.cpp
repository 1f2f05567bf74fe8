#include <cstring>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/dataFolder.h"
#include "engine/core/startUpFailure.h"
#include "engine/platform/paths.h"
#include "engine/platform/userMessage.h"
#include "game/setUp.h"

namespace {

// Where the game's data may be, in this order: the working directory, beside the executable, the
// source tree it was built from, the folder it installs its data to (GRAVLEN_DATA overrides all).
void searchGameData() {
    gv::setDataSearch({"", gv::executableFolder(), GV_SOURCE_DATA_DIR, GV_INSTALL_DATA_DIR}, MAP_SPRITE_FILE);
}

// `--terminal` plays in the terminal the game was started from; other arguments are ignored.
void applyArguments(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--terminal") == 0) {
            gv::Config::getInstance().overrideDisplay(gv::DISPLAY_TERMINAL);
        }
    }
}

// Says in one line, where the player sees it, why the game did not start. Called once the display
// is given back, so that a terminal shows it too.
void tellStartUpFailure() {
    std::string line = gv::startUpFailure();
    if (line.empty()) {
        line = "The game did not start; its log file says why.";
    }
    gv::tellUser(line);
}

} // namespace

int main(int argc, char** argv) {
    applyArguments(argc, argv);
    searchGameData();
    gv::GameManager& game = gv::GameManager::getInstance();
    gv::LogManager& log = gv::LogManager::getInstance();
    // Start-up and shut-down lines must reach the file even if a library ends the process on the way.
    log.setFlush(true);
    bool started = false;
    if (game.startUp() != 0) {
        log.writeLog("Error starting game manager!");
    } else if (setUpGame() == 0) {
        started = true;
        log.setFlush(false);
        game.run();
        log.setFlush(true);
    }
    game.shutDown();
    if (!started) {
        tellStartUpFailure();
        return 1;
    }
    return 0;
}
