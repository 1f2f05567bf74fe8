/*
 * Tags a mouse event as MOUSE_EVENT; other fields keep their declared defaults.
 */
#include "engine/core/EventMouse.h"

namespace gv {

EventMouse::EventMouse() { setType(MOUSE_EVENT); }

} // namespace gv
