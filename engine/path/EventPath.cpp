/*
 * Builds path events typed "gv-path", with a NO_PATH result until the sender sets one.
 */
#include "engine/path/EventPath.h"

namespace gv {

EventPath::EventPath() : result_(NO_PATH) { setType(PATH_EVENT); }

} // namespace gv
