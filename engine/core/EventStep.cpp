/*
 * Builds the per-frame step event, tagged STEP_EVENT, holding the frame number.
 */
#include "engine/core/EventStep.h"

namespace gv {

EventStep::EventStep(int stepCount) : stepCount_(stepCount) { setType(STEP_EVENT); }

} // namespace gv
