#include "engine/path/PathFind.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <stdexcept>

#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "engine/world/geometry.h"
#include "engine/world/objectGeometry.h"

namespace gv {

namespace {

// Neighbours in the order they are opened, which decides among equally good cells.
constexpr int NEIGHBOURS = 8;
constexpr int NEIGHBOUR_DX[NEIGHBOURS] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int NEIGHBOUR_DY[NEIGHBOURS] = {-1, -1, -1, 0, 0, 1, 1, 1};

// Far beyond any grid, yet safe to convert to int and to step from.
constexpr float LARGEST_COORDINATE = 1.0e9f;

// Whole cells of a world coordinate or extent; NaN and huge values end up outside every grid.
int wholeCells(float value) {
    if (!(value > -1.0f)) {
        return -1;
    }
    return static_cast<int>(std::min(value, LARGEST_COORDINATE));
}

// Worked out in double precision, kept in single.
float euclidean(double dx, double dy) { return static_cast<float>(std::sqrt(dx * dx + dy * dy)); }

Vector positionOf(PathFind::Cell cell) {
    return Vector(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

} // namespace

PathFind::PathFind(Object* object, Object* target, Cell start, Cell goal)
    : object_(object), target_(target), start_(start), goal_(goal), gridSize_(currentGridSize()) {
    if (inGrid(start_, gridSize_)) {
        allocateNodes();
    }
}

PathFind::Cell PathFind::cellOf(Vector position) {
    return Cell{wholeCells(std::floor(position.getX() + 0.5f)),
                wholeCells(std::floor(position.getY() + 0.5f))};
}

PathFind::Cell PathFind::currentGridSize() {
    const Box boundary = WorldManager::getInstance().getBoundary();
    return Cell{std::max(wholeCells(boundary.getHorizontal()), 0),
                std::max(wholeCells(boundary.getVertical()), 0)};
}

void PathFind::allocateNodes() {
    // A grid too large for memory leaves the search without nodes, which it reports.
    try {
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
    return nodes_[static_cast<std::size_t>(cell.y) * gridSize_.x + cell.x];
}

const PathFind::Node& PathFind::node(Cell cell) const {
    return nodes_[static_cast<std::size_t>(cell.y) * gridSize_.x + cell.x];
}

void PathFind::forgetTarget(const Object* target) {
    if (target_ == target && target) {
        target_ = nullptr;
        targetLost_ = true;
    }
}

int PathFind::cycleOnce() {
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
    const Cell current = takeBestOpenCell();
    node(current).state = CLOSED;
    if (current == goal_) {
        found_ = true;
    }
    if (target_ && touchesTarget(current)) {
        found_ = true;
        goal_ = current;
    }
    if (found_) {
        return FOUND;
    }
    expand(current);
    return openNodes_ == 0 ? NO_PATH : SEARCHING;
}

bool PathFind::expandedAfter(const OpenEntry& a, const OpenEntry& b) {
    return a.f > b.f || (a.f == b.f && a.opened < b.opened);
}

PathFind::Cell PathFind::takeBestOpenCell() {
    while (openNodes_ > 0) {
        std::pop_heap(open_.begin(), open_.end(), expandedAfter);
        const OpenEntry best = open_.back();
        open_.pop_back();
        // Entries left behind by a node that has since got a smaller f are skipped.
        if (node(best.cell).f == best.f) {
            openNodes_--;
            return best.cell;
        }
    }
    return start_;
}

bool PathFind::touchesTarget(Cell cell) const {
    return boxIntersectsBox(getWorldBox(object_, positionOf(cell)), getWorldBox(target_, positionOf(goal_)));
}

void PathFind::expand(Cell current) {
    // The boundary may have shrunk since the nodes were made; it never counts beyond them.
    const Cell now = currentGridSize();
    const Cell size{std::min(now.x, gridSize_.x), std::min(now.y, gridSize_.y)};
    const std::uint64_t revision = WorldManager::getInstance().getSceneGraph().getRevision();
    if (revision != blockedRevision_ || blockedStamp_ == 0) {
        // Something in the world may have moved: every answer is asked again.
        blockedRevision_ = revision;
        blockedStamp_++;
    }
    for (int i = 0; i < NEIGHBOURS; i++) {
        const int dx = NEIGHBOUR_DX[i];
        const int dy = NEIGHBOUR_DY[i];
        const Cell neighbour{current.x + dx, current.y + dy};
        if (!inGrid(neighbour, size) || node(neighbour).state == CLOSED || isBlocked(neighbour)) {
            continue;
        }
        const bool diagonal = dx != 0 && dy != 0;
        if (diagonal && isBlocked(Cell{current.x + dx, current.y}) &&
            isBlocked(Cell{current.x, current.y + dy})) {
            continue;
        }
        relax(current, neighbour, euclidean(dx, dy));
    }
}

void PathFind::relax(Cell current, Cell neighbour, float stepCost) {
    const float g = stepCost + node(current).g;
    Node& record = node(neighbour);
    if (record.state == OPEN && g > record.g) {
        return;
    }
    const float oldF = record.f;
    const bool opening = record.state != OPEN;
    if (opening) {
        record.state = OPEN;
        record.opened = openedCount_++;
        openNodes_++;
    }
    record.parent = current;
    record.g = g;
    record.f = g + distanceToGoal(neighbour);
    if (opening || record.f != oldF) {
        open_.push_back(OpenEntry{record.f, record.opened, neighbour});
        std::push_heap(open_.begin(), open_.end(), expandedAfter);
    }
}

bool PathFind::isBlocked(Cell cell) {
    Node& record = node(cell);
    if (record.blockedStamp != blockedStamp_) {
        record.blocked = askWorldIfBlocked(cell);
        record.blockedStamp = blockedStamp_;
    }
    return record.blocked;
}

bool PathFind::askWorldIfBlocked(Cell cell) const {
    const ObjectList touched = WorldManager::getInstance().getCollisions(object_, positionOf(cell));
    const Vector goal = positionOf(goal_);
    ObjectListIterator it(&touched);
    for (it.first(); !it.isDone(); it.next()) {
        const Object* other = it.currentObject();
        // Any HARD object blocks, whatever order the world lists them in, unless it stands on the goal.
        if (other->getSolidness() == HARD && !boxContainsPosition(getWorldBox(other), goal)) {
            return true;
        }
    }
    return false;
}

float PathFind::distanceToGoal(Cell cell) const {
    return euclidean(static_cast<double>(goal_.x) - cell.x, static_cast<double>(goal_.y) - cell.y);
}

Path PathFind::getPath() const {
    Path path;
    if (!found_) {
        return path;
    }
    std::vector<Vector> nodes;
    for (Cell cell = goal_; cell != start_; cell = node(cell).parent) {
        nodes.push_back(positionOf(cell));
    }
    nodes.push_back(positionOf(start_));
    std::reverse(nodes.begin(), nodes.end());
    path.setNodes(nodes);
    return path;
}

} // namespace gv
