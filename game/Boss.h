#pragma once

#include "engine/world/Object.h"
#include "engine/world/Vector.h"
#include "game/Patrol.h"

// The dragon: patrols up and down from (220, 48) and breathes a fireball at the hero every two
// seconds or so while the hero stands level with or right of it and not far above it.
class Boss : public gv::Object {
public:
    Boss();

    // Collisions hurt it; steps move its patrol and its fire; PlayerEvents tell it where the
    // hero is.
    int eventHandler(const gv::Event* event) override;

    int getHealth() const { return health_; }
    int getPatrolCode() const { return patrol_.getCode(); }
    gv::Vector getHeroPosition() const { return heroPosition_; }

private:
    void fireStep();
    bool heroInRange() const;

    int health_ = 50;
    Patrol patrol_;
    gv::Vector heroPosition_;
    int fireSlowdown_ = 60;
    int fireCountdown_ = 60;
};
