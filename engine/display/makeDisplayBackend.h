#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayBackend.h"

namespace gv {

// The back end for a run: the headless one when `headless`, else the one `display` names
// (DISPLAY_WINDOW or DISPLAY_TERMINAL, which the caller has checked), not yet open. The only
// place that knows every back end.
std::unique_ptr<DisplayBackend> makeDisplayBackend(const std::string& display, bool headless);

} // namespace gv
