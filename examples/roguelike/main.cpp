// The roguelike's program. Run it from its folder (build/examples/roguelike), where the build puts
// gv-config.txt and the font; GRAVLEN_DISPLAY=terminal plays it in the terminal.

#include <cstdio>

#include "examples/roguelike/roguelike.h"

int main() {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        game.shutDown();
        return 1;
    }
    roguelike::setUpRoguelike(11);
    game.run();
    game.shutDown();
    return 0;
}
