#include "game/FireballPickup.h"

#include "engine/display/DisplayManager.h"
#include "game/contact.h"
#include "game/typeNames.h"

FireballPickup::FireballPickup(gv::Vector position) {
    setPosition(position);
    setType(FIREBALL_PICKUP_TYPE);
}

int FireballPickup::eventHandler(const gv::Event* event) {
    return removeOnContact(*this, event, {HERO_TYPE}, false);
}

int FireballPickup::draw() {
    return gv::DisplayManager::getInstance().drawCharacter(getPosition(), 'F', gv::RED);
}
