#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// The gun's shot: flies through everything, removing itself on an enemy or at the edge of the world.
class Bullet : public gv::Object {
public:
    // Placed at `position`; the shooter gives it its velocity.
    explicit Bullet(gv::Vector position);

    // Removes itself on leaving the world or hitting a goblin or the dragon.
    int eventHandler(const gv::Event* event) override;
    // Draws 'o' in its colour. Gives the display's result.
    int draw() override;
};
