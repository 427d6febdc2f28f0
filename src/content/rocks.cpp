// GameMaster: rocks and the bat and ghost boxes: placing them on the opening field, their goals
// and their hits (still to come).
#include <algorithm>

#include "content/obstacle_placement.h"
#include "content/rocks.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

void GameMaster::PlaceBoxes(const std::array<int32_t, 3>& counts, int typeIndex, const SectorFlags& flags) {
    std::array<int32_t, 3> left = counts;
    if (!placement::AnyLeft(left)) return;
    const scatter::Kind kind = placement::FieldKind(
        ballList, [&] { return placement::AnyLeft(left); },
        [&](const Ball& ball) { return IsInConvertibleSector(ball.ballNum, flags); },
        [&](Ball& ball, scatter::Pass) {
            // Boxes with no hits left first, then one, then two.
            const auto hp = static_cast<size_t>(std::find_if(left.begin(), left.end(), [](int32_t n) { return n > 0; }) -
                                                left.begin());
            ball.InitBatBoxBall(static_cast<int>(hp), typeIndex);
            rocks.rockList.push_back(&ball);
            --left[hp];
            return true;
        });
    scatter::Place(rand, obstacles::rocks::kPlacement, kind);
}

void GameMaster::ResetRockTargetCount() { LoadCountGoal(GoalType::Rock); }

void GameMaster::ResetBatTargetCount() { LoadCountGoal(GoalType::Bat); }

void GameMaster::ResetGhostTargetCount() { LoadCountGoal(GoalType::Ghost); }

void GameMaster::ChangeRockGoalCount(int value) { ChangeCountGoal(GoalType::Rock, value); }

void GameMaster::ChangeBatGoalCount(int value) { ChangeCountGoal(GoalType::Bat, value); }

void GameMaster::ChangeGhostGoalCount(int value) { ChangeCountGoal(GoalType::Ghost, value); }

void GameMaster::CheckCompleteRockGoal() { CheckCountGoal(GoalType::Rock); }

void GameMaster::CheckCompleteBatGoal() { CheckCountGoal(GoalType::Bat); }

void GameMaster::CheckCompleteGhostGoal() { CheckCountGoal(GoalType::Ghost); }

bool GameMaster::IsAttackRock(const Ball& ball) const {
    constexpr float reach = obstacles::rocks::kHitReach;
    const engine::Vec2 at = ball.LocalPosition();
    for (const Ball* rock : ballList) {
        if (!IsLive(rock) || rock->ballType != BallType::Rock) continue;
        if ((rock->LocalPosition() - at).LengthSquared() <= reach * reach) return true;
    }
    return false;
}

// Filled in when rocks land.
void GameMaster::CheckAllAttackRock() {}

// Filled in when rocks land.
void GameMaster::AttackRock(Ball* /*ball*/) {}

// Filled in when rocks land.
void GameMaster::PlayRockHitEffect(Ball* /*ball*/) {}

// Filled in when rocks land.
void GameMaster::ShowRockHitEffect(Ball* /*ball*/) {}

}  // namespace berrova
