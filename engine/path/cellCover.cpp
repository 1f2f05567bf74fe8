#include "engine/path/cellCover.h"

#include <algorithm>
#include <cmath>

#include "engine/world/geometry.h"

namespace gv {

namespace {

// A single-precision sum is off by far less than its size divided by 2 to this power.
constexpr int ROUNDING_SLACK_BITS = 20;

// The cells c (from `low` to `high`) on one axis for which a body starting at `ownStart` + c with
// `ownExtent` might meet the span from `start` with `extent`. The bounds are widened by more than
// the rounding of the single precision test can move them, so that only the exact test per cell
// decides. False when there are none.
bool candidateSpan(float start, float extent, float ownStart, float ownExtent, int cells, int& low,
                   int& high) {
    const double reach = extent > 0 ? extent : 0;
    const double ownReach = ownExtent > 0 ? ownExtent : 0;
    const double slack =
        std::ldexp(std::fabs(start) + reach + std::fabs(ownStart) + ownReach + 1, -ROUNDING_SLACK_BITS);
    const double first = std::floor(start - ownStart - ownReach - slack);
    const double last = std::ceil(start + reach - ownStart + slack);
    if (!(first < cells) || !(last >= 0)) {
        return false;
    }
    low = static_cast<int>(std::max(first, 0.0));
    high = static_cast<int>(std::min(last, static_cast<double>(cells - 1)));
    return true;
}

// Spans that share a stretch of positive length; computed in double so that no sum rounds.
bool spansOverlap(float startA, float extentA, float startB, float extentB) {
    return extentA > 0 && extentB > 0 &&
           static_cast<double>(startA) < static_cast<double>(startB) + extentB &&
           static_cast<double>(startB) < static_cast<double>(startA) + extentA;
}

bool boxesMeet(Box obstacle, Box placed, Contact contact) {
    if (contact == Contact::TOUCHING) {
        return boxIntersectsBox(obstacle, placed);
    }
    return spansOverlap(obstacle.getCorner().getX(), obstacle.getHorizontal(), placed.getCorner().getX(),
                        placed.getHorizontal()) &&
           spansOverlap(obstacle.getCorner().getY(), obstacle.getVertical(), placed.getCorner().getY(),
                        placed.getVertical());
}

} // namespace

void forEachCoveredCell(Box obstacle, Box body, PathFind::Cell size, Contact contact,
                        const std::function<void(PathFind::Cell)>& visit) {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    if (!candidateSpan(obstacle.getCorner().getX(), obstacle.getHorizontal(), body.getCorner().getX(),
                       body.getHorizontal(), size.x, left, right) ||
        !candidateSpan(obstacle.getCorner().getY(), obstacle.getVertical(), body.getCorner().getY(),
                       body.getVertical(), size.y, top, bottom)) {
        return;
    }
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            Box placed = body;
            placed.setCorner(body.getCorner() + Vector(static_cast<float>(x), static_cast<float>(y)));
            if (boxesMeet(obstacle, placed, contact)) {
                visit(PathFind::Cell{x, y});
            }
        }
    }
}

} // namespace gv
