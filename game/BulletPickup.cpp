/*
 * A yellow 'A' pickup of the bullet-pickup type, built entirely by Pickup.
 */
#include "game/BulletPickup.h"

#include "game/typeNames.h"

BulletPickup::BulletPickup(gv::Vector position) : Pickup(position, BULLET_PICKUP_TYPE, 'A', gv::YELLOW) {}
