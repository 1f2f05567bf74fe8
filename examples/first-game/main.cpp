// The first game's program. Run it from its folder (build/examples/first-game), where the build
// puts gv-config.txt, the font and Sprites/.

#include "examples/common/runExample.h"
#include "examples/first-game/firstGame.h"

int main() {
    return runExample(setUpFirstGame, [] { return "Cannot load the game's sprites: see gravlen.log"; });
}
