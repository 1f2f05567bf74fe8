// The chasers' program. Run it from its folder (build/examples/chasers), where the build puts
// gv-config.txt and the font.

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
    setUpChasers();
    game.run();
    game.shutDown();
    return 0;
}
