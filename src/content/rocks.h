#pragma once
// Rocks and the bat and ghost boxes: the family's own constants. Its state and operations are the
// play controller's rocks block (play/game_master.h); their bodies are in rocks.cpp.
#include "content/obstacle_scatter.h"
#include "definitions/data_master.h"

namespace berrova::obstacles::rocks {

// The box kinds of Ball::InitBatBoxBall.
inline constexpr int kRockBox = 0;
inline constexpr int kBatBox = 1;
inline constexpr int kGhostBox = 2;
// How boxes spread over the opening field.
inline constexpr scatter::Rules kPlacement{.startMax = 18, .spacedPasses = 33};
// A rock this close to a chain ball is hit by the chain: the neighbour reach of every field rule.
inline constexpr float kHitReach = DataMaster::connectDistance;

}  // namespace berrova::obstacles::rocks
