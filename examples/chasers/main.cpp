// The chasers' program. Run it from its folder (build/examples/chasers), where the build puts
// gv-config.txt, the font and Sprites/.

#include "examples/chasers/chasers.h"
#include "examples/common/runExample.h"

int main() {
    return runExample(setUpChasers, [] { return "Cannot load the game's sprites: see gravlen.log"; });
}
