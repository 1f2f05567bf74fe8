#pragma once

#include <string>

namespace gv {

class Manager;

// The manager that delivers `eventType`, with which objects register their interest in it:
// input events go to the input manager, the step to the game manager, the network types to the
// network manager, everything else to the world manager.
Manager& managerForEvent(const std::string& eventType);

} // namespace gv
