/*
 * Checks how DataMaster sorts plain numbers: stage numbers into ranked modes, and ball kinds into
 * colours and the rest. Both tests step past each end of the valid range, where the answer must be
 * End or false.
 */
#include "definitions/data_master.h"

#include <gtest/gtest.h>

namespace berrova {
namespace {

using BallType = DataMaster::BallType;
using RankGameType = DataMaster::RankGameType;

TEST(DataMaster, RankModeOfAStageNumber) {
    struct Case {
        int stage;
        RankGameType expected;
    };
    // 9900 and 9908 lie just outside the seven ranked stages, and -9901 catches a lookup that
    // ignores the sign.
    const Case cases[] = {
        {9900, RankGameType::End},      {9901, RankGameType::TurnScore}, {9902, RankGameType::TurnLink},
        {9903, RankGameType::TimeScore}, {9904, RankGameType::TimeLink}, {9905, RankGameType::Combo},
        {9906, RankGameType::TurnDrop}, {9907, RankGameType::TimeDrop},  {9908, RankGameType::End},
        {1, RankGameType::End},         {0, RankGameType::End},         {-9901, RankGameType::End},
    };
    for (const Case& c : cases) EXPECT_EQ(DataMaster::RankTypeOfStage(c.stage), c.expected) << c.stage;
}

TEST(DataMaster, OnlyKindsBelowEndAreColours) {
    // Starts at -1 to cover a negative kind; only 0 to 4 may pass.
    for (int kind = -1; kind <= ToInt(BallType::TimeBomb); ++kind) {
        EXPECT_EQ(DataMaster::IsColor(static_cast<BallType>(kind)), kind >= 0 && kind < 5) << kind;
    }
    EXPECT_FALSE(DataMaster::IsColor(BallType::Link));
    EXPECT_EQ(DataMaster::ColorCount, 5);
}

}  // namespace
}  // namespace berrova
