#include "engine/display/window/BackBufferCopy.h"

namespace gv {

// Windows' OpenGL offers no copy of the back buffer to the window that leaves the buffer as it
// was (whether a swap keeps it is the driver's choice, which SFML's pixel format does not ask
// for), so the window swaps and every frame is drawn whole, as with such drivers on X11.
bool BackBufferCopy::open() { return false; }

void BackBufferCopy::close() {}

void BackBufferCopy::show(int, int) const {}

} // namespace gv
