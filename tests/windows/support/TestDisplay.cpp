#include "tests/support/TestDisplay.h"

#include <SFML/Window/Context.hpp>

// Under Wine the windows open on the X server that scripts/test-windows starts for the whole run,
// named by DISPLAY before Wine's own server started: nothing is left to choose here.
bool useTestDisplay(std::string&) {
    // Held to the end of the process, as on Linux: the GL driver stays loaded between tests.
    static sf::Context* keepDriverLoaded = new sf::Context();
    static_cast<void>(keepDriverLoaded);
    return true;
}
