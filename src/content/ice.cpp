// GameMaster: ice blocks and snow balls: placing ice on the opening field, making snow balls,
// the ice goal and the freeze of a snow ball (still to come).
#include "content/ice.h"
#include "content/obstacle_placement.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

void GameMaster::PlaceIce(std::array<int32_t, 3> counts) {
    static_assert(obstacles::ice::kKinds == 3);
    placement::PlaceKindsBySector(
        *this, counts, {&ice.convertibleSectorIce1, &ice.convertibleSectorIce2, &ice.convertibleSectorIce3},
        obstacles::ice::kPlacement, [this](Ball& ball, size_t kind) {
            ball.ChangeIceBlock(static_cast<int>(kind), false);
            rocks.rockList.push_back(&ball);
            ice.iceList.push_back(&ball);
        });
}

void GameMaster::ResetIceTargetCount() { LoadCountGoal(GoalType::Ice); }

void GameMaster::ChangeIceGoalCount(int value) { ChangeCountGoal(GoalType::Ice, value); }

void GameMaster::CheckCompleteIceGoal() { CheckCountGoal(GoalType::Ice); }

Ball* GameMaster::CreateSnowBall() {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    ball->InitSnowBall();
    rocks.rockList.push_back(ball);
    ballList.push_back(ball);
    return ball;
}

// Filled in when ice lands.
void GameMaster::ChangeRandomStarToIce(Ball* /*pivotBall*/, int /*count*/) {}

}  // namespace berrova
