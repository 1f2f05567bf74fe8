#pragma once

namespace gv {

// A character's opaque block is its cell moved a tenth of the cell's width left and a fifth of
// its height down from the glyph's position, in the window and wherever cells are matched to it.
constexpr float BLOCK_LEFT_DIVISOR = 10.0f;
constexpr float BLOCK_DOWN_DIVISOR = 5.0f;

} // namespace gv
