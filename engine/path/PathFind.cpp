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

class PathFind::Surroundings {
public:
    Surroundings(const PathFind& search, Cell centre) : search_(search), centre_(centre) {}

    bool blocked(int dx, int dy) {
        const int i = (dy + 1) * 3 + (dx + 1);
        if (!known_[i]) {
            blocked_[i] = search_.isBlocked(Cell{centre_.x + dx, centre_.y + dy});
            known_[i] = true;
        }
        return blocked_[i];
    }

private:
    const PathFind& search_;
    Cell centre_;
    bool known_[9] = {};
    bool blocked_[9] = {};
};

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
    return open_.empty() ? NO_PATH : SEARCHING;
}

PathFind::Cell PathFind::takeBestOpenCell() {
    if (open_.empty()) {
        return start_;
    }
    // From the back, replacing only on a strictly smaller f: the newest of equals wins.
    std::size_t best = open_.size() - 1;
    for (std::size_t i = best; i-- > 0;) {
        if (node(open_[i]).f < node(open_[best]).f) {
            best = i;
        }
    }
    const Cell chosen = open_[best];
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(best));
    return chosen;
}

bool PathFind::touchesTarget(Cell cell) const {
    return boxIntersectsBox(getWorldBox(object_, positionOf(cell)), getWorldBox(target_, positionOf(goal_)));
}

void PathFind::expand(Cell current) {
    // The boundary may have shrunk since the nodes were made; it never counts beyond them.
    const Cell now = currentGridSize();
    const Cell size{std::min(now.x, gridSize_.x), std::min(now.y, gridSize_.y)};
    Surroundings around(*this, current);
    for (int i = 0; i < NEIGHBOURS; i++) {
        const int dx = NEIGHBOUR_DX[i];
        const int dy = NEIGHBOUR_DY[i];
        const Cell neighbour{current.x + dx, current.y + dy};
        if (!inGrid(neighbour, size) || node(neighbour).state == CLOSED || around.blocked(dx, dy)) {
            continue;
        }
        const bool diagonal = dx != 0 && dy != 0;
        if (diagonal && around.blocked(dx, 0) && around.blocked(0, dy)) {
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
    if (record.state != OPEN) {
        open_.push_back(neighbour);
        record.state = OPEN;
    }
    record.parent = current;
    record.g = g;
    record.f = g + distanceToGoal(neighbour);
}

bool PathFind::isBlocked(Cell cell) const {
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
