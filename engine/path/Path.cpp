/*
 * Stores a path's nodes and moves its cursor, with every cursor method guarded by isDone.
 */
#include "engine/path/Path.h"

#include <utility>

namespace gv {

void Path::setNodes(std::vector<Vector> nodes) { nodes_ = std::move(nodes); }

// The cast to unsigned makes a negative index count as finished, because it becomes far larger
// than any size.
bool Path::isDone() const { return static_cast<unsigned>(index_) >= nodes_.size(); }

Vector Path::getCurrentNode() const { return isDone() ? Vector() : nodes_[index_]; }

Path Path::advance() {
    if (!isDone()) {
        index_++;
    }
    return *this;
}

int Path::setIndex(int index) {
    if (isDone()) {
        return -1;
    }
    index_ = index;
    return 0;
}

} // namespace gv
