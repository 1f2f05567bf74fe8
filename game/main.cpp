#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"

int main(int, char**) {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        gv::LogManager::getInstance().writeLog("Error starting game manager!");
    } else {
        game.run();
        gv::LogManager::getInstance().setFlush(true);
    }
    game.shutDown();
    return 0;
}
