#pragma once
// The hit rule the obstacle families share: which pieces a chain being drawn targets (each once,
// only while the chain could burst), and what a hit reports. The play controller's block for it
// is in play/game_master.h; the bodies are in obstacle_hits.cpp.
#include "definitions/data_master.h"

namespace berrova::obstacles {

// A piece whose collider lies this close to a chain ball is next to the chain: the neighbour
// reach of every field rule (centres up to 1.275 apart for balls of radius 0.4).
inline constexpr float kHitReach = DataMaster::connectDistance;
// Chains shorter than this target nothing: they cannot burst.
inline constexpr int kShortestTargetingChain = DataMaster::matchSuccessCount;

}  // namespace berrova::obstacles
