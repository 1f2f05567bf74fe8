#pragma once

#include <string>

#include "engine/core/Event.h"

const std::string FIREBALL_EVENT = "fireballevent";

// The hero has selected the fireball.
class FireballEvent : public gv::Event {
public:
    FireballEvent();
};
