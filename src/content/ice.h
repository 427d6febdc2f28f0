#pragma once
// Ice blocks and snow balls: the family's own constants. Its state and operations are the play
// controller's ice block (play/game_master.h); their bodies are in ice.cpp.
#include "content/obstacle_scatter.h"

namespace berrova::obstacles::ice {

// Ice kinds 0, 1 and 2 (hits to break), each with its own sectors.
inline constexpr int kKinds = 3;
// How ice spreads over the opening field.
inline constexpr scatter::Rules kPlacement{.startMax = 22, .spacedPasses = 100};
// A snow ball that breaks freezes this many balls around it.
inline constexpr int kSnowFreezeCount = 3;

}  // namespace berrova::obstacles::ice
