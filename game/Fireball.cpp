/*
 * Creates a soft, speed-1 fireball beside its shooter, removes it through the shared contact
 * helper, and draws it as one red character.
 */
#include "game/Fireball.h"

#include "engine/display/DisplayManager.h"
#include "game/contact.h"
#include "game/typeNames.h"

Fireball::Fireball(gv::Vector position) {
    setType(FIREBALL_TYPE);
    setSolidness(gv::SOFT);
    // Leaves from beside the shooter's position.
    setPosition(gv::Vector(position.getX() + LAUNCH_OFFSET, position.getY()));
    setSpeed(1);
}

int Fireball::eventHandler(const gv::Event* event) {
    return removeOnContact(*this, event, {GOBLIN_TYPE, BOSS_TYPE, HERO_TYPE}, true);
}

int Fireball::draw() { return gv::DisplayManager::getInstance().drawCharacter(getPosition(), 'o', gv::RED); }
