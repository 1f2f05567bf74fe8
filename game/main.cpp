#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "game/setUp.h"

int main(int, char**) {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        gv::LogManager::getInstance().writeLog("Error starting game manager!");
    } else {
        setUpGame();
        game.run();
        // The shut-down messages must reach the file even if the program dies on the way out.
        gv::LogManager::getInstance().setFlush(true);
    }
    game.shutDown();
    return 0;
}
