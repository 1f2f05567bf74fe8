// The explorer's program. Run it from its folder (build/examples/explorer), where the build puts
// gv-config.txt and the font; GRAVLEN_DISPLAY=terminal plays it in the terminal.

#include <cstdio>

#include "engine/gravlen.h"
#include "examples/explorer/explorer.h"

int main() {
    gv::GameManager& game = gv::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        game.shutDown();
        return 1;
    }
    setUpExplorer(7);
    game.run(); // until Q is pressed, the window is closed or the player falls
    game.shutDown();
    return 0;
}
