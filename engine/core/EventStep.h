#pragma once

#include "engine/core/Event.h"

namespace gv {

const std::string STEP_EVENT = "gv-step";

// Sent by the game loop once per frame, carrying the frame number.
class EventStep : public Event {
public:
    explicit EventStep(int stepCount = 0);

    int getStepCount() const { return stepCount_; }
    void setStepCount(int stepCount) { stepCount_ = stepCount; }

private:
    int stepCount_;
};

} // namespace gv
