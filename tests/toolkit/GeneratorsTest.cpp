#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "engine/toolkit/DistanceMap.h"
#include "engine/toolkit/GradientNoise.h"
#include "engine/toolkit/Random.h"
#include "engine/toolkit/mapGeneration.h"

namespace {

// FNV-1a over bytes, enough to notice any change of output.
struct Digest {
    std::uint64_t value = 14695981039346656037ULL;
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; i++) {
            value = (value ^ ((word >> (8 * i)) & 0xff)) * 1099511628211ULL;
        }
    }
};

std::uint64_t randomDigest(std::uint64_t seed) {
    Digest digest;
    gv::Random random(seed);
    for (int i = 0; i < 1000; i++) {
        digest.add(random.next());
        digest.add(static_cast<std::uint64_t>(random.between(-50, 50)));
    }
    return digest.value;
}

std::uint64_t mapDigest(const gv::GeneratedMap& map) {
    Digest digest;
    for (char c : map.frame.getText()) {
        digest.add(static_cast<unsigned char>(c));
    }
    return digest.value;
}

std::uint64_t roomsDigest(std::uint64_t seed) { return mapDigest(gv::generateRooms(120, 50, seed)); }
std::uint64_t cavesDigest(std::uint64_t seed) { return mapDigest(gv::generateCaves(120, 50, seed)); }

// Noise values rounded to 1/65536, so that the digest records the pattern, not the last bit.
std::uint64_t noiseDigest(std::uint64_t seed) {
    Digest digest;
    const gv::GradientNoise noise(seed);
    for (int i = 0; i < 400; i++) {
        const float x = static_cast<float>(i) * 0.173f - 20.0f;
        const float y = static_cast<float>(i % 37) * 0.291f;
        for (float value :
             {noise.noise(x, y), noise.noise(x, y, x * 0.5f), noise.fbm(x, y, 6), noise.fbm(x, y, y, 4)}) {
            digest.add(static_cast<std::uint64_t>(std::lround(value * 65536.0f)));
        }
    }
    return digest.value;
}

struct GeneratorCase {
    const char* name;
    std::uint64_t (*digest)(std::uint64_t seed);
    std::uint64_t seed;
    std::uint64_t expected;
};

// Recorded outputs: a change of any generator's output for a seed shows here, and is a change
// every saved seed of every game would notice.
// clang-format off
const GeneratorCase kRecorded[] = {
    {"random", randomDigest, 1, 0x3a7b789f69354764ULL},
    {"random", randomDigest, 2024, 0x28e7085db2b1f9a4ULL},
    {"rooms", roomsDigest, 1, 0xa7204bbdf28eb468ULL},
    {"rooms", roomsDigest, 2024, 0xfe9e545c33d03625ULL},
    {"caves", cavesDigest, 1, 0xb3e23cce1a4d5545ULL},
    {"caves", cavesDigest, 2024, 0x1f5219acbf328645ULL},
    {"noise", noiseDigest, 1, 0x3a50f19d15344284ULL},
    {"noise", noiseDigest, 2024, 0x8ae75f20fe474283ULL},
};
// clang-format on

TEST(Generators, SameSeedSameOutputAsRecorded) {
    for (const GeneratorCase& c : kRecorded) {
        EXPECT_EQ(c.digest(c.seed), c.expected)
            << c.name << " seed " << c.seed << ": 0x" << std::hex << c.digest(c.seed);
    }
}

TEST(Generators, DifferentSeedsDiffer) {
    for (auto digest : {randomDigest, roomsDigest, cavesDigest, noiseDigest}) {
        EXPECT_NE(digest(5), digest(6));
        EXPECT_EQ(digest(5), digest(5));
    }
}

