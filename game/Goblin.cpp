/*
 * Drives a goblin. Collisions go to the shared hitEnemy along with the goblin's health_, and each
 * step advances its Patrol, which was built with logging on.
 */
#include "game/Goblin.h"

#include "engine/core/EventCollision.h"
#include "engine/core/EventStep.h"
#include "game/enemyHit.h"
#include "game/resourceLabels.h"
#include "game/typeNames.h"
#include "game/wearSprite.h"

Goblin::Goblin(int x, int y, int patrolCode) : patrol_(patrolCode, true) {
    setType(GOBLIN_TYPE);
    wearSprite(*this, GOBLIN_SPRITE);
    setPosition(gv::Vector(x, y));
    // Refused by the world, which hands collisions over without registration.
    registerInterest(gv::COLLISION_EVENT);
    registerInterest(gv::STEP_EVENT);
}

int Goblin::eventHandler(const gv::Event* event) {
    // The collision check comes first; a step gives 1 after the patrol moves, and anything else
    // gives 0.
    if (const auto* collision = dynamic_cast<const gv::EventCollision*>(event)) {
        hitEnemy(*this, health_, *collision);
        return 1;
    }
    if (event->getType() == gv::STEP_EVENT) {
        patrol_.step(*this);
        return 1;
    }
    return 0;
}
