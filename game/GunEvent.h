#pragma once

#include <string>

#include "engine/core/Event.h"

const std::string GUN_EVENT = "gunevent";

// The hero has selected the gun.
class GunEvent : public gv::Event {
public:
    GunEvent();
};
