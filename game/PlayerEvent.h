#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/world/Vector.h"

const std::string PLAYER_EVENT = "playerevent";

// The hero's position, broadcast every step so that the map and the dragon know where it is.
class PlayerEvent : public gv::Event {
public:
    explicit PlayerEvent(gv::Vector position);

    gv::Vector getPosition() const { return position_; }

private:
    gv::Vector position_;
};
