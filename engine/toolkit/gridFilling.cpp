#include "engine/toolkit/gridFilling.h"

#include <algorithm>
#include <cmath>

#include "engine/path/PathFind.h"
#include "engine/resources/Frame.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/WorldManager.h"
#include "engine/world/objectGeometry.h"

namespace gv {

namespace {

// The cells whose squares [c - 0.5, c + 0.5] overlap [start, start + extent] by more than an edge,
// clipped to [0, size); false when none does.
bool coveredSpan(float start, float extent, int size, int& first, int& last) {
    const double low = std::floor(static_cast<double>(start) - 0.5) + 1;
    const double high = std::ceil(static_cast<double>(start) + extent + 0.5) - 1;
    first = static_cast<int>(std::max(low, 0.0));
    last = static_cast<int>(std::min(high, static_cast<double>(size) - 1));
    return extent > 0 && low <= high && first <= last;
}

} // namespace

MapGrid gridFromFrame(const Frame& frame, std::string_view wallCharacters) {
    MapGrid grid(frame.getWidth(), frame.getHeight());
    const std::string text = frame.getText();
    for (int y = 0; y < grid.getHeight(); y++) {
        for (int x = 0; x < grid.getWidth(); x++) {
            const std::size_t at = grid.indexOf(MapCell{x, y});
            if (at < text.size() && wallCharacters.find(text[at]) != std::string_view::npos) {
                grid.setWall(MapCell{x, y});
            }
        }
    }
    return grid;
}

MapGrid gridFromWorld(const GridObjectFilter& filter) {
    const PathFind::Cell size = PathFind::currentGridSize();
    MapGrid grid(size.x, size.y);
    const ObjectList solid = WorldManager::getInstance().getSceneGraph().solidObjects();
    ObjectListIterator it(&solid);
    for (it.first(); !it.isDone(); it.next()) {
        const Object* object = it.currentObject();
        if (object->getSolidness() != HARD || (filter && !filter(*object))) {
            continue;
        }
        const Box box = getWorldBox(object);
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        if (!coveredSpan(box.getCorner().getX(), box.getHorizontal(), grid.getWidth(), left, right) ||
            !coveredSpan(box.getCorner().getY(), box.getVertical(), grid.getHeight(), top, bottom)) {
            continue;
        }
        for (int y = top; y <= bottom; y++) {
            for (int x = left; x <= right; x++) {
                grid.setWall(MapCell{x, y});
            }
        }
    }
    return grid;
}

} // namespace gv
