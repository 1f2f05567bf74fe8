#pragma once

#include <string>

namespace gv {
class Object;
}

// Puts the sprite `label` on `object`, then makes spaces of the sprite in use transparent so
// that the blanks around the art do not cover what lies behind it. The sprite is shared, so
// this holds for every object that shows it. Gives setSprite's result.
int wearSprite(gv::Object& object, const std::string& label);
