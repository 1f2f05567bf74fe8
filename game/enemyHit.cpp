/*
 * Applies a collision's effect to an enemy whose health the caller holds and this code changes
 * through the reference; damage subtracts and marks the enemy for deletion at 0 or below.
 */
#include "game/enemyHit.h"

#include "engine/core/EventCollision.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "game/contact.h"
#include "game/typeNames.h"

namespace {

void damage(gv::Object& enemy, int& health, int amount) {
    health -= amount;
    if (health <= 0) {
        gv::WorldManager::getInstance().markForDelete(&enemy);
    }
}

} // namespace

void hitEnemy(gv::Object& enemy, int& health, const gv::EventCollision& collision) {
    const bool goblinsBumping =
        collision.getObject1()->getType() == GOBLIN_TYPE && collision.getObject2()->getType() == GOBLIN_TYPE;
    if (goblinsBumping) {
        return;
    }
    // The checks are independent: from health 10, one bullet leaves 4 and a later fireball leaves
    // 0, which marks the enemy.
    if (collisionInvolves(collision, BULLET_TYPE)) {
        damage(enemy, health, BULLET_DAMAGE);
    }
    if (collisionInvolves(collision, FIREBALL_TYPE)) {
        damage(enemy, health, FIREBALL_DAMAGE);
    }
    if (collisionInvolves(collision, HERO_TYPE)) {
        gv::WorldManager::getInstance().markForDelete(&enemy);
    }
}
