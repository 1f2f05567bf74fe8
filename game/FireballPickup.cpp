/*
 * A pickup drawn as a red 'F' and typed FIREBALL_PICKUP_TYPE.
 */
#include "game/FireballPickup.h"

#include "game/typeNames.h"

FireballPickup::FireballPickup(gv::Vector position) : Pickup(position, FIREBALL_PICKUP_TYPE, 'F', gv::RED) {}
