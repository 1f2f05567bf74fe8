/*
 * Shared body of the pickups. It places and types the object, then on contact with HERO_TYPE
 * removes it through removeOnContact, passing false where Fireball passes true, and draws it as
 * one coloured character.
 */
#include "game/Pickup.h"

#include "engine/display/DisplayManager.h"
#include "game/contact.h"
#include "game/typeNames.h"

Pickup::Pickup(gv::Vector position, std::string type, char symbol, gv::Color color)
    : symbol_(symbol), color_(color) {
    setPosition(position);
    setType(std::move(type));
}

int Pickup::eventHandler(const gv::Event* event) { return removeOnContact(*this, event, {HERO_TYPE}, false); }

int Pickup::draw() { return gv::DisplayManager::getInstance().drawCharacter(getPosition(), symbol_, color_); }
