/*
 * Checks Path, a list of nodes with an index, and EventPath, which carries a Path and a result. A
 * path counts as done whenever its index falls outside its nodes, negative included; then
 * getCurrentNode gives (0, 0), advance stops at the node count, and setIndex is refused with -1.
 * That refusal depends on the index before the call, so a jump past the end still succeeds once.
 * setNodes keeps the index, copies advance on their own, and toString lists every node from the
 * first until the path is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/utility.h"
#include "engine/path/EventPath.h"
#include "engine/path/Path.h"

using gv::Path;
using gv::Vector;

namespace {

Path pathThrough(std::vector<Vector> nodes) {
    Path path;
    path.setNodes(nodes);
    return path;
}

TEST(Path, EmptyPathIsDone) {
    Path path;
    EXPECT_TRUE(path.isDone());
    EXPECT_EQ(path.getIndex(), 0);
    EXPECT_EQ(path.getCurrentNode(), Vector(0, 0));
    // On an empty path the index stays 0, as advance never moves past the node count.
    path.advance();
    EXPECT_EQ(path.getIndex(), 0);
    EXPECT_EQ(path.setIndex(0), -1);
}

TEST(Path, AdvanceWalksTheNodesAndStopsAtTheEnd) {
    Path path = pathThrough({Vector(1, 2), Vector(3, 4)});
    EXPECT_FALSE(path.isDone());
    EXPECT_EQ(path.getCurrentNode(), Vector(1, 2));
    // advance returns a Path holding the new index.
    const Path copy = path.advance();
    EXPECT_EQ(copy.getIndex(), 1);
    EXPECT_EQ(path.getCurrentNode(), Vector(3, 4));
    path.advance();
    EXPECT_TRUE(path.isDone());
    EXPECT_EQ(path.getCurrentNode(), Vector(0, 0));
    path.advance();
    // The index stops at 2, the node count, however often advance is called after that.
    EXPECT_EQ(path.getIndex(), 2);
}

TEST(Path, SetIndexWorksOnlyWhileOnANode) {
    Path path = pathThrough({Vector(1, 2), Vector(3, 4), Vector(5, 6)});
    EXPECT_EQ(path.setIndex(2), 0);
    EXPECT_EQ(path.getCurrentNode(), Vector(5, 6));
    // The test is on the index before the change, not on the argument.
    EXPECT_EQ(path.setIndex(7), 0);
    EXPECT_TRUE(path.isDone());
    EXPECT_EQ(path.setIndex(0), -1);
    EXPECT_EQ(path.getIndex(), 7);
}

TEST(Path, NegativeIndexCountsAsDone) {
    Path path = pathThrough({Vector(1, 2)});
    // Accepted since the index was 0 and on a node; from then on the path is done.
    ASSERT_EQ(path.setIndex(-1), 0);
    EXPECT_TRUE(path.isDone());
    EXPECT_EQ(path.getCurrentNode(), Vector(0, 0));
    path.advance();
    EXPECT_TRUE(path.isDone());
}

TEST(Path, SetNodesKeepsTheIndex) {
    Path path = pathThrough({Vector(1, 2), Vector(3, 4)});
    path.advance();
    path.setNodes({Vector(7, 7), Vector(8, 8), Vector(9, 9)});
    EXPECT_EQ(path.getIndex(), 1);
    // Index 1 now points into the new list, at (8, 8).
    EXPECT_EQ(path.getCurrentNode(), Vector(8, 8));
}

TEST(Path, CopiesAreIndependent) {
    Path path = pathThrough({Vector(1, 2), Vector(3, 4)});
    Path copy = path;
    copy.advance();
    EXPECT_EQ(path.getIndex(), 0);
    copy = path;
    EXPECT_EQ(copy.getIndex(), 0);
    EXPECT_EQ(copy.getNodes().size(), 2u);
}

TEST(Path, ToStringWritesEveryNodeFromTheFirst) {
    Path path = pathThrough({Vector(1, 2), Vector(3, 4)});
    EXPECT_EQ(gv::toString(path), "1 2|3 4|");
    path.advance();
    EXPECT_EQ(gv::toString(path), "1 2|3 4|");
    EXPECT_EQ(path.getIndex(), 1);
    // Nodes come out as "x y|" in default stream format, so 1234567 keeps six significant digits.
    EXPECT_EQ(gv::toString(pathThrough({Vector(-0.5f, 1234567)})), "-0.5 1.23457e+06|");
    path.advance();
    EXPECT_EQ(gv::toString(path), "");
    EXPECT_EQ(gv::toString(Path()), "");
}

TEST(EventPath, CarriesResultAndPath) {
    gv::EventPath event;
    EXPECT_EQ(event.getType(), "gv-path");
    EXPECT_TRUE(event.getPath().isDone());
    event.setResult(gv::EventPath::FOUND);
    event.setPath(pathThrough({Vector(1, 1)}));
    // FOUND has the value 2.
    EXPECT_EQ(event.getResult(), 2);
    EXPECT_EQ(event.getPath().getCurrentNode(), Vector(1, 1));
}

} // namespace
