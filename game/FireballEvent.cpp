/*
 * Gives the event the FIREBALL_EVENT type that Equipped subscribes to.
 */
#include "game/FireballEvent.h"

FireballEvent::FireballEvent() { setType(FIREBALL_EVENT); }
