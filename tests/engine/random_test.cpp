/*
 * Tests the random generator in two ways: by properties that hold for any good generator, such as
 * ranges, even spread and fair shuffles, and by exact sequences that must not change. The seeds
 * are fixed, so the statistical checks draw the same numbers on each run and can't fail by chance
 * from one run to the next. Their tolerances are many standard deviations wide, so they catch a
 * real bias and not ordinary scatter.
 */
#include "engine/random.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace berrova::engine {
namespace {

// The lower bound can be drawn, the upper one can't: {0, 1} allows only 0.
struct RangeCase {
    int min;
    int max;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "[" << c.min << ", " << c.max << ")";
}

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, DrawsStayInsideTheHalfOpenRange) {
    const auto [min, max] = GetParam();
    Random rand(7);
    for (int i = 0; i < 20000; ++i) {
        const int r = rand.Next(min, max);
        ASSERT_GE(r, min);
        ASSERT_LT(r, max);
    }
}

// The ranges at the limits of int matter most: from INT_MIN to INT_MAX the width is 4294967295,
// which overflows an int.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{0, 1}, RangeCase{0, 2}, RangeCase{0, 7}, RangeCase{-5, 5},
                                           RangeCase{-100, -90}, RangeCase{1, 2001},
                                           RangeCase{INT_MIN, INT_MAX}, RangeCase{INT_MIN, INT_MIN + 3},
                                           RangeCase{INT_MAX - 3, INT_MAX}, RangeCase{0, INT_MAX}),
                         [](const auto& param) {
                             // Test names can't contain a minus sign, so -5 becomes m5 and {-5, 5}
                             // is named Fromm5To5. The value is widened before it is negated
                             // because -INT_MIN doesn't fit in an int.
                             auto name = [](int v) { return (v < 0 ? "m" : "") + std::to_string(v < 0 ? -int64_t{v} : v); };
                             return "From" + name(param.param.min) + "To" + name(param.param.max);
                         });

