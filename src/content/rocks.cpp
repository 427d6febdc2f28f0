// GameMaster: rocks and the bat and ghost boxes: placing them on the opening field, their goals
// and their hits (still to come).
#include <algorithm>

#include "content/obstacle_placement.h"
#include "content/rocks.h"
#include "content/ice.h"
#include "play/hud_flights.h"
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

void GameMaster::HitRocksNextToChain() {
    if (rocks.rockCheckList.empty() || rocks.rockList.empty()) return;
    UIManager& ui = Hud();
    const BallList checkedRocks = rocks.rockCheckList;
    for (Ball* ball : checkedRocks) {
        if (ball == nullptr) continue;
        Sound([](AudioManager& a) { a.PlayRockSE(); });
        AddScore(DataMaster::rockAScore);
        if (ball->isIceBall) ice.isHitIce = true;
        if (ball->hp < 1) {
            if (!ball->isSnowBall) ShowReleaseEffect_2(ui, ball, nullptr, true, false, BombType::End, 0, false);
            if (ball->isSnowBall) ChangeRandomStarToIce(ball, obstacles::ice::kSnowFreezeCount);
            std::erase(rocks.rockList, ball);
            if (ball->isIceBall) {
                std::erase(ice.iceList, ball);
                ChangeIceGoalCount(1);
            }
            if (ball->preBallType == BallType::End) {
                KillBall(ball);
                if (ball->isBatBox) {
                    ChangeBatGoalCount(1);
                } else if (ball->isGhostBox) {
                    ChangeGhostGoalCount(1);
                } else if (!ball->isSnowBall) {
                    ChangeRockGoalCount(1);
                }
                deadList.push_back(ball);
            } else if (ball->isIceBall) {
                ball->ChangeBallType(ball->preBallType);
            }
        } else {
            ball->Damage(1);
            ball->HideGlowEffect(false);
            PlayRockHitEffect(ball);
        }
    }
    rocks.rockCheckList.clear();
    // Broken boxes must leave too, even when the chain itself burst nothing.
    if (!deadList.empty() && !isDestroyPlaying) {
        StartSequence(DestroyBallPlay(deadList, boss.isTargetBoss, false), kDestroyBallPlay);
    }
}

}  // namespace berrova
