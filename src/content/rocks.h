#pragma once
// Rocks and the bat and ghost boxes: the family's own constants. Its state and operations are the
// play controller's rocks block (play/game_master.h); their bodies are in rocks.cpp.
#include "content/obstacle_scatter.h"
#include "definitions/data_master.h"
#include "play/ball.h"

namespace berrova::obstacles::rocks {

// The box kinds of Ball::InitBatBoxBall.
inline constexpr int kRockBox = 0;
inline constexpr int kBatBox = 1;
inline constexpr int kGhostBox = 2;
// How boxes spread over the opening field.
inline constexpr scatter::Rules kPlacement{.startMax = 18, .spacedPasses = 33};
// Solid pieces: boxes, ice blocks and snow balls.
inline bool IsRock(const Ball& ball) { return ball.ballType == DataMaster::BallType::Rock; }
inline bool IsLiveRock(const Ball* ball) { return IsLive(ball) && IsRock(*ball); }
// The hit effect at a piece that stands a hit: the boss's bomb-hit flash at half size.
inline constexpr float kHitEffectScale = 0.5f;
inline constexpr const char* kHitEffectClip = "Hit Boss Bomb";
inline constexpr double kHitEffectSeconds = 0.5;

}  // namespace berrova::obstacles::rocks