TEST(RandomTest, EmptyRangesGiveTheLowerBound) {
    Random rand(1);
    EXPECT_EQ(rand.Next(0), 0);
    // With one argument the lower bound is 0, so a negative limit counts as an empty range and
    // gives 0.
    EXPECT_EQ(rand.Next(-5), 0);
    EXPECT_EQ(rand.Next(4, 4), 4);
    EXPECT_EQ(rand.Next(9, 3), 9);
    EXPECT_EQ(rand.Next(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(rand.NextFloat(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(rand.NextFloat(3.0f, 1.0f), 3.0f);
}

TEST(RandomTest, EveryValueOfASmallRangeComesUpAboutEquallyOften) {
    Random rand(99);
    constexpr int kValues = 6;
    constexpr int kDraws = 60000;
    std::array<int, kValues> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(rand.Next(kValues))];
    // 10000 draws per value, with 1000 allowed either way. The standard deviation is about 91.
    constexpr double kExpected = double{kDraws} / kValues;
    for (int count : counts) {
        EXPECT_NEAR(count, kExpected, kExpected / 10);
    }
}

// A range that does not divide 2^32: reducing 32 random bits with % would put
// three draws on each value below 2^30 and only two above, so 3/4 of the draws
// would fall below 2^30 instead of 2/3.
TEST(RandomTest, LargeRangesHaveNoModuloBias) {
    Random rand(2024);
    // One and a half times 2^30, so two thirds of its values lie below 2^30. The 0.01 tolerance is
    // far smaller than the gap to the 3/4 a biased reduction gives.
    constexpr int kMax = 0x60000000;
    constexpr int kDraws = 100000;
    int below = 0;
    for (int i = 0; i < kDraws; ++i) below += rand.Next(kMax) < 0x40000000 ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(below) / kDraws, 2.0 / 3.0, 0.01);
}

TEST(RandomTest, FloatsAreInTheUnitIntervalAndSpreadOverIt) {
    Random rand(5);
    double sum = 0;
    // The two extremes start at the opposite ends, so the first draw replaces both.
    float lowest = 1.0f;
    float highest = 0.0f;
    constexpr int kDraws = 50000;
    for (int i = 0; i < kDraws; ++i) {
        const float f = rand.NextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        sum += f;
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, FloatRangesStayHalfOpenEvenWhenRoundingWouldReachTheTop) {
    Random rand(11);
    // Two ranges are only a few float steps wide: above 0.5 the step is about 0.00000006, so just
    // two values fit, and rounding easily lands on the top. The range from -3e38 to 3e38 has a
    // width of 6e38, more than a float can hold.
    const std::array<std::pair<float, float>, 4> ranges{{{-1.0f, 1.0f}, {0.5f, 0.5000001f}, {-3e38f, 3e38f},
                                                         {100.0f, 100.00002f}}};
    for (const auto& [min, max] : ranges) {
        for (int i = 0; i < 20000; ++i) {
            const float f = rand.NextFloat(min, max);
            ASSERT_GE(f, min);
            ASSERT_LT(f, max);
        }
    }
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    Random a(424242);
    Random b(424242);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.Next(1000000));
        ASSERT_EQ(first.back(), b.Next(1000000));
    }
    // Seeding again must drop all state left from the 100 draws, not just mix in the seed.
    a.Seed(424242);
    for (int value : first) ASSERT_EQ(a.Next(1000000), value);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    // Neighbouring seeds, where a generator that mixes its seed poorly would give related
    // sequences.
    const std::array<std::pair<uint64_t, uint64_t>, 3> seedPairs{{{0, 1}, {1, 2}, {12345, 12346}}};
    for (const auto& [seedA, seedB] : seedPairs) {
        Random a(seedA);
        Random b(seedB);
        int same = 0;
        // Two unrelated draws from 2^30 values agree about once in a billion, so even three
        // matches in 100 point to linked sequences.
        for (int i = 0; i < 100; ++i) same += a.Next(1 << 30) == b.Next(1 << 30) ? 1 : 0;
        EXPECT_LT(same, 3) << seedA << " vs " << seedB;
    }
}

// Recorded runs replay only if the generator is bit-for-bit the same everywhere.
TEST(RandomTest, SequenceIsPinnedAcrossBuilds) {
    Random rand(12345);
    const std::array<int, 8> expected{538, 476, 878, 598, 254, 496, 760, 894};
    // Pins the mapping to a range as well as the raw bits: a change to either, or to the number of
    // draws each call uses, breaks the list.
    for (int value : expected) EXPECT_EQ(rand.Next(0, 1000), value);

    // A generator made without a seed must also give a fixed sequence, not one taken from the
    // clock.
    Random byDefault;
    const std::array<int, 8> expectedDefault{37, -8, 16, 3, -11, -5, -22, -35};
    for (int value : expectedDefault) EXPECT_EQ(byDefault.Next(-50, 50), value);
}

TEST(RandomTest, ShuffleIsAPermutationAndMovesEveryValueEverywhere) {
    constexpr int kSize = 8;
    constexpr int kSeeds = 4000;
    std::array<std::array<int, kSize>, kSize> seen{};  // seen[position][value]
    for (int seed = 0; seed < kSeeds; ++seed) {
        // One shuffle per seed, so the counts also show whether the first draws after consecutive
        // seeds are spread evenly.
        Random rand(static_cast<uint64_t>(seed));
        std::array<int, kSize> items{};
        std::iota(items.begin(), items.end(), 0);
        rand.Shuffle(std::span<int>(items));

        auto sorted = items;
        std::sort(sorted.begin(), sorted.end());
        // After sorting, 0 to 7 must each appear once, so no value was lost or doubled.
        for (int i = 0; i < kSize; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
        for (int pos = 0; pos < kSize; ++pos) {
            ++seen[static_cast<size_t>(pos)][static_cast<size_t>(items[static_cast<size_t>(pos)])];
        }
    }
    // Each value should reach each position about 500 times, with 125 allowed either way. A
    // shuffle that never leaves a value in its place would put zeros on the diagonal and fail.
    constexpr double kExpected = double{kSeeds} / kSize;
    for (const auto& position : seen) {
        for (int count : position) EXPECT_NEAR(count, kExpected, kExpected / 4);
    }
}

TEST(RandomTest, ShuffleOfEmptyAndSingleSpansLeavesThemAlone) {
    Random rand(3);
    // An empty span has size 0, and an unsigned 0 - 1 wraps to a huge count, so the shuffle must
    // handle this length without touching memory.
    std::vector<int> empty;
    rand.Shuffle(std::span<int>(empty));
    EXPECT_TRUE(empty.empty());
    std::array<int, 1> one{7};
    rand.Shuffle(std::span<int>(one));
    EXPECT_EQ(one[0], 7);
}

}  // namespace
}  // namespace berrova::engine
