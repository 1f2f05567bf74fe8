/*
 * Stores the broadcast position and gives the event the PLAYER_EVENT type that Map listens for.
 */
#include "game/PlayerEvent.h"

PlayerEvent::PlayerEvent(gv::Vector position) : position_(position) { setType(PLAYER_EVENT); }
