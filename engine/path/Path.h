#pragma once

#include <vector>

#include "engine/world/Vector.h"

namespace gv {

// A route of waypoints in world coordinates with a cursor on the node being walked to.
// Finished once the cursor has passed the last node; a path without nodes is finished at once.
class Path {
public:
    Path() = default;

    // Replaces the nodes; the cursor stays where it was.
    void setNodes(std::vector<Vector> nodes);
    std::vector<Vector> getNodes() const { return nodes_; }
    // The node under the cursor, or (0, 0) when finished.
    Vector getCurrentNode() const;
    bool isDone() const;
    // Moves the cursor to the next node, never beyond the end. Returns a copy of the path.
    Path advance();
    int getIndex() const { return index_; }
    // Moves the cursor to `index` only while the cursor still stands on a node, so a finished
    // path stays finished. Returns 0, or -1 when the cursor is past the nodes.
    int setIndex(int index);

private:
    std::vector<Vector> nodes_;
    int index_ = 0;
};

} // namespace gv
