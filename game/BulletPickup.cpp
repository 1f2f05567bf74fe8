#include "game/BulletPickup.h"

#include "engine/display/DisplayManager.h"
#include "game/contact.h"
#include "game/typeNames.h"

BulletPickup::BulletPickup(gv::Vector position) {
    setPosition(position);
    setType(BULLET_PICKUP_TYPE);
}

int BulletPickup::eventHandler(const gv::Event* event) {
    return removeOnContact(*this, event, {HERO_TYPE}, false);
}

int BulletPickup::draw() {
    return gv::DisplayManager::getInstance().drawCharacter(getPosition(), 'A', gv::YELLOW);
}
