/*
 * Pins down the behaviour of gv::Random and gv::Dice. Random must give a fixed reference sequence,
 * repeat itself for one seed, keep ranges inside their bounds without bias, keep floats in [0, 1),
 * and replay after its state is saved and restored. Dice notation is checked against a table of
 * accepted and refused texts, and rolls are checked against the range the parsed dice report.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/toolkit/Dice.h"
#include "engine/toolkit/Random.h"

namespace {

// The reference generator's first outputs for seed 42 and stream 54, as its authors publish them:
// a change of algorithm or seeding shows here first.
TEST(Random, MatchesThePublishedSequence) {
    gv::Random random(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(random.next(), value);
    }
}

TEST(Random, SameSeedSameNumbersOtherSeedOthers) {
    gv::Random a(1234);
    gv::Random b(1234);
    gv::Random c(1235);
    int same = 0;
    for (int i = 0; i < 100; i++) {
        const std::uint32_t value = a.next();
        EXPECT_EQ(value, b.next());
        same += value == c.next() ? 1 : 0;
    }
    // Another seed may match now and then by chance, since two 32-bit draws match about once in
    // 2^32 tries. Three or more matches in 100 draws would mean the seed barely changes the
    // stream.
    EXPECT_LT(same, 3);
}

// Every value of a small range comes up about equally often, and nothing outside it; and on a
// bound of 3 x 2^30, where taking the 32 random bits modulo the bound would give the lowest third
// half of the draws, the lowest third gets a third.
TEST(Random, RangesStayInsideAndAreUnbiased) {
    gv::Random random(5);
    std::map<int, int> counts;
    // Six values over 60000 draws gives an expectation of 10000 each. The tolerance of 500 is 5
    // percent of that.
    for (int i = 0; i < 60000; i++) {
        const int value = random.between(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        counts[value]++;
    }
    for (const auto& [value, count] : counts) {
        EXPECT_NEAR(count, 10000, 500) << value;
    }
    // Along with the ASSERTs above, this shows that all six values came up and no others did.
    EXPECT_EQ(counts.size(), 6u);

    // 3 << 30 is 3221225472, which fits in 32 bits. The 2^30 values left over above it are what
    // plain modulo would fold onto the lowest third.
    const std::uint32_t bound = 3u << 30;
    int lowestThird = 0;
    for (int i = 0; i < 30000; i++) {
        const std::uint32_t value = random.below(bound);
        ASSERT_LT(value, bound);
        lowestThird += value < (1u << 30) ? 1 : 0;
    }
    // A biased generator would put about 15000 of the 30000 draws here, far outside the tolerance
    // of 400.
    EXPECT_NEAR(lowestThird, 10000, 400);
}

// Covers a one-value range, ends given high first, a bound of 0 that yields 0, and the full 32-bit
// int range, whose span of 2^32 values no int can hold.
TEST(Random, RangeEndsInEitherOrderAndTheFullRange) {
    gv::Random random(9);
    EXPECT_EQ(random.between(7, 7), 7);
    for (int i = 0; i < 100; i++) {
        const int value = random.between(10, 1);
        EXPECT_TRUE(value >= 1 && value <= 10) << value;
    }
    EXPECT_EQ(random.below(0), 0u);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; i++) {
        const int value = random.between(INT32_MIN, INT32_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatsLieInTheUnitInterval) {
    gv::Random random(11);
    double sum = 0;
    for (int i = 0; i < 10000; i++) {
        const float f = random.uniform();
        const double d = random.uniformDouble();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum += f;
    }
    // The mean of uniform floats on [0, 1) is 0.5. Over 10000 draws, 0.02 leaves ample room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

// The state is taken after one draw, and `other` starts from a different seed. Only the restored
// state, not the constructor, can then produce the replayed numbers.
TEST(Random, RestoredStateReplaysTheSameNumbers) {
    gv::Random random(77);
    random.next();
    const gv::Random::State saved = random.getState();
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 20; i++) {
        first.push_back(random.next());
    }
    gv::Random other(1);
    other.setState(saved);
    EXPECT_EQ(other.getState(), saved);
    for (std::uint32_t value : first) {
        EXPECT_EQ(other.next(), value);
    }
}

// When `good` is false, count, sides and modifier go unread, and `reason` only has to occur
// somewhere in the error message.
struct DiceCase {
    const char* text;
    bool good;
    int count;
    int sides;
    int modifier;
    const char* reason; // part of the message for bad notation
};
// The accepted limits are 1000 dice and 1000000 sides, and one more of either is refused. Leading
// or trailing spaces, a sign before the count, and a count too large for an int are all refused.
const DiceCase kDice[] = {
    {"3d6+2", true, 3, 6, 2, ""},
    {"d20", true, 1, 20, 0, ""},
    {"1D8", true, 1, 8, 0, ""},
    {"2d4-1", true, 2, 4, -1, ""},
    {"10d10+0", true, 10, 10, 0, ""},
    {"1000d1000000-1000000", true, 1000, 1000000, -1000000, ""},
    {"", false, 0, 0, 0, "'d'"},
    {"3", false, 0, 0, 0, "expected 'd'"},
    {"3d", false, 0, 0, 0, "number of sides"},
    {"d", false, 0, 0, 0, "number of sides"},
    {"0d6", false, 0, 0, 0, "at least one die"},
    {"3d0", false, 0, 0, 0, "at least one die"},
    {"3d6+", false, 0, 0, 0, "after the sides"},
    {"3d6*2", false, 0, 0, 0, "after the sides"},
    {"3d6+2+1", false, 0, 0, 0, "unexpected text"},
    {" 3d6", false, 0, 0, 0, "number of dice"},
    {"3d6 ", false, 0, 0, 0, "after the sides"},
    {"-3d6", false, 0, 0, 0, "number of dice"},
    {"1001d6", false, 0, 0, 0, "number of dice"},
    {"1d1000001", false, 0, 0, 0, "number of sides"},
    {"99999999999d6", false, 0, 0, 0, "number of dice"},
    {"x3d6", false, 0, 0, 0, "number of dice"},
};

TEST(Dice, NotationTable) {
    for (const DiceCase& c : kDice) {
        // Seeding the error with "stale" checks that a good parse clears it and a bad one replaces
        // it.
        std::string error = "stale";
        const std::optional<gv::Dice> dice = gv::Dice::parse(c.text, error);
        ASSERT_EQ(dice.has_value(), c.good) << '"' << c.text << "\": " << error;
        if (c.good) {
            EXPECT_EQ(dice->getCount(), c.count) << c.text;
            EXPECT_EQ(dice->getSides(), c.sides) << c.text;
            EXPECT_EQ(dice->getModifier(), c.modifier) << c.text;
            EXPECT_TRUE(error.empty()) << c.text;
        } else {
            // Every refusal quotes the whole text it was given, whatever the reason.
            EXPECT_NE(error.find(std::string("dice notation \"") + c.text + "\""), std::string::npos)
                << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        }
    }
}

TEST(Dice, RollsCoverExactlyTheirRange) {
    std::string error;
    const gv::Dice dice = *gv::Dice::parse("3d6+2", error);
    gv::Random random(3);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; i++) {
        seen[random.roll(dice)]++;
    }
    EXPECT_EQ(seen.begin()->first, dice.minimum());
    EXPECT_EQ(seen.rbegin()->first, dice.maximum());
    // 3d6+2 runs from 3 + 2 = 5 to 18 + 2 = 20, so 20 - 5 + 1 = 16 distinct sums.
    EXPECT_EQ(seen.size(), 16u);
    // The bell of three dice: 10 + 2 and 11 + 2 are the commonest sums.
    EXPECT_GT(seen[12], seen[5] * 5);
}

// A Dice member needs no optional: the default rolls 0, and a parse without an error string still
// refuses bad notation.
TEST(Dice, DefaultRollsNothingAndParseWithoutReason) {
    gv::Dice none;
    gv::Random random(1);
    EXPECT_EQ(random.roll(none), 0);
    EXPECT_EQ(none.minimum(), 0);
    EXPECT_EQ(none.maximum(), 0);
    none = *gv::Dice::parse("2d4-1");
    EXPECT_EQ(none.maximum(), 7);
    EXPECT_FALSE(gv::Dice::parse("2d").has_value());
}

} // namespace