// Rooms lie inside the map with wall around them, never overlap or touch, and every room can be
// walked to from the first.
TEST(Generators, RoomsAreSeparateAndAllReachable) {
    for (std::uint64_t seed = 1; seed <= 20; seed++) {
        const gv::GeneratedMap map = gv::generateRooms(90 + static_cast<int>(seed), 40, seed);
        ASSERT_GE(map.rooms.size(), 4u) << seed;
        for (std::size_t i = 0; i < map.rooms.size(); i++) {
            const auto& a = map.rooms[i];
            EXPECT_GE(a.corner.x, 1);
            EXPECT_GE(a.corner.y, 1);
            EXPECT_LE(a.corner.x + a.width, map.grid.getWidth() - 1);
            EXPECT_LE(a.corner.y + a.height, map.grid.getHeight() - 1);
            for (std::size_t j = i + 1; j < map.rooms.size(); j++) {
                const auto& b = map.rooms[j];
                const bool apart = a.corner.x + a.width < b.corner.x || b.corner.x + b.width < a.corner.x ||
                                   a.corner.y + a.height < b.corner.y || b.corner.y + b.height < a.corner.y;
                EXPECT_TRUE(apart) << "seed " << seed << ": rooms " << i << " and " << j;
            }
        }
        gv::DistanceMap distances;
        distances.compute(map.grid, map.rooms.front().centre());
        for (const auto& room : map.rooms) {
            EXPECT_TRUE(distances.isReachable(room.centre())) << "seed " << seed;
        }
        // The frame and the grid tell the same map.
        const std::string text = map.frame.getText();
        ASSERT_EQ(text.size(), static_cast<std::size_t>(map.grid.getWidth() * map.grid.getHeight()));
        for (int y = 0; y < map.grid.getHeight(); y++) {
            for (int x = 0; x < map.grid.getWidth(); x++) {
                EXPECT_EQ(text[map.grid.indexOf({x, y})] == gv::GeneratedMap::FLOOR,
                          map.grid.isWalkable({x, y}));
            }
        }
    }
}

// One cave is left, and it is not a sliver: every floor cell is reachable from every other.
TEST(Generators, OneCaveRemains) {
    for (std::uint64_t seed = 1; seed <= 10; seed++) {
        const gv::GeneratedMap map = gv::generateCaves(80, 40, seed);
        std::vector<gv::MapCell> floors;
        for (int y = 0; y < 40; y++) {
            for (int x = 0; x < 80; x++) {
                if (map.grid.isWalkable({x, y})) {
                    floors.push_back({x, y});
                }
                if (x == 0 || y == 0 || x == 79 || y == 39) {
                    EXPECT_FALSE(map.grid.isWalkable({x, y}));
                }
            }
        }
        ASSERT_GT(floors.size(), 80u * 40u / 5) << seed;
        gv::DistanceMap distances;
        distances.compute(map.grid, floors.front());
        for (const gv::MapCell& floor : floors) {
            ASSERT_TRUE(distances.isReachable(floor))
                << "seed " << seed << " at " << floor.x << "," << floor.y;
        }
    }
}

TEST(Generators, TinyAreasGiveWalls) {
    for (const auto& map :
         {gv::generateRooms(4, 10, 1), gv::generateRooms(0, 0, 1), gv::generateCaves(2, 2, 1)}) {
        EXPECT_TRUE(map.rooms.empty());
        const std::string text = map.frame.getText();
        EXPECT_EQ(text.find(gv::GeneratedMap::FLOOR), std::string::npos);
    }
}

