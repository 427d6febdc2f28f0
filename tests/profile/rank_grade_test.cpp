/*
 * Checks how a score turns into a grade, where 0 is the best and 9 lies below every minimum. The
 * first test walks the edges of the grade table directly. The second goes through the profile,
 * which can grade either a given value or its own stored record.
 */
#include "profile/rank_grade.h"

#include <gtest/gtest.h>

#include "profile/profile_fixture.h"

namespace berrova {
namespace {

using Rank = DataMaster::RankGameType;

TEST(RankGrade, EveryRowStartsAtItsMinimum) {
    // Minimum of grades 0 ... 8 for each column of the grade table.
    const struct {
        // Modes listed together share one column of minimums.
        std::vector<Rank> modes;
        std::array<int, 9> minimums;
    } columns[] = {
        {{Rank::TurnScore}, {30000, 21000, 15000, 10000, 8000, 6000, 5000, 4000, 3500}},
        {{Rank::TimeScore}, {15000, 11000, 8000, 6500, 5500, 4500, 3500, 2500, 1500}},
        {{Rank::TurnLink, Rank::TimeLink}, {41, 35, 30, 26, 22, 19, 17, 15, 11}},
        {{Rank::Combo}, {115, 95, 80, 65, 50, 40, 35, 30, 25}},
        {{Rank::TurnDrop, Rank::TimeDrop}, {26, 23, 20, 15, 10, 8, 6, 4, 3}},
    };
    for (const auto& column : columns) {
        for (Rank mode : column.modes) {
            SCOPED_TRACE(ToInt(mode));
            for (int grade = 0; grade < 9; ++grade) {
                const int minimum = column.minimums[static_cast<size_t>(grade)];
                EXPECT_EQ(GradeRankValue(mode, minimum), grade);
                // One point less drops to the next grade: for TurnScore 30000 is grade 0 and 29999
                // is grade 1. Below the last minimum, 3499 gives 9.
                EXPECT_EQ(GradeRankValue(mode, minimum - 1), grade + 1);
            }
            EXPECT_EQ(GradeRankValue(mode, 1'000'000), 0);
            EXPECT_EQ(GradeRankValue(mode, 0), 9);
        }
    }
}

class RankGradeOfProfile : public testing::ProfileTest {};

TEST_F(RankGradeOfProfile, StoredRecordsAndTheNoGradeCases) {
    PlayerInfoManager& p = MakeProfile();
    // Passing -1 asks for the stored record. A record of 0 counts as none and yields -1, not grade
    // 9.
    EXPECT_EQ(p.GetRankGrade(Rank::TurnDrop, -1), -1);  // no record yet
    p.SetRankScore(Rank::TurnDrop, 3);
    EXPECT_EQ(p.GetRankGrade(Rank::TurnDrop, -1), 8);
    // A plain set may also lower a record, here from 3 to 2, just under the last minimum.
    p.SetRankScore(Rank::TurnDrop, 2);
    EXPECT_EQ(p.GetRankGrade(Rank::TurnDrop, -1), 9);
    p.SetRankScore(Rank::TurnDrop, 0);
    EXPECT_EQ(p.GetRankGrade(Rank::TurnDrop, -1), -1);
    // An explicit value is graded even when it is 0.
    EXPECT_EQ(p.GetRankGrade(Rank::TurnDrop, 0), 9);
    EXPECT_EQ(p.GetRankGrade(Rank::Combo, 95), 1);
    // An unknown mode has no column, so it gets 9 whatever the value, even with -1.
    for (Rank other : {Rank::End, static_cast<Rank>(-1), static_cast<Rank>(99)}) {
        EXPECT_EQ(p.GetRankGrade(other, 50000), 9);
        EXPECT_EQ(p.GetRankGrade(other, -1), 9);
    }
}

}  // namespace
}  // namespace berrova
