#pragma once

#include "engine/world/Vector.h"
#include "game/Pickup.h"

// The power-up that unlocks the hero's fireball.
class FireballPickup : public Pickup {
public:
    // Lies at `position`.
    explicit FireballPickup(gv::Vector position);
};
