#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/world/FlatMap.h"

namespace {

// Random insertions and erasures of a few hundred keys (so that runs of colliding slots form and
// break up) against std::map, every key looked up after every step.
template <typename Key> void agreeWithOrderedMap(const std::vector<Key>& keys) {
    std::mt19937 dice(11);
    gv::FlatMap<Key, int> map;
    std::map<Key, int> expected;
    for (int step = 0; step < 6000; step++) {
        const Key key = keys[dice() % keys.size()];
        if (dice() % 3 == 0) {
            EXPECT_EQ(map.erase(key), expected.erase(key) == 1) << "step " << step;
        } else {
            const int value = static_cast<int>(dice() % 1000);
            map.findOrInsert(key, value) = value;
            expected[key] = value;
        }
        ASSERT_EQ(map.size(), expected.size()) << "step " << step;
        if (step % 50 == 0) {
            for (const Key probe : keys) {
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

TEST(FlatMapTest, PointerKeysAgreeWithAnOrderedMapThroughInsertionsAndErasures) {
    std::vector<char> storage(400 * 16);
    std::vector<const void*> keys;
    for (std::size_t i = 0; i < 400; i++) {
        keys.push_back(&storage[i * 16]);
    }
    agreeWithOrderedMap(keys);
}

// Neighbouring buckets of a grid: keys that differ only in their low bits, or only in their high.
TEST(FlatMapTest, IntegerKeysAgreeWithAnOrderedMapThroughInsertionsAndErasures) {
    std::vector<std::uint64_t> keys;
    for (std::uint64_t x = 1; x <= 20; x++) {
        for (std::uint64_t y = 1; y <= 20; y++) {
            keys.push_back(x << 32 | y);
        }
    }
    agreeWithOrderedMap(keys);
}

TEST(FlatMapTest, FindOrInsertKeepsAnExistingValue) {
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
