#pragma once

#include <vector>

#include "engine/toolkit/FieldOfView.h"
#include "engine/toolkit/MapCell.h"

namespace gv {

// What a player knows of a map: the cells in view now, the cells seen before and remembered,
// and the rest, never seen. Fed one FieldOfView after another, so that drawing "visible bright,
// remembered dim, unseen dark" is one loop over the map asking state().
class ExploredCells {
public:
    enum State { UNSEEN, REMEMBERED, VISIBLE };

    ExploredCells() = default;

    // Takes the cells `view` sees as visible now, and remembers them; cells visible before and
    // not now become REMEMBERED. A view of another size than the last starts a new memory.
    void update(const FieldOfView& view);
    // Forgets everything: every cell UNSEEN, as on a new level.
    void forget();

    // What is known of `cell`; UNSEEN off the map.
    State state(MapCell cell) const;
    bool isVisible(MapCell cell) const { return state(cell) == VISIBLE; }
    // Whether `cell` was ever seen, now or before.
    bool isKnown(MapCell cell) const { return state(cell) != UNSEEN; }

private:
    bool contains(MapCell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> seen_;
    // The view of the last update, which says what is visible now.
    FieldOfView view_;
};

} // namespace gv
