#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/path/Path.h"
#include "engine/world/Box.h"
#include "engine/world/Vector.h"
#include "engine/world/WorldManager.h"
#include "tests/support/FakeTime.h"
#include "tests/support/GameRun.h"

namespace pathtest {

// A box exactly one cell large: neighbours' boxes touch along their shared edge.
const gv::Box CELL_BOX(gv::Vector(-0.5f, -0.5f), 1.0f, 1.0f);

inline gv::Vector at(int x, int y) { return gv::Vector(static_cast<float>(x), static_cast<float>(y)); }

inline std::vector<gv::Vector> nodesOf(const gv::Path& path) { return path.getNodes(); }

inline void setGrid(float width, float height) {
    gv::WorldManager::getInstance().setBoundary(gv::Box(gv::Vector(0, 0), width, height));
}

// The real game manager, started on a clock that ticks 1 us at every reading, with a frame time
// of 30 ms (so a path cycle takes at least 3 ms) and the log at level 5.
class PathGameTest : public gvtest::GameRun {
protected:
    void SetUp() override { ASSERT_EQ(startGame("headless:true,frame_time:30,", 5, &time), 0); }

    // Whether a line of the log ends with `message` (lines start with the time and the frame).
    bool logged(const std::string& message) const { return logIndex(message) >= 0; }
    int logIndex(const std::string& message) const {
        const std::vector<std::string> lines = logLines();
        for (size_t i = 0; i < lines.size(); i++) {
            const std::string& line = lines[i];
            if (line.size() >= message.size() &&
                line.compare(line.size() - message.size(), message.size(), message) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    gvtest::FakeTime time{1};
};

} // namespace pathtest
