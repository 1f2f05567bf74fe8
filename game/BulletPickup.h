#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// Ten bullets for the hero. Lies still; the hero takes it by walking into it.
class BulletPickup : public gv::Object {
public:
    // Lies at `position`.
    explicit BulletPickup(gv::Vector position);

    // Removes itself when the hero touches it.
    int eventHandler(const gv::Event* event) override;
    // Draws 'A' in its colour. Gives the display's result.
    int draw() override;
};
