/*
 * Keeps the top-right weapon indicator in step with the hero: the constructor shows the gun text
 * and subscribes to both weapon events, and the handler swaps the text whenever one arrives.
 */
#include "game/Equipped.h"

#include "game/FireballEvent.h"
#include "game/GunEvent.h"

namespace {

const std::string GUN_TEXT = "Equipped: Gun";
const std::string FIREBALL_TEXT = "Equipped: Fireball";

} // namespace

Equipped::Equipped() {
    ViewObject::setLocation(gv::TOP_RIGHT);
    // Starts on the gun, matching the hero's default weapon.
    setViewString(GUN_TEXT);
    setColor(gv::YELLOW);
    registerInterest(FIREBALL_EVENT);
    registerInterest(GUN_EVENT);
}

int Equipped::eventHandler(const gv::Event* event) {
    if (event->getType() == FIREBALL_EVENT) {
        setViewString(FIREBALL_TEXT);
    } else if (event->getType() == GUN_EVENT) {
        setViewString(GUN_TEXT);
    }
    return 0;
}
