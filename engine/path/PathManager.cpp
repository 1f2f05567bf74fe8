/*
 * Keeps a list of pointers to the running searches and advances them within a per-frame time
 * budget. findPath checks the object and cells, then creates a PathFind and hands it to the
 * object. cycle calls sweep repeatedly; each sweep gives every search one expansion, in order, and
 * passes the object an EventPath as soon as its search reports FOUND or NO_PATH. The object's
 * handler may remove or start searches during a sweep, so the loop re-reads the list after every
 * step. A search leaves the list only through removeSearch.
 */
#include "engine/path/PathManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/path/EventPath.h"
#include "engine/path/PathFind.h"
#include "engine/world/Object.h"

namespace gv {

namespace {

// The least share of the frame a cycle may use, even when the frame has no time left.
constexpr int MINIMUM_CYCLE_DIVISOR = 10;

// Divides the clock's split by 1000 to compare it with the millisecond limits.
int elapsedMilliseconds(const Clock& clock) { return static_cast<int>(clock.split() / 1000); }

} // namespace

PathManager::PathManager() { setType("PathManager"); }

PathManager& PathManager::getInstance() {
    static PathManager instance;
    return instance;
}

int PathManager::startUp() {
    LogManager& log = LogManager::getInstance();
    if (alreadyStarted("PathManager::startup(): already started.")) {
        return 0;
    }
    // Integer division: a frame time of 33 gives a least cycle time of 3.
    minimumCycleTime_ = GameManager::getInstance().getFrameTime() / MINIMUM_CYCLE_DIVISOR;
    Manager::startUp();
    log.writeLog(5, "PathManager::startUp(): successfully started.");
    return 0;
}

void PathManager::shutDown() {
    Manager::shutDown();
    LogManager::getInstance().writeLog(5, "PathManager::shutDown(): successfully stopped.");
}

int PathManager::findPath(Object* object, Vector goal) { return startSearch(object, nullptr, goal); }

int PathManager::findPath(Object* object, Object* target) {
    // With a null object and a null target, the call falls through to startSearch, which logs the
    // missing object.
    if (object && !target) {
        LogManager::getInstance().writeLog("PathManager::findPath(): Error! No target given for Object %d.",
                                           object->getId());
        return -1;
    }
    // The goal is the target's position at this moment; the search does not follow it later.
    return startSearch(object, target, target ? target->getPosition() : Vector());
}

int PathManager::startSearch(Object* object, Object* target, Vector goal) {
    const LogManager& log = LogManager::getInstance();
    if (!object) {
        log.writeLog("PathManager::findPath(): Error! No object given to find a path for.");
        return -1;
    }
    const PathFind::Cell grid = PathFind::currentGridSize();
    const PathFind::Cell from = PathFind::cellOf(object->getPosition());
    const PathFind::Cell to = PathFind::cellOf(goal);
    // Both cells are checked before anything is created, so a failed call leaves the object's
    // pending search alone.
    if (!PathFind::inGrid(from, grid)) {
        log.writeLog(
            "PathManager::findPath(): Error! Object %d stands on cell (%d,%d), outside the %d by %d grid.",
            object->getId(), from.x, from.y, grid.x, grid.y);
        return -1;
    }
    if (!PathFind::inGrid(to, grid)) {
        log.writeLog(
            "PathManager::findPath(): Error! Goal cell (%d,%d) for Object %d is outside the %d by %d grid.",
            to.x, to.y, object->getId(), grid.x, grid.y);
        return -1;
    }
    // The object owns the search once setPathSearch has it; the list only points at it.
    auto* search = new PathFind(object, target, from, to);
    searches_.push_back(search);
    object->setPathSearch(search);
    return 0;
}

void PathManager::cycle(int budget) {
    if (searches_.empty()) {
        return;
    }
    // A budget of 2 with a least cycle time of 3 gives a limit of 3.
    const int limit = std::max(minimumCycleTime_, budget);
    const Clock clock;
    // A sweep that reaches the end of the list early is followed by another, until time or
    // searches run out.
    while (!searches_.empty() && elapsedMilliseconds(clock) < limit) {
        sweep(clock, limit);
    }
    if (elapsedMilliseconds(clock) > limit) {
        LogManager::getInstance().writeLog(5, "PathManager::cycle(): cycle time %d exceeded.", limit);
    }
}

void PathManager::sweep(const Clock& clock, int limit) {
    // The count is re-read on every step: handlers take out and start searches.
    for (sweepIndex_ = 0; sweepIndex_ < getSearchCount();) {
        PathFind* search = searches_[sweepIndex_];
        const int result = search->cycleOnce();
        // Searches still SEARCHING stay in the list for the next step.
        if (result == PathFind::NO_PATH || result == PathFind::FOUND) {
            // The handler usually deletes the search: it is not touched afterwards.
            deliverResult(search, result);
        }
        sweepIndex_++;
        // Checking after each search lets a sweep stop midway; the next sweep starts again at
        // index 0.
        if (elapsedMilliseconds(clock) > limit) {
            return;
        }
    }
}

void PathManager::deliverResult(PathFind* search, int result) const {
    EventPath event;
    event.setResult(result);
    // The path is copied into the event before the handler runs; it is empty for NO_PATH.
    event.setPath(search->getPath());
    search->getObject()->eventHandler(&event);
}

int PathManager::removeSearch(PathFind* search) {
    // std::remove keeps the order of the other searches and shifts every copy of `search` to the
    // tail; end equal to end() means it was absent.
    const auto end = std::remove(searches_.begin(), searches_.end(), search);
    if (!search || end == searches_.end()) {
        return -1;
    }
    searches_.erase(end, searches_.end());
    return 0;
}

void PathManager::forgetTarget(const Object* target) {
    // Each search compares the pointer itself, and only a match is flagged.
    for (PathFind* search : searches_) {
        search->forgetTarget(target);
    }
}

} // namespace gv
