#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayBackend.h"

namespace gv {

class Config;

// The back end for a run of `config`, not yet open: the headless one when headless, else the one
// the display setting names, given what it needs of the configuration besides the grid (no back
// end reads the configuration itself); null when the setting names no back end. The only place
// that knows every back end and its name.
std::unique_ptr<DisplayBackend> makeDisplayBackend(const Config& config);

// The start-up failure line for a display setting that names no back end; it lists the names.
std::string unknownDisplayFailure(const std::string& display);

} // namespace gv
