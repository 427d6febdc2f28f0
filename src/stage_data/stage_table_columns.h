#pragma once
// The column layout of a stage table line, written once: reader, writer, checks
// and the generator all walk a record through ForEachStageColumn, which visits
// every cell in column order. `bossSpecialHp` has no column.
//
// A visitor provides, for a (possibly const) record:
//   Int(column, name, int32_t&)                one integer cell
//   Ints(column, name, std::array<int32_t,N>&) N integer cells from `column` on
//   Limit(column, name, LimitType&)            "M" for a turn stage
//   Letter(column, name, char16_t&)            one character
#include <cstddef>

#include "stage_data/stage_info.h"

namespace berrova {

inline constexpr size_t kStageTableCellCount = 136;

template <typename Record, typename Visitor>
void ForEachStageColumn(Record& r, Visitor& v) {
    v.Int(0, "stageNum", r.stageNum);
    v.Limit(1, "limitType", r.limitType);
    v.Int(2, "limit", r.limit);
    v.Ints(3, "starPers", r.starPers);
    v.Ints(8, "starGoals", r.starGoals);
    v.Ints(13, "specialGoals", r.specialGoals);
    v.Ints(17, "rockCounts", r.rockCounts);
    v.Ints(20, "batCounts", r.batCounts);
    v.Ints(23, "ghostCounts", r.ghostCounts);
    v.Int(26, "rockGoal", r.rockGoal);
    v.Int(27, "batGoal", r.batGoal);
    v.Int(28, "ghostGoal", r.ghostGoal);
    v.Ints(29, "jellyCounts", r.jellyCounts);
    v.Int(39, "jellyGoal", r.jellyGoal);
    v.Int(40, "dropGoal", r.dropGoal);
    v.Int(41, "dropStart", r.dropStart);
    v.Int(42, "dropType", r.dropType);
    v.Int(43, "scoreGoal", r.scoreGoal);
    v.Int(44, "bossCount", r.bossCount);
    v.Letter(45, "bossType", r.bossType);
    v.Int(46, "bossHp", r.bossHp);
    v.Letter(47, "bossSpecialType", r.bossSpecialType);
    v.Int(48, "timeBombGoal", r.timeBombGoal);
    v.Int(49, "ufoWall", r.ufoWall);
    v.Ints(50, "ufoGoals", r.ufoGoals);
    v.Int(55, "ufoHp", r.ufoHp);
    v.Int(56, "ufoStart", r.ufoStart);
    v.Int(57, "overCount", r.overCount);
    v.Int(58, "overGoal", r.overGoal);
    v.Ints(59, "clearStarGoals", r.clearStarGoals);
    v.Int(64, "comboGoal", r.comboGoal);
    v.Ints(65, "frogCounts", r.frogCounts);
    v.Int(68, "frogGoal", r.frogGoal);
    v.Ints(69, "iceCounts", r.iceCounts);
    v.Int(72, "snowBallCount", r.snowBallCount);
    v.Int(73, "iceGoal", r.iceGoal);
    v.Ints(74, "webCounts", r.webCounts);
    v.Int(76, "webGoal", r.webGoal);
    v.Ints(77, "jailCounts", r.jailCounts);
    v.Int(82, "jailHp", r.jailHp);
    v.Int(83, "jailStart", r.jailStart);
    v.Int(84, "reaperCount", r.reaperCount);
    v.Ints(85, "reaperLockCounts", r.reaperLockCounts);
    v.Ints(90, "reaperTypes", r.reaperTypes);
    v.Int(95, "reaperGoal", r.reaperGoal);
    v.Ints(96, "timeBombCounts", r.timeBombCounts);
    v.Ints(111, "timeBombHps", r.timeBombHps);
    v.Int(114, "timeBombStart", r.timeBombStart);
    v.Int(115, "scoreMax", r.scoreMax);
    v.Int(116, "blockSectorJelly", r.blockSectorJelly);
    v.Int(117, "blockSectorBox", r.blockSectorBox);
    v.Int(118, "blockSectorBat", r.blockSectorBat);
    v.Int(119, "blockSectorGhost", r.blockSectorGhost);
    v.Int(120, "blockSectorBoss", r.blockSectorBoss);
    v.Int(121, "blockSectorUFO", r.blockSectorUFO);
    v.Int(122, "blockSectorWater1", r.blockSectorWater1);
    v.Int(123, "blockSectorWater2", r.blockSectorWater2);
    v.Int(124, "blockSectorWater3", r.blockSectorWater3);
    v.Int(125, "blockSectorWeb", r.blockSectorWeb);
    v.Int(126, "blockSectorJail", r.blockSectorJail);
    v.Int(127, "blockSectorSnow", r.blockSectorSnow);
    v.Int(128, "blockSectorIce1", r.blockSectorIce1);
    v.Int(129, "blockSectorIce2", r.blockSectorIce2);
    v.Int(130, "blockSectorIce3", r.blockSectorIce3);
    v.Int(131, "blockSectorTimeBomb1", r.blockSectorTimeBomb1);
    v.Int(132, "blockSectorTimeBomb2", r.blockSectorTimeBomb2);
    v.Int(133, "blockSectorTimeBomb3", r.blockSectorTimeBomb3);
    v.Int(134, "mapType", r.mapType);
    v.Int(135, "ballCount", r.ballCount);
}

}  // namespace berrova
