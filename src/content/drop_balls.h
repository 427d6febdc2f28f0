#pragma once
// Drop balls: the family's own rules. Its state and operations are the play controller's drop
// block (play/game_master.h); their bodies are in drop_balls.cpp.
#include <string_view>

#include "definitions/data_master.h"

namespace berrova::obstacles::drop_balls {

// Big drop balls a ranked drop mode starts with: two in TurnDrop, three in TimeDrop, none in any
// other game.
constexpr int RankedStartBalls(DataMaster::RankGameType mode) {
    if (mode == DataMaster::RankGameType::TurnDrop) return 2;
    if (mode == DataMaster::RankGameType::TimeDrop) return 3;
    return 0;
}

// Points a drop ball brought out scores.
inline constexpr int kBroughtOutScore = 200;
// What a drop ball brought out in a ranked drop mode adds to the limit until the first continue.
inline constexpr int kBonusTurns = 1;
inline constexpr int kBonusSeconds = 2;
// Drop balls are dealt at this height, in one of three columns 1.5 apart around the middle.
inline constexpr float kDealY = 4.0f;
inline constexpr float kColumnStep = 1.5f;
inline constexpr int kColumns = 3;
// The look every drop ball of stage 2 takes (the golden seed).
inline constexpr int kStageTwoLook = 3;
inline constexpr int kLooks = 4;

// Whether the k-th goal drop ball (from 0) of a step is big: character k of the record's drop
// sizes is '1'; a shorter text makes the later ones normal.
constexpr bool IsBigGoalBall(std::string_view dropEntry, int k) {
    return k >= 0 && static_cast<size_t>(k) < dropEntry.size() && dropEntry[static_cast<size_t>(k)] == '1';
}

// The column a goal drop ball falls in: the count still to be made (after this one) mod 3.
constexpr int GoalColumn(int dropGoalCountAll) { return ((dropGoalCountAll % kColumns) + kColumns) % kColumns; }
constexpr float ColumnX(int column) { return static_cast<float>(column) * kColumnStep - kColumnStep; }

}  // namespace berrova::obstacles::drop_balls
