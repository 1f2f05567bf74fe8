#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/world/WorldManager.h"

int main(int, char**) {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        gv::LogManager::getInstance().writeLog("Error starting game manager!");
    } else {
        gv::WorldManager::getInstance().setBoundary(gv::Box(gv::Vector(0, 0), 256, 96));
        game.run();
        gv::LogManager::getInstance().setFlush(true);
    }
    game.shutDown();
    return 0;
}
