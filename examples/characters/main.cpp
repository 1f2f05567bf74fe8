// The characters example's program. Run it from its folder (build/examples/characters), where the
// build puts gv-config.txt, the font, Sprites/ and Art/.

#include "examples/characters/characters.h"
#include "examples/common/runExample.h"

int main() {
    return runExample(setUpCharacters, [] { return "Cannot load the example's sprites: see gravlen.log"; });
}
