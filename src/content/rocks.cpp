// GameMaster: rocks and the bat and ghost boxes: placing them on the opening field, their goals,
// the targeting next to a chain being drawn, and their hits. Ice blocks and snow balls are solid
// pieces too and share these hits; what is their own is in ice.cpp.
#include <algorithm>
#include <utility>

#include "content/ice.h"
#include "content/obstacle_placement.h"
#include "content/rocks.h"
#include "engine/animator.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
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

bool GameMaster::IsAttackRock(const Ball& ball) const { return HasPieceNextTo(ball, obstacles::rocks::IsRock); }

void GameMaster::CheckAllAttackRock() {
    CancelAttackRock();
    if (!IsChainLongEnoughToTarget()) return;
    for (Ball* ball : checkList) CheckAttackRock(ball);
}

void GameMaster::CheckAttackRock(Ball* ball) {
    if (ball == nullptr) return;
    const size_t before = rocks.rockCheckList.size();
    PiecesNextTo(*ball, obstacles::rocks::IsRock, rocks.rockCheckList);
    for (size_t i = before; i < rocks.rockCheckList.size(); ++i) rocks.rockCheckList[i]->ShowGlowEffect(false);
}

void GameMaster::CancelAttackRock() {
    for (Ball* rock : rocks.rockCheckList) {
        if (rock != nullptr) rock->HideGlowEffect(false);
    }
    rocks.rockCheckList.clear();
}

bool GameMaster::BreakRock(Ball* ball) {
    // Its icon flies to its goal slot; a snow ball turns three fruit to ice instead.
    if (ball->isSnowBall) {
        ChangeRandomStarToIce(ball, obstacles::ice::kSnowFreezeCount);
    } else {
        ShowReleaseEffect_2(Hud(), ball, nullptr, true, false, BombType::End, 0, false);
    }
    std::erase(rocks.rockList, ball);
    if (ball->isIceBall) {
        std::erase(ice.iceList, ball);
        ChangeIceGoalCount(1);
    }
    if (ball->preBallType != BallType::End) {
        if (ball->isIceBall) ball->ChangeBallType(ball->preBallType);
        return false;
    }
    KillBall(ball);
    if (ball->isBatBox) {
        ChangeBatGoalCount(1);
    } else if (ball->isGhostBox) {
        ChangeGhostGoalCount(1);
    } else if (!ball->isSnowBall) {
        ChangeRockGoalCount(1);
    }
    return true;
}

void GameMaster::HitRocksNextToChain() {
    if (rocks.rockCheckList.empty() || rocks.rockList.empty()) {
        rocks.rockCheckList.clear();
        return;
    }
    // In the order they were targeted; each takes one hit, the breaking one included, for 20.
    const BallList targets = std::exchange(rocks.rockCheckList, {});
    for (Ball* ball : targets) {
        if (!obstacles::rocks::IsLiveRock(ball)) continue;
        Sound([](AudioManager& a) { a.PlayRockSE(); });
        AddScore(DataMaster::rockAScore);
        if (ball->isIceBall) ice.isHitIce = true;
        if (ball->hp < 1) {
            ReportHit(*ball, 1, 0, true);
            if (BreakRock(ball)) deadList.push_back(ball);
        } else {
            ReportHit(*ball, 1, ball->hp - 1, false);
            ball->Damage(1);
            ball->HideGlowEffect(false);
            ShowRockHitEffect(ball);
        }
    }
    // Broken boxes must leave too, even when the chain itself burst nothing.
    if (!deadList.empty() && !isDestroyPlaying) {
        StartSequence(DestroyBallPlay(deadList, boss.isTargetBoss, false), kDestroyBallPlay);
    }
}

void GameMaster::AttackRock(Ball* ball) {
    if (!obstacles::rocks::IsLiveRock(ball)) return;
    ShowRockHitEffect(ball);
    if (!isTutorialMission) Sound([](AudioManager& a) { a.PlayRockSE(); });
    if (ball->hp > 0) {
        // A layer comes off; only the breaking hit of a blast or the hammer scores.
        ReportHit(*ball, 1, ball->hp - 1, false);
        ball->Damage(1);
        ball->HideGlowEffect(false);
        return;
    }
    ReportHit(*ball, 1, 0, true);
    if (BreakRock(ball)) {
        AddScore(DataMaster::rockAScore);
        if (isEnableRebornBall) {
            RebornBall(ball);
        } else {
            DestroyBall(ball);
        }
    }
    CheckCompleteAll();
}

void GameMaster::ShowRockHitEffect(Ball* ball) {
    if (ball == nullptr || rockHitEffectPool == nullptr) return;
    engine::SceneObject* effect = rockHitEffectPool->Pop();
    if (effect == nullptr) return;
    rockHitEffectList.push_back(effect);
    effect->SetWorldPosition(ball->WorldPosition());
    effect->SetLocalScale(obstacles::rocks::kHitEffectScale);
    if (engine::Animator* ani = effect->animator()) ani->Play(obstacles::rocks::kHitEffectClip, 0.0f);
    StartSequence(PlayRockHitEffect(effect));
}

engine::Sequence GameMaster::PlayRockHitEffect(engine::SceneObject* effect) {
    co_await engine::WaitGame(obstacles::rocks::kHitEffectSeconds);
    // Off the list of shown effects first, so clearing the field never returns it twice.
    const auto shown = std::find(rockHitEffectList.begin(), rockHitEffectList.end(), effect);
    if (shown == rockHitEffectList.end()) co_return;
    rockHitEffectList.erase(shown);
    if (rockHitEffectPool != nullptr && rockHitEffectPool->Contains(effect) && !rockHitEffectPool->IsWaiting(effect)) {
        rockHitEffectPool->Push(effect);
    } else {
        effect->SetActive(false);
    }
}

}  // namespace berrova
