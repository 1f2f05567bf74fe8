/*
 * Gives the event the GUN_EVENT type that Equipped subscribes to.
 */
#include "game/GunEvent.h"

GunEvent::GunEvent() { setType(GUN_EVENT); }
