#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/TimeSource.h"

namespace gvtest {

// Time that moves only when told: by `tick` microseconds at every reading, by the length of every
// sleep plus the next scripted oversleep, and whenever a test moves `now` itself.
class FakeTime : public gv::TimeSource {
public:
    explicit FakeTime(std::int64_t tick = 0) : tick(tick) {}

    std::int64_t nowMicroseconds() override {
        now += tick;
        return now;
    }
    void sleepMilliseconds(int milliseconds) override {
        sleeps.push_back(milliseconds);
        std::int64_t extra = 0;
        if (!oversleeps.empty()) {
            extra = oversleeps.front();
            oversleeps.erase(oversleeps.begin());
        }
        now += milliseconds * 1000LL + extra;
    }

    std::int64_t now = 1000000;
    std::int64_t tick;
    std::vector<int> sleeps;
    // Microseconds each coming sleep lasts beyond what was asked, in order.
    std::vector<std::int64_t> oversleeps;
};

} // namespace gvtest
