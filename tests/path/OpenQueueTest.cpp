#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/path/OpenQueue.h"

namespace {

// A key as the search makes them: a value in the upper half, the inverted entry number below.
std::uint64_t keyOf(std::uint32_t value, std::uint32_t entry) {
    return static_cast<std::uint64_t>(value) << 32 | (UINT32_MAX - entry);
}

// Random pushes, lowerings and pops against an ordered set of the same keys.
TEST(OpenQueueTest, GivesTheSmallestKeyThroughPushesAndLowerings) {
    std::mt19937 dice(5);
    gv::OpenQueue queue;
    std::set<std::uint64_t> expected;
    // The current key of every entry still queued.
    std::vector<std::uint64_t> current;
    std::vector<bool> queued;
    for (int step = 0; step < 20000; step++) {
        const unsigned action = dice() % 10;
        if (action < 4 || expected.empty()) {
            // Few values, so that many keys share one and the entry number decides.
            const auto entry = static_cast<std::uint32_t>(current.size());
            const std::uint64_t key = keyOf(dice() % 50, entry);
            queue.push(key);
            expected.insert(key);
            current.push_back(key);
            queued.push_back(true);
        } else if (action < 7) {
            const std::size_t entry = dice() % current.size();
            const auto value = static_cast<std::uint32_t>(current[entry] >> 32);
            if (!queued[entry] || value == 0) {
                continue;
            }
            const std::uint64_t lowered =
                keyOf(value - 1 - dice() % value, static_cast<std::uint32_t>(entry));
            queue.lower(lowered);
            expected.erase(current[entry]);
            expected.insert(lowered);
            current[entry] = lowered;
        } else {
            const std::uint64_t key = queue.pop();
            ASSERT_EQ(key, *expected.begin()) << "step " << step;
            expected.erase(expected.begin());
            queued[gv::OpenQueue::entryOf(key)] = false;
        }
        ASSERT_EQ(queue.getCount(), static_cast<int>(expected.size())) << "step " << step;
    }
    while (!expected.empty()) {
        ASSERT_EQ(queue.pop(), *expected.begin());
        expected.erase(expected.begin());
    }
    EXPECT_TRUE(queue.isEmpty());
}

} // namespace
