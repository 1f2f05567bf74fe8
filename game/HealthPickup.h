#pragma once

#include "engine/world/Vector.h"
#include "game/Pickup.h"

// Twenty health for the hero.
class HealthPickup : public Pickup {
public:
    // Lies at `position`.
    explicit HealthPickup(gv::Vector position);
};
