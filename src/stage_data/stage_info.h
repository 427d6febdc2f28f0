#pragma once
// One stage record: everything the table says about one mission step of one stage.
// The member order is the record order; aggregate initialisation in that order
// builds a record from every field. A default-made record is the default record
// (what a lookup of a stage missing from the table yields), with stageNum 0.
#include <array>
#include <cstdint>

#include "definitions/data_master.h"
#include "stage_data/goal_set.h"

namespace berrova {

// Sector and drop codes: decimal digit codes, '1' allowed and '2' not; all 2 means "anywhere".
inline constexpr int32_t kDefaultSectorCode = 222222222;
inline constexpr int32_t kDefaultDropType = 222222222;
inline constexpr int32_t kDefaultReaperType = 222222;
// Seven-digit wall code with no inner walls.
inline constexpr int32_t kDefaultWallCode = 1000000;
// Colour weight of a colour that appears with the ordinary share.
inline constexpr int32_t kStandardColorWeight = 200;

struct StageInfo {
    using LimitType = DataMaster::LimitType;
    template <size_t N>
    using Ints = std::array<int32_t, N>;

    LimitType limitType = LimitType::Turn;
    GoalSet goalTypes;
    int32_t stageNum = 0;
    int32_t limit = 0;
    int32_t mapType = 0;
    int32_t ballCount = DataMaster::totalBallCount;
    Ints<5> starPers{kStandardColorWeight, kStandardColorWeight, kStandardColorWeight,
                     kStandardColorWeight, kStandardColorWeight};
    Ints<5> starGoals{};
    Ints<4> specialGoals{};
    Ints<3> rockCounts{};
    Ints<3> batCounts{};
    Ints<3> ghostCounts{};
    int32_t rockGoal = 0;
    int32_t batGoal = 0;
    int32_t ghostGoal = 0;
    Ints<10> jellyCounts{};  // 0-4 single jelly on colour c, 5-9 double jelly on colour c
    int32_t jellyGoal = 0;
    int32_t dropGoal = 0;
    int32_t dropStart = 0;
    int32_t dropType = kDefaultDropType;
    int32_t scoreGoal = 0;
    int32_t bossCount = 0;
    char16_t bossType = u'0';
    int32_t bossHp = 0;
    char16_t bossSpecialType = u'0';
    int32_t bossSpecialHp = 0;  // has no table column: 0 in every record read from a table
    int32_t ufoWall = kDefaultWallCode;
    Ints<5> ufoGoals{};
    int32_t ufoHp = 0;
    int32_t ufoStart = 0;
    int32_t overCount = 0;
    int32_t overGoal = 0;
    Ints<5> clearStarGoals{};
    int32_t comboGoal = 0;
    Ints<3> frogCounts{};
    int32_t frogGoal = 0;
    Ints<3> iceCounts{};
    int32_t snowBallCount = 0;
    int32_t iceGoal = 0;
    Ints<2> webCounts{};
    int32_t webGoal = 0;
    Ints<5> jailCounts{};
    int32_t jailHp = 0;
    int32_t jailStart = 0;
    int32_t reaperCount = 0;
    Ints<5> reaperLockCounts{};
    Ints<5> reaperTypes{kDefaultReaperType, kDefaultReaperType, kDefaultReaperType,
                        kDefaultReaperType, kDefaultReaperType};
    int32_t reaperGoal = 0;
    Ints<15> timeBombCounts{};  // colour c with timer kind k at index 5k + c
    Ints<3> timeBombHps{};
    int32_t timeBombStart = 0;
    int32_t timeBombGoal = 0;
    int32_t scoreMax = 0;
    int32_t blockSectorJelly = kDefaultSectorCode;
    int32_t blockSectorBox = kDefaultSectorCode;
    int32_t blockSectorBat = kDefaultSectorCode;
    int32_t blockSectorGhost = kDefaultSectorCode;
    int32_t blockSectorBoss = kDefaultSectorCode;
    int32_t blockSectorUFO = kDefaultSectorCode;
    int32_t blockSectorWater1 = kDefaultSectorCode;
    int32_t blockSectorWater2 = kDefaultSectorCode;
    int32_t blockSectorWater3 = kDefaultSectorCode;
    int32_t blockSectorWeb = kDefaultSectorCode;
    int32_t blockSectorJail = kDefaultSectorCode;
    int32_t blockSectorSnow = kDefaultSectorCode;
    int32_t blockSectorIce1 = kDefaultSectorCode;
    int32_t blockSectorIce2 = kDefaultSectorCode;
    int32_t blockSectorIce3 = kDefaultSectorCode;
    int32_t blockSectorTimeBomb1 = kDefaultSectorCode;
    int32_t blockSectorTimeBomb2 = kDefaultSectorCode;
    int32_t blockSectorTimeBomb3 = kDefaultSectorCode;

    bool operator==(const StageInfo&) const = default;
};

// The goal kinds a record's goal columns ask for (how a table line's goal set is built).
GoalSet DeriveGoalTypes(const StageInfo& info);

}  // namespace berrova
