/*
 * Tags the out-of-boundary event as OUT_EVENT; it carries no other data.
 */
#include "engine/core/EventOut.h"

namespace gv {

EventOut::EventOut() { setType(OUT_EVENT); }

} // namespace gv
