// The characters example's program. Run it from its folder (build/examples/characters), where the build
// puts gv-config.txt, the font, Sprites/ and Art/.

#include <cstdio>

#include "engine/gravlen.h"
#include "examples/characters/characters.h"

int main() {
    gv::GameManager& game = gv::GameManager::getInstance();
    // Reads gv-config.txt, opens the log (gravlen.log) and the window, starts every manager.
    if (game.startUp() != 0) {
        std::fprintf(stderr, "%s\n", gv::startUpFailure().c_str());
        game.shutDown();
        return 1;
    }
    const int result = setUpCharacters();
    if (result == 0) {
        game.run(); // until Q is pressed or the window is closed
    } else {
        std::fprintf(stderr, "Cannot load the example's sprites: see gravlen.log\n");
    }
    game.shutDown(); // deletes every object and closes the window
    return result == 0 ? 0 : 1;
}
