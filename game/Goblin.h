#pragma once

#include "engine/world/Object.h"
#include "game/Patrol.h"

// A goblin: patrols a corridor, dies from two bullets or three fireballs, and dies on touching
// the hero (who loses health for it).
class Goblin : public gv::Object {
public:
    // At (x, y), patrolling with `patrolCode` (see Patrol).
    Goblin(int x, int y, int patrolCode);

    // Collisions hurt it; steps move its patrol.
    int eventHandler(const gv::Event* event) override;

    int getHealth() const { return health_; }
    int getPatrolCode() const { return patrol_.getCode(); }

private:
    int health_ = 12;
    Patrol patrol_;
};
