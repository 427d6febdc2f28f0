// GameMaster: ice blocks and snow balls: placing ice on the opening field, making snow balls,
// the ice goal, the spreading of ice after a chain and the freeze of a broken snow ball. Ice
// blocks and snow balls are solid pieces: their hits are the rocks' (rocks.cpp).
#include <vector>

#include "content/ice.h"
#include "content/obstacle_hits.h"
#include "content/obstacle_placement.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "play/ball.h"
#include "play/hud_flights.h"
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
    ball->ballNum = TakeSpawnNumber();
    rocks.rockList.push_back(ball);
    ballList.push_back(ball);
    return ball;
}

void GameMaster::FreezeBall(Ball* ball, Ball* from) {
    ball->ChangeIceBlock(0, true);
    rocks.rockList.push_back(ball);
    ice.iceList.push_back(ball);
    ++ice.leftIceCount;
    Hud().ChangeIceGoalCount(ice.leftIceCount, false);
    ReportChange({.change = PieceChangeKind::Spread, .ball = ball->ballNum, .piece = PieceKind::IceBlock,
                  .from = from != nullptr ? from->ballNum : 0});
    if (from != nullptr) ShowReleaseEffect_2(Hud(), from, ball, true, true, BombType::End, 0, false);
}

void GameMaster::DiffuseIce() {
    if (isStageClear) return;
    // The first ice block with a free ball beside it freezes that ball; one a turn.
    const BallList blocks = ice.iceList;
    for (Ball* block : blocks) {
        if (!IsLive(block) || !block->isIceBall || block->isSnowBall) continue;
        if (Ball* next = FirstSpreadTarget(block->WorldPosition(), obstacles::kHitReach)) {
            FreezeBall(next, block);
            return;
        }
    }
}

void GameMaster::ChangeRandomStarToIce(Ball* pivotBall, int count) {
    if (isStageClear || pivotBall == nullptr) return;
    StartSequence(PlayChangeRandomStarToIce(BallRef(pivotBall), pivotBall->WorldPosition(), count));
}

engine::Sequence GameMaster::PlayChangeRandomStarToIce(BallRef pivot, engine::Vec2 at, int count) {
    namespace rules = obstacles::ice;
    co_await engine::WaitGame(rules::kSnowFreezeDelay);
    // Balls beside the snow ball first, then a little further, then anywhere on the field.
    BallList candidates;
    for (const float radius : {rules::kSnowNearRadius, rules::kSnowFarRadius}) {
        std::vector<engine::Collider*> found;
        scene_->GetPhysics().OverlapCircle(at, radius, engine::LayerMask(engine::kLayerBall), found);
        for (engine::Collider* collider : found) candidates.push_back(Ball::FromCollider(collider));
    }
    candidates.insert(candidates.end(), ballList.begin(), ballList.end());
    Ball* from = pivot.Get();
    for (Ball* ball : candidates) {
        if (count <= 0) break;
        if (!IsLive(ball) || !ball->IsColorBall() || ball->hp != 0 || ball->isMarked) continue;
        FreezeBall(ball, from);
        --count;
    }
}

}  // namespace berrova
