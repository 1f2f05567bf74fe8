#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"

// Twenty health for the hero. Lies still; the hero takes it by walking into it.
class HealthPickup : public gv::Object {
public:
    // Lies at `position`.
    explicit HealthPickup(gv::Vector position);

    // Removes itself when the hero touches it.
    int eventHandler(const gv::Event* event) override;
    // Draws '+' in its colour. Gives the display's result.
    int draw() override;
};
