#include "game/HealthPickup.h"

#include "engine/display/DisplayManager.h"
#include "game/contact.h"
#include "game/typeNames.h"

HealthPickup::HealthPickup(gv::Vector position) {
    setPosition(position);
    setType(HEALTH_PICKUP_TYPE);
}

int HealthPickup::eventHandler(const gv::Event* event) {
    return removeOnContact(*this, event, {HERO_TYPE}, false);
}

int HealthPickup::draw() {
    return gv::DisplayManager::getInstance().drawCharacter(getPosition(), '+', gv::MAGENTA);
}
