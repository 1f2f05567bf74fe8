#pragma once

#include <string>

// The view strings of the heads-up display's counters, which are also the tags of the view
// events that change them.
const std::string HEALTH_LABEL = "Health:";
const std::string AMMUNITION_LABEL = "Ammo:";
// No element of the display bears this label: view events with it change nothing on screen.
const std::string MAGIC_LABEL = "Magic:";
