// The chasers' program. Run it from its folder (build/examples/chasers), where the build puts
// gv-config.txt, the font and Sprites/.

#include <cstdio>

#include "engine/gravlen.h"
#include "examples/chasers/chasers.h"

int main() {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        game.shutDown();
        return 1;
    }
    const int result = setUpChasers();
    if (result == 0) {
        game.run(); // until Q is pressed or the window is closed
    } else {
        std::fprintf(stderr, "Cannot load the game's sprites: see gravlen.log\n");
    }
    game.shutDown();
    return result == 0 ? 0 : 1;
}
