#pragma once

#include "engine/core/Event.h"

namespace gv {

const std::string OUT_EVENT = "gv-out";

// Sent by the world manager to an object that moved out of the world boundary.
class EventOut : public Event {
public:
    EventOut();
};

} // namespace gv
