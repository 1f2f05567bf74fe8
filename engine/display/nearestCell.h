#pragma once

#include <cmath>

namespace gv {

// The cell a view position counts for: the nearest one, which a glyph there covers most. Kept as
// a float so that far-off positions can be compared before they are turned into an index. The one
// rounding rule of every grid of the display.
inline float nearestCell(float position) { return std::floor(position + 0.5f); }

} // namespace gv