// Noise stays in [-1, 1], fills most of that range, is 0 on whole points and changes smoothly.
TEST(Generators, NoiseRangeAndSmoothness) {
    const gv::GradientNoise noise(3);
    float low = 0;
    float high = 0;
    for (int i = 0; i < 200000; i++) {
        const float x = static_cast<float>(i % 500) * 0.037f;
        const float y = static_cast<float>(i / 500) * 0.041f;
        for (float value :
             {noise.noise(x, y), noise.noise(x, y, x - y), noise.fbm(x, y, 6), noise.fbm(x, y, x, 6)}) {
            ASSERT_GE(value, -1.0f);
            ASSERT_LE(value, 1.0f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        ASSERT_LT(std::fabs(noise.noise(x, y) - noise.noise(x + 0.001f, y)), 0.01f);
    }
    EXPECT_LT(low, -0.7f);
    EXPECT_GT(high, 0.7f);
    EXPECT_EQ(noise.noise(3.0f, -7.0f), 0.0f);
    EXPECT_EQ(noise.noise(3.0f, -7.0f, 12.0f), 0.0f);
}

// The pattern repeats every 256 units along each axis at every coordinate, also where a float no
// longer fits an int; what is not a number gives 0.
TEST(Generators, NoiseRepeatsAtAnyCoordinate) {
    const gv::GradientNoise noise(5);
    const struct {
        float far;
        float near; // the same place, 256 units apart some number of times
    } cases[] = {
        {256.5f, 0.5f},       {-0.25f, 255.75f},      {16777216.0f, 0.0f}, // 2^24: no fraction left
        {2147483648.0f, 0.0f}, {-2147483904.0f, 0.0f}, {3e9f, 0.0f},
        {-3e9f, 0.0f},        {1e30f, 0.0f},          {-3.4e38f, 0.0f},
    };
    for (const auto& c : cases) {
        for (const float other : {0.3f, -7.6f, 1e20f}) {
            EXPECT_EQ(noise.noise(c.far, other), noise.noise(c.near, other)) << c.far << " " << other;
            EXPECT_EQ(noise.noise(other, c.far), noise.noise(other, c.near)) << c.far << " " << other;
            EXPECT_EQ(noise.noise(other, 0.4f, c.far), noise.noise(other, 0.4f, c.near)) << c.far << " " << other;
        }
        const float sum = noise.fbm(c.far, 0.37f, 0.61f, 8);
        EXPECT_GE(sum, -1.0f) << c.far;
        EXPECT_LE(sum, 1.0f) << c.far;
    }
    // Not all whole points are equal off the grid's other axes: the far one is no constant.
    EXPECT_NE(noise.noise(3e9f, 0.3f), noise.noise(3e9f, 0.7f));
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float infinite = std::numeric_limits<float>::infinity();
    for (const float bad : {notANumber, infinite, -infinite}) {
        EXPECT_EQ(noise.noise(bad, 0.5f), 0.0f);
        EXPECT_EQ(noise.noise(0.5f, 0.5f, bad), 0.0f);
        EXPECT_EQ(noise.fbm(bad, 0.5f, 4), 0.0f);
    }
    // Octaves that grow past the largest float give 0 and leave the sum defined.
    EXPECT_EQ(noise.fbm(3e38f, 0.5f, 4), noise.fbm(3e38f, 0.5f, 1) * 1.0f / 1.875f);
}

// Caves have no rooms: a random floor cell is where a game starts its player there. Every floor
// cell can come out, walls never, and a map without floor gives nothing.
TEST(Generators, RandomFloorCellCoversTheFloorOnly) {
    gv::MapGrid grid(4, 3);
    grid.fill(false, false);
    gv::Random random(5);
    EXPECT_FALSE(gv::randomFloorCell(grid, random).has_value());
    const gv::MapCell floor[] = {{0, 0}, {3, 1}, {2, 2}};
    for (const gv::MapCell cell : floor) {
        grid.setCell(cell, true, true);
    }
    std::set<std::pair<int, int>> drawn;
    for (int i = 0; i < 200; i++) {
        const std::optional<gv::MapCell> cell = gv::randomFloorCell(grid, random);
        ASSERT_TRUE(cell.has_value());
        EXPECT_TRUE(grid.isWalkable(*cell)) << cell->x << "," << cell->y;
        drawn.insert({cell->x, cell->y});
    }
    EXPECT_EQ(drawn.size(), 3u);
    const gv::GeneratedMap caves = gv::generateCaves(40, 20, 9);
    ASSERT_TRUE(caves.rooms.empty());
    EXPECT_TRUE(caves.grid.isWalkable(*gv::randomFloorCell(caves.grid, random)));
}

} // namespace
