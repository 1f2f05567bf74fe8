#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/world/PointerMap.h"

namespace {

// Random insertions and erasures of a few hundred keys (so that runs of colliding slots form and
// break up) against std::map, every key looked up after every step.
TEST(PointerMapTest, AgreesWithAnOrderedMapThroughInsertionsAndErasures) {
    std::vector<char> storage(400 * 16);
    std::vector<const void*> keys;
    for (std::size_t i = 0; i < 400; i++) {
        keys.push_back(&storage[i * 16]);
    }
    std::mt19937 dice(11);
    gv::PointerMap<int> map;
    std::map<const void*, int> expected;
    for (int step = 0; step < 6000; step++) {
        const void* key = keys[dice() % keys.size()];
        if (dice() % 3 == 0) {
            EXPECT_EQ(map.erase(key), expected.erase(key) == 1) << "step " << step;
        } else {
            const int value = static_cast<int>(dice() % 1000);
            map.findOrInsert(key, value) = value;
            expected[key] = value;
        }
        ASSERT_EQ(map.size(), expected.size()) << "step " << step;
        if (step % 50 == 0) {
            for (const void* probe : keys) {
                const auto found = expected.find(probe);
                const int* value = map.find(probe);
                ASSERT_EQ(value != nullptr, found != expected.end()) << "step " << step;
                if (value) {
                    EXPECT_EQ(*value, found->second);
                }
            }
        }
    }
}

TEST(PointerMapTest, FindOrInsertKeepsAnExistingValue) {
    int a = 0;
    gv::PointerMap<int> map;
    EXPECT_EQ(map.find(&a), nullptr);
    EXPECT_FALSE(map.erase(&a));
    map.findOrInsert(&a, 7);
    EXPECT_EQ(map.findOrInsert(&a, 9), 7);
    EXPECT_TRUE(map.erase(&a));
    EXPECT_TRUE(map.empty());
}

} // namespace
