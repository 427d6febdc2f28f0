/*
 * Checks how the limit left over at the end of a stage turns into bombs and points, as plain
 * arithmetic without a scene. A table sends turns or seconds through LeftoverUnits and the result
 * through BombsForUnits, then compares the bomb mix and the points for the same units. A second
 * test fixes the rounding rule used for the bomb counts.
 */
#include "play/limit_bombs.h"

#include <gtest/gtest.h>

namespace berrova::limit_bombs {
namespace {

using LimitType = DataMaster::LimitType;

TEST(LeftoverBombsTest, LimitLeftBecomesBombs) {
    struct Case {
        LimitType type;
        // Turns or seconds, depending on `type`; zero and negative values must give no bombs and
        // no points.
        int left;
        int bombL, bombM, bombS;
        int points;
    };
    const Case cases[] = {
        {LimitType::Turn, 12, 0, 4, 1, 2400},   // M = round(3.5) = 4
        {LimitType::Turn, 20, 2, 3, 0, 4000},   // L = round(2.5) = 2
        {LimitType::Turn, 6, 0, 0, 5, 1200},
        {LimitType::Turn, 5, 0, 0, 5, 1000},
        {LimitType::Turn, 7, 0, 1, 4, 1400},
        {LimitType::Turn, 16, 0, 5, 0, 3200},   // round(5.5) = 6, capped at 5
        {LimitType::Turn, 17, 1, 4, 0, 3400},
        {LimitType::Turn, 40, 5, 0, 0, 8000},
        {LimitType::Turn, 0, 0, 0, 0, 0},
        {LimitType::Turn, -3, 0, 0, 0, 0},
        {LimitType::Time, 45, 0, 5, 0, 3000},   // b = 15, M = 5
        {LimitType::Time, 2, 0, 0, 0, 0},
        {LimitType::Time, -2, 0, 0, 0, 0},
        {LimitType::Time, -9, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Only the argument that matches the limit type carries the value. 45 seconds make 15
        // units, so 15 * 200 = 3000 points.
        const int units = LeftoverUnits(c.type, c.type == LimitType::Turn ? c.left : 0,
                                        c.type == LimitType::Time ? c.left : 0);
        const LeftoverBombs bombs = BombsForUnits(units);
        EXPECT_EQ(bombs.bombL, c.bombL) << c.left;
        EXPECT_EQ(bombs.bombM, c.bombM) << c.left;
        EXPECT_EQ(bombs.bombS, c.bombS) << c.left;
        EXPECT_EQ(units * kPointsPerUnit, c.points) << c.left;
        // The bomb count stops at five while the points keep growing: 40 turns give 5 large bombs
        // and 8000 points.
        EXPECT_LE(bombs.Total(), 5) << c.left;
    }
}

TEST(LeftoverBombsTest, HalvesRoundToEven) {
    // Rounding halves away from zero would give 1 here and 3 for 2.5.
    EXPECT_EQ(RoundHalfToEven(0.5), 0);
    EXPECT_EQ(RoundHalfToEven(1.5), 2);
    EXPECT_EQ(RoundHalfToEven(2.5), 2);
    EXPECT_EQ(RoundHalfToEven(3.5), 4);
    EXPECT_EQ(RoundHalfToEven(-0.5), 0);
    EXPECT_EQ(RoundHalfToEven(-1.5), -2);
    EXPECT_EQ(RoundHalfToEven(2.0), 2);
}

}  // namespace
}  // namespace berrova::limit_bombs
