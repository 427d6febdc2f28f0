#pragma once
// Drop balls: the family's own rules. Its state and operations are the play controller's drop
// block (play/game_master.h); their bodies are in drop_balls.cpp.
#include "definitions/data_master.h"

namespace berrova::obstacles::drop_balls {

// Big drop balls a ranked drop mode starts with: two in TurnDrop, three in TimeDrop, none in any
// other game.
constexpr int RankedStartBalls(DataMaster::RankGameType mode) {
    if (mode == DataMaster::RankGameType::TurnDrop) return 2;
    if (mode == DataMaster::RankGameType::TimeDrop) return 3;
    return 0;
}

}  // namespace berrova::obstacles::drop_balls
