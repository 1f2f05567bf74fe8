/*
 * A pickup drawn as a magenta '+' and typed HEALTH_PICKUP_TYPE.
 */
#include "game/HealthPickup.h"

#include "game/typeNames.h"

HealthPickup::HealthPickup(gv::Vector position) : Pickup(position, HEALTH_PICKUP_TYPE, '+', gv::MAGENTA) {}
