#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// The power-up that unlocks the hero's fireball. Lies still; the hero takes it by walking into it.
class FireballPickup : public gv::Object {
public:
    // Lies at `position`.
    explicit FireballPickup(gv::Vector position);

    // Removes itself when the hero touches it.
    int eventHandler(const gv::Event* event) override;
    // Draws 'F' in its colour. Gives the display's result.
    int draw() override;
};
