#pragma once

namespace gv {

// Whether OpenGL blends a colour over a texture like the character layer's with exactly the 8-bit
// arithmetic of CharacterCanvas: every alpha over every destination value, for a few colours.
// Drivers round differently; where this one does, the layer is drawn by OpenGL instead. Needs an
// OpenGL context; false if no texture can be made.
bool blendsLikeCanvas();

} // namespace gv
