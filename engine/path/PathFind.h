#pragma once

#include <cstdint>
#include <vector>

#include "engine/path/OpenQueue.h"
#include "engine/path/Path.h"
#include "engine/world/Vector.h"

namespace gv {

class Object;

// One A* search over the world's whole cells for one object, advanced one cell per call so that
// the path manager can spread it over many frames. A cell is blocked when the object, standing
// there, would touch a HARD object (one that covers the goal does not count, so that a target
// standing on the goal never blocks the way to it). Diagonal steps may pass a corner as long as
// one of the two cells beside the step is free. Game code starts searches through
// PathManager::findPath; the object that searches owns its search.
class PathFind {
public:
    // A whole cell of the world: (x, y) is the cell whose centre is the world position (x, y).
    // Cells count from 0 whatever the corner of the world boundary.
    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
        bool operator!=(const Cell& other) const { return !(*this == other); }
    };

    // Results of cycleOnce.
    static constexpr int NO_PATH = 0;
    static constexpr int SEARCHING = 1;
    static constexpr int FOUND = 2;

    // A search for `object` from `start` to `goal` on a grid as large as the world boundary is
    // now. With a `target` (may be null), the search ends as soon as the object would touch the
    // target standing on the goal. A start outside the grid leaves the search without a node
    // graph: it then reports NO_PATH.
    PathFind(Object* object, Object* target, Cell start, Cell goal);

    // Expands one cell. Gives FOUND once the goal (or the target) is reached, NO_PATH when no
    // path exists, SEARCHING otherwise. A finished search keeps giving its result.
    int cycleOnce();
    // From the start cell to the goal cell, both included, with the cursor on the start; an empty
    // path until the search has found one.
    Path getPath() const;
    Object* getObject() const { return object_; }
    Object* getTarget() const { return target_; }
    // Called when `target` is destroyed: a search for it that has not yet found it ends with
    // NO_PATH at its next expansion.
    void forgetTarget(const Object* target);

    // The cell an object at `position` stands on: the nearest whole cell.
    static Cell cellOf(Vector position);
    // The grid as large as the world boundary is now, as (width, height).
    static Cell currentGridSize();
    // Whether `cell` lies on a grid of `size` (width, height).
    static bool inGrid(Cell cell, Cell size);

private:
    enum NodeState : unsigned char { UNSEEN, OPEN, CLOSED };
    struct Node {
        float g = 0.0f;
        float f = 0.0f;
        // The estimate to the goal, worked out when the node is opened.
        float h = 0.0f;
        Cell parent;
        NodeState state = UNSEEN;
        // When the node was first opened: among equal f, the latest opened is expanded first.
        std::uint32_t opened = 0;
    };
    // An open node's key in the queue, smaller first: f in the upper half (a non-negative float
    // orders as its bits do), the inverted opening number in the lower, so that one integer
    // comparison decides and the later opened of equals comes first.
    static std::uint64_t expansionOrder(float f, std::uint32_t opened);

    void allocateNodes();
    Node& node(Cell cell);
    const Node& node(Cell cell) const;
    // Takes the open cell with the smallest f, the most recently added among equals; the start
    // when nothing is open.
    Cell takeBestOpenCell();
    bool touchesTarget(Cell cell) const;
    void expand(Cell current);
    // Opens `neighbour` or gives it a shorter way through `current`.
    void relax(Cell current, Cell neighbour, float stepCost);
    bool isBlocked(Cell cell) const;
    // Works out which cells are blocked, walking the world's solid objects once; the answers hold
    // for as long as nothing in the world changes.
    void markBlockedCells();
    float distanceToGoal(Cell cell) const;

    Object* object_;
    Object* target_;
    Cell start_;
    Cell goal_;
    // The grid the nodes were made for; the world boundary may change while the search runs.
    Cell gridSize_;
    // One record per cell, row after row.
    std::vector<Node> nodes_;
    // Discovered and not yet expanded, keyed by expansionOrder, the next to expand first. Expanded
    // cells are marked in the nodes.
    OpenQueue open_;
    // The cells in the order they were opened: an opening number gives its cell.
    std::vector<Cell> openedCells_;

    // One flag per cell, row after row, and the world's revision they were worked out at.
    std::vector<unsigned char> blocked_;
    std::uint64_t blockedRevision_ = 0;
    bool blockedMarked_ = false;
    bool found_ = false;
    bool targetLost_ = false;
};

} // namespace gv
