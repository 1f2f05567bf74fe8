#include <cstdio>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/startUpFailure.h"
#include "game/setUp.h"

namespace {

// `--terminal` plays in the terminal the game was started from; other arguments are ignored.
void applyArguments(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--terminal") == 0) {
            gv::Config::getInstance().overrideDisplay(gv::DISPLAY_TERMINAL);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    applyArguments(argc, argv);
    gv::GameManager& game = gv::GameManager::getInstance();
    const bool started = game.startUp() == 0;
    if (!started) {
        gv::LogManager::getInstance().writeLog("Error starting game manager!");
    } else {
        setUpGame();
        game.run();
        // The shut-down messages must reach the file even if the program dies on the way out.
        gv::LogManager::getInstance().setFlush(true);
    }
    game.shutDown();
    // Shown once the display is given back, so that a terminal shows it too.
    if (!gv::startUpFailure().empty()) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
    }
    return started ? 0 : 1;
}
