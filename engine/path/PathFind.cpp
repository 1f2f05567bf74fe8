/*
 * Runs an A* search over a grid of whole cells, one node per cell, sized from the world boundary
 * when the search is built. Each cycleOnce takes the open cell with the smallest key from
 * OpenQueue, closes it, checks it against the goal or the target, and otherwise expands its eight
 * neighbours. relax either pushes a neighbour's key or lowers a key already queued, and
 * openedCells_ maps each key's opening number back to its cell. Blocked cells are worked out from
 * the scene graph's solid objects and reused until the graph's revision changes. Once the search
 * is found, getPath walks parent links back from the goal.
 */
#include "engine/path/PathFind.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>

#include "engine/core/LogManager.h"
#include "engine/path/cellCover.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/SceneGraph.h"
#include "engine/world/WorldManager.h"
#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"

namespace gv {

namespace {

// Neighbours in the order they are opened, which decides among equally good cells.
constexpr int NEIGHBOURS = 8;
// Covers the row above from left to right, then the two sides, then the row below; index i pairs
// DX[i] with DY[i] and STEP_COST[i].
constexpr int NEIGHBOUR_DX[NEIGHBOURS] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int NEIGHBOUR_DY[NEIGHBOURS] = {-1, -1, -1, 0, 0, 1, 1, 1};

// Far beyond any grid, yet safe to convert to int and to step from.
constexpr float LARGEST_COORDINATE = 1.0e9f;

// Whole cells of a world coordinate or extent; NaN and huge values end up outside every grid.
int wholeCells(float value) {
    // The negated comparison sends NaN, which fails every comparison, to -1 as well; values
    // between -1 and 0 truncate to cell 0.
    if (!(value > -1.0f)) {
        return -1;
    }
    // Clamping first keeps the conversion inside int's range; 5.7 gives 5.
    return static_cast<int>(std::min(value, LARGEST_COORDINATE));
}

// Worked out in double precision, kept in single.
float euclidean(double dx, double dy) { return static_cast<float>(std::sqrt(dx * dx + dy * dy)); }

// This gives 1 for straight steps and the square root of 2 for diagonal ones, computed once during
// static initialisation.
const float STEP_COST[NEIGHBOURS] = {
    euclidean(NEIGHBOUR_DX[0], NEIGHBOUR_DY[0]), euclidean(NEIGHBOUR_DX[1], NEIGHBOUR_DY[1]),
    euclidean(NEIGHBOUR_DX[2], NEIGHBOUR_DY[2]), euclidean(NEIGHBOUR_DX[3], NEIGHBOUR_DY[3]),
    euclidean(NEIGHBOUR_DX[4], NEIGHBOUR_DY[4]), euclidean(NEIGHBOUR_DX[5], NEIGHBOUR_DY[5]),
    euclidean(NEIGHBOUR_DX[6], NEIGHBOUR_DY[6]), euclidean(NEIGHBOUR_DX[7], NEIGHBOUR_DY[7])};

Vector positionOf(PathFind::Cell cell) {
    return Vector(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

} // namespace

// The grid size is fixed here. With the start outside it, nodes_ stays empty and every cycleOnce
// gives NO_PATH.
PathFind::PathFind(Object* object, Object* target, Cell start, Cell goal)
    : object_(object), target_(target), start_(start), goal_(goal), gridSize_(currentGridSize()) {
    if (inGrid(start_, gridSize_)) {
        allocateNodes();
    }
}

PathFind::Cell PathFind::cellOf(Vector position) {
    // Adding 0.5 before flooring rounds to the nearest cell, with halves going up: 3.5 gives 4 and
    // 3.49 gives 3, while -0.6 floors to -1, which lies outside every grid.
    return Cell{wholeCells(std::floor(position.getX() + 0.5f)),
                wholeCells(std::floor(position.getY() + 0.5f))};
}

PathFind::Cell PathFind::currentGridSize() {
    const Box boundary = WorldManager::getInstance().getBoundary();
    // A negative or NaN extent gives a width of 0, so no cell lies in the grid.
    return Cell{std::max(wholeCells(boundary.getHorizontal()), 0),
                std::max(wholeCells(boundary.getVertical()), 0)};
}

void PathFind::allocateNodes() {
    // A grid too large for memory leaves the search without nodes, which it reports.
    try {
        // Both factors are widened before multiplying so the product cannot overflow int; an 80 by
        // 24 grid gives 1920 nodes.
        nodes_.assign(static_cast<std::size_t>(gridSize_.x) * static_cast<std::size_t>(gridSize_.y), Node());
    } catch (const std::bad_alloc&) {
        nodes_.clear();
    } catch (const std::length_error&) {
        nodes_.clear();
    }
}

bool PathFind::inGrid(Cell cell, Cell size) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
}

PathFind::Node& PathFind::node(Cell cell) {
    // Indexes row after row without a bounds check, so callers check inGrid first: cell (3, 2) on
    // a width of 80 is at 2 * 80 + 3 = 163.
    return nodes_[static_cast<std::size_t>(cell.y) * gridSize_.x + cell.x];
}

const PathFind::Node& PathFind::node(Cell cell) const {
    return nodes_[static_cast<std::size_t>(cell.y) * gridSize_.x + cell.x];
}

void PathFind::forgetTarget(const Object* target) {
    // A null target never matches, so searches without a target are never flagged.
    if (target_ == target && target) {
        target_ = nullptr;
        targetLost_ = true;
    }
}

int PathFind::cycleOnce() {
    // Covers both a start outside the grid and a grid too large to allocate.
    if (nodes_.empty()) {
        LogManager::getInstance().writeLog(
            "PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
        return NO_PATH;
    }
    // Expanding on after the end would only move a reached goal.
    if (found_) {
        return FOUND;
    }
    if (targetLost_) {
        return NO_PATH;
    }
    // On the first call the queue is empty and the start comes back, with its default g of 0.
    const Cell current = takeBestOpenCell();
    node(current).state = CLOSED;
    if (current == goal_) {
        found_ = true;
    }
    // With a target, goal_ moves to the touching cell, so getPath ends there instead of on the
    // target.
    if (target_ && touchesTarget(current)) {
        found_ = true;
        goal_ = current;
    }
    if (found_) {
        return FOUND;
    }
    expand(current);
    // An empty queue after expanding means every reachable cell is closed.
    return open_.isEmpty() ? NO_PATH : SEARCHING;
}

// The low half is inverted so that a later opening sorts first: opening 0 gives UINT32_MAX and
// opening 5 gives UINT32_MAX - 5. OpenQueue::entryOf inverts it back.
std::uint64_t PathFind::expansionOrder(float f, std::uint32_t opened) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return static_cast<std::uint64_t>(bits) << 32 | (UINT32_MAX - opened);
}

PathFind::Cell PathFind::takeBestOpenCell() {
    if (open_.isEmpty()) {
        return start_;
    }
    // The entry number recovered from the popped key is the opening number, which indexes
    // openedCells_.
    return openedCells_[OpenQueue::entryOf(open_.pop())];
}

bool PathFind::touchesTarget(Cell cell) const {
    // The target's box is placed at the goal cell, the position it had when the search started,
    // not where it stands now.
    return boxIntersectsBox(getWorldBox(object_, positionOf(cell)), getWorldBox(target_, positionOf(goal_)));
}

void PathFind::expand(Cell current) {
    // The boundary may have shrunk since the nodes were made; it never counts beyond them.
    const Cell now = currentGridSize();
    // Taking the smaller size keeps node() and isBlocked inside the allocated arrays.
    const Cell size{std::min(now.x, gridSize_.x), std::min(now.y, gridSize_.y)};
    const std::uint64_t revision = WorldManager::getInstance().getSceneGraph().getRevision();
    // The first expansion always marks, since blocked_ is empty until then and isBlocked indexes
    // it.
    if (!blockedMarked_ || revision != blockedRevision_) {
        // Something in the world may have moved since.
        markBlockedCells();
        blockedRevision_ = revision;
        blockedMarked_ = true;
    }
    for (int i = 0; i < NEIGHBOURS; i++) {
        const int dx = NEIGHBOUR_DX[i];
        const int dy = NEIGHBOUR_DY[i];
        const Cell neighbour{current.x + dx, current.y + dy};
        // inGrid is tested first so that node() and isBlocked only see valid cells.
        if (!inGrid(neighbour, size) || node(neighbour).state == CLOSED || isBlocked(neighbour)) {
            continue;
        }
        const bool diagonal = dx != 0 && dy != 0;
        // Stepping (+1, +1) from (5, 5) is skipped only when both (6, 5) and (5, 6) are blocked.
        if (diagonal && isBlocked(Cell{current.x + dx, current.y}) &&
            isBlocked(Cell{current.x, current.y + dy})) {
            continue;
        }
        relax(current, neighbour, STEP_COST[i]);
    }
}

void PathFind::relax(Cell current, Cell neighbour, float stepCost) {
    const float g = stepCost + node(current).g;
    Node& record = node(neighbour);
    // An equal g goes on and takes the new parent; with f unchanged, the key stays as it is.
    if (record.state == OPEN && g > record.g) {
        return;
    }
    const float oldF = record.f;
    const bool opening = record.state != OPEN;
    if (opening) {
        record.state = OPEN;
        // The opening number is the cell's index in openedCells_ and becomes the low half of its
        // key.
        record.opened = static_cast<std::uint32_t>(openedCells_.size());
        record.h = distanceToGoal(neighbour);
        openedCells_.push_back(neighbour);
    }
    record.parent = current;
    record.g = g;
    record.f = g + record.h;
    if (opening) {
        open_.push(expansionOrder(record.f, record.opened));
    } else if (record.f != oldF) {
        // Reaching here, g is not larger and h is fixed, so the new key is never larger, as lower
        // requires.
        open_.lower(expansionOrder(record.f, record.opened));
    }
}

bool PathFind::isBlocked(Cell cell) const {
    return blocked_[static_cast<std::size_t>(cell.y) * gridSize_.x + cell.x] != 0;
}

void PathFind::markBlockedCells() {
    // Every cell is cleared first so that objects which have moved away leave no stale flags.
    blocked_.assign(nodes_.size(), 0);
    const ObjectList solid = WorldManager::getInstance().getSceneGraph().solidObjects();
    const Vector goal = positionOf(goal_);
    const Box own = object_->getBox();
    ObjectListIterator it(&solid);
    for (it.first(); !it.isDone(); it.next()) {
        const Object* other = it.currentObject();
        // Any HARD object blocks the cells where the searcher would touch it, unless it stands on
        // the goal.
        if (other == object_ || other->getSolidness() != HARD) {
            continue;
        }
        const Box theirs = getWorldBox(other);
        // An obstacle whose box contains the goal position is skipped, so the goal always stays
        // enterable.
        if (boxContainsPosition(theirs, goal)) {
            continue;
        }
        // With TOUCHING, boxes that only meet at an edge also block the cell.
        forEachCoveredCell(theirs, own, gridSize_, Contact::TOUCHING, [this](Cell cell) {
            blocked_[static_cast<std::size_t>(cell.y) * gridSize_.x + cell.x] = 1;
        });
    }
}

float PathFind::distanceToGoal(Cell cell) const {
    // This is the straight-line distance, which is never more than the step costs along any route:
    // from (0, 0) to (3, 4) it is 5.
    return euclidean(static_cast<double>(goal_.x) - cell.x, static_cast<double>(goal_.y) - cell.y);
}

Path PathFind::getPath() const {
    Path path;
    if (!found_) {
        return path;
    }
    std::vector<Vector> nodes;
    // The start is closed before anything is relaxed, so it is never given a parent, and the loop
    // ends on reaching it.
    for (Cell cell = goal_; cell != start_; cell = node(cell).parent) {
        nodes.push_back(positionOf(cell));
    }
    // The start is added separately because the loop stops before it; when goal equals start, the
    // path holds just that one node.
    nodes.push_back(positionOf(start_));
    std::reverse(nodes.begin(), nodes.end());
    path.setNodes(nodes);
    return path;
}

} // namespace gv
