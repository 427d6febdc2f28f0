// Turn and time limits: loading and extending the limit, the one-second clock,
// the low-limit warning and the end-of-limit wait that gives the goals a last
// chance. The end of play, continues and the stage-clear sequence are in
// stage_end.cpp.
#include <algorithm>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

namespace {

// Without a database instance the limit is 0, so the stage starts with nothing left.
int LimitValue(int stage, int missionStep) {
    const DBManager* db = DBManager::getInstance();
    return db != nullptr ? db->GetLimitValue(stage, missionStep) : 0;
}

}  // namespace

void GameMaster::ResetGameLimiter() {
    if (limitType == LimitType::Turn) {
        ResetTurn();
    } else {
        ResetTimer();
    }
}

void GameMaster::ResetTurn() {
    leftTurn = LimitValue(StageNum(), missionStep);
    Hud().DrawLeftTurn(leftTurn);
}

void GameMaster::ResetTimer() {
    leftTime = LimitValue(StageNum(), missionStep);
    Hud().DrawTimeCount(leftTime);
}

void GameMaster::AddGameLimiter() {
    if (limitType == LimitType::Turn) {
        leftTurn += kContinueTurns;
        Hud().DrawLeftTurn(leftTurn);
    } else {
        leftTime += kContinueSeconds;
        Hud().DrawTimeCount(leftTime);
    }
}

void GameMaster::FinishTurn() {
    // Debug mode spends no turns. At zero the early return also keeps a further call from counting
    // below zero or asking for the wait again.
    if (isDebugMode || leftTurn <= 0) return;
    --leftTurn;
    Hud().DrawLeftTurn(leftTurn);

    if (CountDownTimeBombs()) LoseByTimeBomb();

    // isWarning remembers the state shown, so the effect is switched only on a change, not on
    // every turn. A count equal to turnCountDown already warns.
    if (leftTurn > DataMaster::turnCountDown || isStageClear) {
        if (isWarning) HideWarningEffect();
    } else if (!isWarning) {
        ShowWarningEffect();
    }
    ResetShuffleGauge();

    if (!isStageClear && leftTurn <= 0) {
        CancelUseItem();
        StartWaitCheckGameOver();
    }
}

// Ticks once per real second while isGameMode holds. Hints and blinking run on turn stages too;
// only the countdown belongs to time stages. The sequence ends itself when the time runs out, so
// time added after that is not counted down until a new one is started.
engine::Sequence GameMaster::TimeCounter() {
    while (isGameMode) {
        co_await engine::WaitReal(1.0);
        // Both flags may have changed during the wait. Leaving isGameMode ends the clock; a false
        // isPlayable only skips this second, so a pause costs no time.
        if (!isGameMode) break;
        if (!isPlayable) continue;

        if (!isTutorialMission && !isBombPlaying && !isDestroyPlaying) TickHintTimer();
        BlinkOnClock();

        if (limitType != LimitType::Time) continue;
        if (leftTime > 0) {
            --leftTime;
            const bool isExploded = CountDownTimeBombs();
            if (isExploded && isPlayable && !isWaitGameOver && isGameMode) LoseByTimeBomb();
        }
        Hud().DrawTimeCount(leftTime);
        if (leftTime > DataMaster::timeCountDown || isStageClear) {
            if (isWarning) HideWarningEffect();
        } else if (!isWarning) {
            ShowWarningEffect();
        }
        if (!isStageClear && leftTime <= 0) {
            CancelUseItem();
            StartWaitCheckGameOver();
            co_return;
        }
    }
}

// autoFindTime drops by one a tick and comes to rest at -1. f is the value before the drop: at 5
// the PlayFindNotAbleConnect sequence restarts, at 3 the hint search, and from 0 on each tick
// rechecks the shown group.
void GameMaster::TickHintTimer() {
    const int f = autoFindTime;
    if (f < 0) {
        RecheckHint();
        return;
    }
    autoFindTime = f - 1;
    if (f == 5) RestartSequence(kFindNotAbleConnect, PlayFindNotAbleConnect());
    if (f == 3) RestartSequence(kAutoFindMatchBall, PlayAutoFindMatchBall());
    if (f <= 0) RecheckHint();
}

void GameMaster::RecheckHint() {
    // The shown group has changed since it was shown: look for a new one.
    if (static_cast<int>(recommandList.size()) < matchSuccessCount) return;
    if (!IsMatchedBalls(recommandList.front())) RestartSequence(kAutoFindMatchBall, PlayAutoFindMatchBall());
}

void GameMaster::BlinkOnClock() {
    // The random draw comes last, so the generator advances here only when a boss with bombType
    // End is present.
    if (boss.bossBall != nullptr && boss.bossBall->bombType == BombType::End && rand.Next(0, 3) == 1) boss.bossBall->BlinkEye();
    for (Ball* ball : ballList) {
        if (ball == nullptr) continue;
        if (ball->timeCount > 0 || ball->BallKind() == BallType::Bomb) ball->BlinkEye();
    }
}

void GameMaster::ShowWarningEffect() {
    isWarning = true;
    UIManager& ui = Hud();
    ui.ShowWarning(limitType);
    // Equality, not at most: a warning first raised below the threshold shows no character effect.
    if (limitType == LimitType::Turn && leftTurn == DataMaster::turnCountDown) ui.ShowTimeWarnCharEffect();
    if (rankGameType != RankGameType::TurnDrop && rankGameType != RankGameType::TimeDrop) {
        Sound([](AudioManager& audio) { audio.PlayWarningSE(); });
    }
}

void GameMaster::HideWarningEffect() {
    isWarning = false;
    Hud().HideWarning();
    Sound([](AudioManager& audio) { audio.StopWarningSE(); });
}

void GameMaster::StartWaitCheckGameOver() {
    // The wait only settles the field and re-checks: one at a time is enough.
    if (IsSequenceRunning(kWaitCheckGameOver)) return;
    StartSequence(PlayWaitCheckGameOver(), kWaitCheckGameOver);
}

// Lets go of the held chain, lets bursts finish, waits one more second and checks the goals again;
// only if the stage is still not clear does play end. isWaitGameOver is set first so that the
// clock takes no time bomb loss meanwhile.
engine::Sequence GameMaster::PlayWaitCheckGameOver() {
    isWaitGameOver = true;
    if (!checkList.empty()) UnMarkAll();
    ResetFindMatchWaitTime(false);

    while (isBombPlaying || isDestroyPlaying) co_await engine::WaitGame(0.1);
    co_await engine::WaitGame(1.0);

    // The last chance: whatever burst meanwhile may have met the goals.
    CheckCompleteAllGoal();
    isWaitGameOver = false;
    if (isStageClear) co_return;

    HideWarningEffect();
    Hud().DrawLeftTurn(0);
    const int stage = StageNum();
    if (goalTypes.Contains(GoalType::ClearAllStar)) {
        retryCount = -1;
        Analytics().SendAnalyticsEvent(AnalyticsType::stage_Gameover, stage);
    }
    if (stage > kLastOrdinaryStageNumber) {
        FinishRankGame();
    } else {
        StartSequence(GameSetReady(), kGameSetReady);
    }
}

}  // namespace berrova
