// GameMaster: drop balls: the heavy pieces that sink as the balls under them burst, their goal,
// and the sensor at the bottom of the field that brings them out.
#include <algorithm>
#include <string>
#include <utility>

#include "content/drop_balls.h"
#include "content/ranked_modes.h"
#include "play/ball.h"
#include "play/drop_collision_manager.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_events.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

namespace drop = obstacles::drop_balls;

void GameMaster::ResetDropTargetCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    drops.dropGoalCount = db != nullptr ? db->GetDropGoalCount(stage, missionStep) : 0;
    drops.dropGoalCountAll = drops.dropGoalCount;
    drops.dropGoalCountMax = drops.dropGoalCount;
    drops.dropEntry = db != nullptr ? db->GetDropType(stage, missionStep) : std::string{};
    Hud().InitDropCountSlots(drops.dropGoalCount);
    Hud().ChangeDropGoalCount(drops.dropGoalCount, false);
}

void GameMaster::CreateStartDropBalls(int dropStart) {
    if (drops.dropGoalCount >= 1) {
        const int count = dropStart != 0 ? dropStart : drops.dropGoalCount;
        for (int i = 0; i < count && drops.dropGoalCountAll > 0; ++i) CreateDropBall(false, false);
    }
    const int big = drop::RankedStartBalls(rankGameType);
    for (int i = 0; i < big; ++i) CreateDropBall(true, true);
}

void GameMaster::ChangeDropGoalCount(int value) { ChangeCountGoal(GoalType::Drop, value); }

void GameMaster::CheckCompleteDropGoal() { CheckCountGoal(GoalType::Drop); }

// No chain ever targets a drop ball: it is never linked, hit or burst, so a chain drawn next to
// one leaves it as it is and nothing is remembered to undo.
void GameMaster::CheckAllAttackSeed() { drops.seedCheckList.clear(); }

void GameMaster::CancelAttackSeed() { drops.seedCheckList.clear(); }

Ball* GameMaster::CreateDropBall(bool isForce, bool isForceBig) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    bool isBig = isForceBig;
    int column = 0;
    if (isForce) {
        column = rand.Next(0, drop::kColumns);
    } else {
        // The sizes are read in the order the goal's balls are made.
        isBig = drop::IsBigGoalBall(drops.dropEntry, drops.dropGoalCountMax - drops.dropGoalCountAll);
        --drops.dropGoalCountAll;
        column = drop::GoalColumn(drops.dropGoalCountAll);
    }
    ball->SetLocalPosition({drop::ColumnX(column), drop::kDealY});
    const int look = StageNum() == 2 ? drop::kStageTwoLook : rand.Next(0, drop::kLooks);
    ball->InitDrop(look, isBig);
    ball->ballNum = 0;  // a drop ball takes no spawn number: it is no place of the field
    drops.seedBallList.push_back(ball);
    UpdateDropSensor();
    return ball;
}

void GameMaster::UpdateDropSensor() {
    if (dropSensor != nullptr) dropSensor->SetActive(!drops.seedBallList.empty());
}

void GameMaster::ClearAllSeedBall() {
    const BallList seeds = std::exchange(drops.seedBallList, {});
    drops.seedCheckList.clear();
    for (Ball* ball : seeds) {
        if (ball == nullptr) continue;
        ball->StopAllSequences();
        if (ballPool != nullptr && ballPool->Contains(ball) && !ballPool->IsWaiting(ball)) {
            ballPool->Push(ball);
        } else {
            ball->SetActive(false);
        }
    }
    UpdateDropSensor();
}

void GameMaster::OnColEnterDropBall(Ball* ball) {
    // A drop ball that touches the sensor again on its way out counts once.
    if (!IsLive(ball) || ball->ballType != BallType::Drop) return;
    // Once a ranked game's result has been read, nothing changes it.
    if (rankGameType != RankGameType::End && !isGameMode && isStageClear) return;

    std::erase(drops.seedBallList, ball);
    KillBall(ball);
    Sound([](AudioManager& audio) { audio.PlaySeedSE(); });
    AddScore(drop::kBroughtOutScore);
    const engine::Vec2 at = ball->WorldPosition();
    DropBroughtOut report;
    report.position = ball->LocalPosition();
    UIManager& ui = Hud();
    ShowReleaseEffect_2(ui, ball, nullptr, false, false, BombType::End, ball->dropTypeIndex, false);
    DestroyBall(ball);

    ChangeDropGoalCount(1);
    CheckCompleteAll();

    report.left = drops.dropGoalCount;
    if (drops.dropGoalCountAll > 0) {
        CreateDropBall(false, false);
    } else if (ranked_modes::IsDropMode(rankGameType)) {
        // The ranked drop modes never run out: every ball brought out brings a big one.
        ++drops.dropBallCount;
        ui.SetTargetRankDrop(drops.dropBallCount);
        CreateDropBall(true, true);
        if (retryCount == 0) GiveDropLimitBonus(at);
    }
    UpdateDropSensor();  // off once the last one has come out
    ReportDropBroughtOut(*scene_, report);
}

void GameMaster::GiveDropLimitBonus(engine::Vec2 worldPos) {
    const bool isTurn = limitType == LimitType::Turn;
    UIManager& ui = Hud();
    if (isTurn && leftTurn > 0) {
        leftTurn += drop::kBonusTurns;
        ui.DrawLeftTurn(leftTurn);
    } else if (!isTurn && leftTime > 0) {
        leftTime += drop::kBonusSeconds;
        ui.DrawTimeCount(leftTime);
    } else {
        return;  // the limit is spent: nothing was added, so nothing says so
    }
    ui.DrawLimitUpEffect(isTurn, worldPos);
}

// Leaving the sensor changes nothing: a drop ball is brought out when it arrives.
void GameMaster::OnColExitDropBall(Ball* /*ball*/) {}

}  // namespace berrova
