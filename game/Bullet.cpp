/*
 * A soft projectile that the shooter places, then gives speed and direction; its events go to
 * removeOnContact with the goblin and dragon types, and it draws a yellow 'o'.
 */
#include "game/Bullet.h"

#include "engine/core/EventCollision.h"
#include "engine/display/DisplayManager.h"
#include "game/contact.h"
#include "game/typeNames.h"

Bullet::Bullet(gv::Vector position) {
    setType(BULLET_TYPE);
    setSolidness(gv::SOFT);
    setPosition(position);
    // Refused by the world, which hands collisions over without registration.
    registerInterest(gv::COLLISION_EVENT);
}

int Bullet::eventHandler(const gv::Event* event) {
    return removeOnContact(*this, event, {GOBLIN_TYPE, BOSS_TYPE}, true);
}

int Bullet::draw() { return gv::DisplayManager::getInstance().drawCharacter(getPosition(), 'o', gv::YELLOW); }
