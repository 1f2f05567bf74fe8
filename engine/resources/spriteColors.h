#pragma once

#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteFileReader.h"

namespace gv {

// Reads a sprite file's optional colour section, which comes after the body when the file has
// one: a palette of one-character keys, each ended by "end", then one block of keys per frame
// (docs/characters.md shows the format), and gives `sprite`'s frames their colours. Returns 0
// when the file has no colour section or it was read whole, -1 (with a message naming the line)
// when it is malformed.
int readSpriteColors(SpriteFileReader& reader, Sprite& sprite);

} // namespace gv
