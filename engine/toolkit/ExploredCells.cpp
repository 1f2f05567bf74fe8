/*
 * Keeps one seen flag per cell and a copy of the latest view. update marks every cell the view
 * shows, and state checks the current view before the flags.
 */
#include "engine/toolkit/ExploredCells.h"

#include <algorithm>

namespace gv {

void ExploredCells::update(const FieldOfView& view) {
    // Only a change of size resets the memory. A different map of the same size keeps the old
    // flags unless forget is called.
    if (view.getWidth() != width_ || view.getHeight() != height_) {
        width_ = view.getWidth();
        height_ = view.getHeight();
        seen_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    }
    view_ = view;
    for (int y = 0; y < height_; y++) {
        for (int x = 0; x < width_; x++) {
            if (view.isVisible(MapCell{x, y})) {
                seen_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(x)] = 1;
            }
        }
    }
}

void ExploredCells::forget() {
    std::fill(seen_.begin(), seen_.end(), 0);
    // A default view has size 0, so it shows nothing.
    view_ = FieldOfView();
}

ExploredCells::State ExploredCells::state(MapCell cell) const {
    if (!contains(cell)) {
        return UNSEEN;
    }
    // This must come first, because cells in view have their seen flags set as well.
    if (view_.isVisible(cell)) {
        return VISIBLE;
    }
    const std::size_t at = static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(cell.x);
    return seen_[at] ? REMEMBERED : UNSEEN;
}

} // namespace gv
