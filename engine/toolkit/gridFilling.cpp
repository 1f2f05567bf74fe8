/*
 * Fills MapGrids from two sources. The first is a frame's text, read character by character. The
 * second is the world's HARD solid objects, whose world boxes are turned into covered cells at the
 * path finder's current grid size.
 */
#include "engine/toolkit/gridFilling.h"

#include "engine/path/PathFind.h"
#include "engine/path/cellCover.h"
#include "engine/resources/Frame.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/WorldManager.h"
#include "engine/world/objectGeometry.h"

namespace gv {

namespace {

// The square of side 1 around a cell's centre.
const Box CELL_SQUARE(Vector(-0.5f, -0.5f), 1, 1);

} // namespace

MapGrid gridFromFrame(const Frame& frame, std::string_view wallCharacters) {
    MapGrid grid(frame.getWidth(), frame.getHeight());
    const std::string text = frame.getText();
    for (int y = 0; y < grid.getHeight(); y++) {
        for (int x = 0; x < grid.getWidth(); x++) {
            // indexOf gives the same row-after-row offset as the frame's text, so it serves as the
            // character's position.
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
    // Only the scene graph's solid objects are walked; the test below then skips those that are
    // not HARD or that the filter rejects.
    const ObjectList solid = WorldManager::getInstance().getSceneGraph().solidObjects();
    ObjectListIterator it(&solid);
    for (it.first(); !it.isDone(); it.next()) {
        const Object* object = it.currentObject();
        if (object->getSolidness() != HARD || (filter && !filter(*object))) {
            continue;
        }
        // OVERLAPPING against the unit square around each cell centre is the "more than an edge"
        // rule of the header.
        forEachCoveredCell(getWorldBox(object), CELL_SQUARE, size, Contact::OVERLAPPING,
                           [&grid](PathFind::Cell cell) {
                               grid.setWall(MapCell{cell.x, cell.y});
                           });
    }
    return grid;
}

} // namespace gv
