#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// Cells between a shooter's position and its fireball's start.
constexpr float LAUNCH_OFFSET = 3;

// A fireball of the hero or the dragon: flies through everything and burns whatever it touches,
// its shooter included.
class Fireball : public gv::Object {
public:
    // Starts LAUNCH_OFFSET cells right of `position`; the shooter gives it its direction.
    explicit Fireball(gv::Vector position);

    // Removes itself on leaving the world or touching a goblin, the dragon or the hero.
    int eventHandler(const gv::Event* event) override;
    // Draws 'o' in its colour. Gives the display's result.
    int draw() override;
};
