#pragma once

#include "engine/world/Vector.h"
#include "game/Pickup.h"

// Ten bullets for the hero.
class BulletPickup : public Pickup {
public:
    // Lies at `position`.
    explicit BulletPickup(gv::Vector position);
};
