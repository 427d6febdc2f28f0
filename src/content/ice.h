#pragma once
// Ice blocks and snow balls: the family's own constants. Its state and operations are the play
// controller's ice block (play/game_master.h); their bodies are in ice.cpp.
#include "content/obstacle_scatter.h"

namespace berrova::obstacles::ice {

// Ice kinds 0, 1 and 2 (hits to break), each with its own sectors.
inline constexpr int kKinds = 3;
// How ice spreads over the opening field.
inline constexpr scatter::Rules kPlacement{.startMax = 22, .spacedPasses = 100};
// A snow ball that breaks freezes this many balls: a moment later, those within the near circle
// first, then the far one, then any on the field.
inline constexpr int kSnowFreezeCount = 3;
inline constexpr double kSnowFreezeDelay = 0.01;
inline constexpr float kSnowNearRadius = 0.65625f;
inline constexpr float kSnowFarRadius = 1.3125f;

}  // namespace berrova::obstacles::ice
