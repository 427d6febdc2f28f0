// The end of a stage in both outcomes: the end of play, the continue offer and
// its costs, giving up, the stage-clear sequence that turns the limit left over
// into bombs and points, and the result of a won stage.
#include <algorithm>

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/limit_bombs.h"
#include "play/play_outside.h"
#include "profile/achievements.h"
#include "profile/daily_bonus.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"

namespace berrova {

// ---------------------------------------------------------------------------
// End of play
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::GameSetReady() {
    // Input is shut first, then armed items, marks and overlays are cleared, so neither outcome
    // starts with leftovers of play on screen. isStageClear then picks the branch: the bomb
    // cascade for a win, the failure count and GameOver otherwise.
    isPlayable = false;
    CancelUseItem();
    UnMarkAll();
    UIManager& ui = Hud();
    ui.ClearChainEffect();
    ui.SetActiveBlackFrame(true);
    ui.SetActiveForceButtonEffect(false);
    ui.SetActiveTutorialFrame(false);
    ui.HideGamePauseUI();
    ui.SetActiveTipPopup(false);
    ui.HideItemInfoFrame();
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) {
        profile->HideItemAddPopup(true);
        profile->HideChargePopup();
    }
    ui.SetActiveTimeUpText(false);

    if (isStageClear) {
        // The cascade sets off every bomb left and ends in GameClear.
        StartSequence(ClearAllBombPlay(), kClearAllBombPlay);
        co_return;
    }
    ++failCount;
    ++totalFailCount;
    // Saved at once, so the count survives the app being closed on the continue offer. Without
    // preferences it lives only in memory.
    if (engine::Preferences* prefs = scene_->GetPreferences()) {
        Write(*prefs, keys::FailCount, failCount);
        prefs->Save();
    }
    GameOver();
}

void GameMaster::GameOver() { RestartSequence(kPlayGameOver, PlayGameOver()); }

// The sign of retryCount picks the ending. Below zero the player has given up and gets the fail
// screen; from zero up it counts the continues taken so far, and another one is offered.
engine::Sequence GameMaster::PlayGameOver() {
    isGameMode = false;
    Sound([](AudioManager& audio) { audio.StopBgm(); });
    UIManager& ui = Hud();
    ui.SetActiveAllBlackFrame(false);
    ui.SetActiveBlackFrame(true);
    const int stage = StageNum();

    // OnClickedGiveUpButton sets -1 and starts this sequence again, which is how a refused offer
    // reaches the fail screen.
    if (retryCount < 0) {
        isContinueOffered = false;
        Sound([](AudioManager& audio) { audio.PlayFailBgm(); });
        ui.SetComboEffect(false, 0);
        ui.ClearAllScoreUI();
        ui.ClearAllReleaseEffect();
        ClearAllDestroyEffect();
        ClearAllBombEffect();
        if (objPhysicFrames != nullptr) objPhysicFrames->SetActive(false);
        co_await engine::NextFrame();
        ui.ShowGameOverUI();
        SendItemUseEvents();
        co_return;
    }

    // Only the first loss of an attempt is reported. PlayContinue raises retryCount to 1, so a
    // second loss after a continue sends nothing here.
    if (retryCount == 0) Analytics().SendAnalyticsEvent(AnalyticsType::stage_Gameover, stage);
    Sound([](AudioManager& audio) { audio.PlayContinueBgm(); });
    co_await engine::NextFrame();
    if (isComboMode && comboCountTemp > 0) ui.SetComboEffect(true, comboCountTemp);
    // The offer opens only now, next to its popup. Until this point the continue and give-up
    // handlers return without doing anything.
    isContinueOffered = true;
    ui.ShowGameContinueUI(limitType, RankGameType::End, 0, 0);
}

// Sends one event for each item kind used at least once, not one per use: three hammers and one
// shuffle make two events.
void GameMaster::SendItemUseEvents() {
    const int stage = StageNum();
    // Entry i belongs to itemUseCounts[i], so the two orders must change together or uses are
    // reported under the wrong item.
    static constexpr std::array<AnalyticsType, kUsedItemKinds> kUseEvents{
        AnalyticsType::Stage_item_01Hammer, AnalyticsType::Stage_item_02Rainbow,
        AnalyticsType::Stage_item_03Thunder, AnalyticsType::Stage_item_04Bomb,
        AnalyticsType::Stage_item_05Bomb2,  AnalyticsType::Stage_item_06Shuffle,
    };
    for (size_t i = 0; i < itemUseCounts.size(); ++i) {
        if (itemUseCounts[i] > 0) Analytics().SendAnalyticsEvent(kUseEvents[i], stage);
    }
}

// ---------------------------------------------------------------------------
// Continues and giving up
// ---------------------------------------------------------------------------

int GameMaster::ContinueCost() const {
    return rankGameType != RankGameType::End ? kRankContinueValue : DataMaster::continueValue;
}

// The paid way to continue. The offer, the profile and the gold are checked before anything is
// spent, and PlayContinue then does the actual resuming.
void GameMaster::OnClickedContinueButton() {
    // Only an open offer can be paid for: a second tap must not pay twice.
    if (!isContinueOffered) return;
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile == nullptr) return;
    const int cost = ContinueCost();
    // Too little gold leaves the offer open, so the player can top up and press the button again.
    // Gold equal to the cost is enough.
    if (profile->Gold() < cost) {
        profile->ShowChargePopup();
        return;
    }
    Analytics().SendAnalyticsEvent(AnalyticsType::Stage_Continue_UI_gold, StageNum());
    profile->UseGold(cost);
    // Closed before the sequence starts, so a reward arriving during its waits finds no offer and
    // cannot grant a second continue.
    isContinueOffered = false;
    RestartSequence(kPlayContinue, PlayContinue(false));
}

// The way to continue without paying gold; isDelay puts half a second in front of the resume.
void GameMaster::Continue(bool isDelay) {
    // A reward that arrives after the offer was closed (given up, left the
    // stage) must not bring a finished attempt back.
    if (!isContinueOffered) return;
    isContinueOffered = false;
    RestartSequence(kPlayContinue, PlayContinue(isDelay));
}

// Resumes the attempt in stages: the limit is refilled first, input opens one second later, and
// the clock starts one second after that. With isDelay all of this shifts by 0.5 seconds.
engine::Sequence GameMaster::PlayContinue(bool isDelay) {
    if (isDelay) co_await engine::WaitGame(0.5);

    // Besides counting continues, a value above zero costs a star in StarNumOfClear.
    ++retryCount;
    UIManager& ui = Hud();
    ui.HideGameContinueUI();
    ui.SetActiveAllBlackFrame(false);
    Sound([](AudioManager& audio) { audio.StopBgm(); });
    // The limit is set, not added to, so whatever was left before is replaced by the fixed
    // continue amount. A timed stage shows its start banner here, a turn stage only when play
    // opens.
    if (limitType == LimitType::Turn) {
        leftTurn = kContinueTurns;
        ui.DrawLeftTurn(leftTurn);
    } else {
        leftTime = kContinueSeconds;
        ui.DrawTimeCount(leftTime);
        ui.ShowStartUI(1);
    }

    co_await engine::WaitGame(0.2);
    // Reached by gold continues as well as rewarded ones, since both run this sequence.
    Ads().OnFinishedRewardAd();
    co_await engine::WaitGame(0.8);

    PlayGameMusic();
    if (limitType == LimitType::Turn) ui.ShowStartUI(0);
    // These flags undo what GameSetReady and PlayGameOver switched off. The counters restarted
    // below come after them, so they begin with the game already marked as running.
    isPlayable = true;
    isStageClear = false;
    isGameMode = true;
    ui.SetActiveForceButtonEffect(false);
    RestartSequence(kScoreCounter, ScoreCounter());
    ResetFindMatchWaitTime(false);
    // Starting one below the kept count lets the next step land on it: a kept combo of 12 resumes
    // from 11 with a full combo timer.
    if (isComboMode && comboCountTemp > 0) {
        // The combo sequence brings the count back up to the best combo.
        comboCount = comboCountTemp - 1;
        comboTimeCounter = comboTimeMax;
        RestartComboCounter();
    }
    CheckCompleteAllGoal();
    co_await engine::WaitGame(1.0);

    // Started last, so the first second of resumed play does not run against the refilled time.
    RestartSequence(kTimeCounter, TimeCounter());
    if (boss.bossBall != nullptr) ui.SetBosssGoalUI(boss.leftBoss, boss.bossHp);
    SendRankGameEvent(RankMoment::Continue);
}

void GameMaster::OnClickedGiveUpButton() {
    if (!isContinueOffered) return;
    // Ranking games have their own way out, so neither the give-up event nor the fail screen below
    // applies to them.
    if (rankGameType != RankGameType::End) {
        GiveUpRankGame();
        return;
    }
    isContinueOffered = false;
    Hud().HideGameContinueUI();
    Analytics().SendAnalyticsEvent(AnalyticsType::Stage_Continue_UI_GiveUp, StageNum());
    // Any negative value would do; it makes PlayGameOver skip the offer and show the fail screen.
    retryCount = -1;
    RestartSequence(kPlayGameOver, PlayGameOver());
}

void GameMaster::OnClickedRetryButton() {
    Analytics().SendAnalyticsEvent(AnalyticsType::Stage_Fail_UI_ReGame, StageNum());
    if (rankGameType != RankGameType::End || StageNum() >= 4) Ads().ShowInterstitialRankAD();
    // Cleared so that a reward still on its way cannot call Continue on the new attempt.
    isContinueOffered = false;
    Retry();
}

// ---------------------------------------------------------------------------
// The stage-clear sequence
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::PlayStageClear() {
    // Runs once per finished mission step. With steps remaining it hands over to NextMission;
    // after the last one it pays out the leftover limit, places bombs and goes on to GameSetReady,
    // whose win branch sets them off and leads to GameClear.
    isPlayable = false;
    isStageClear = true;
    CancelUseItem();
    UIManager& ui = Hud();
    HideWarningEffect();
    ui.ClearChainEffect();
    ui.SetActiveForceButtonEffect(false);
    ui.SetComboEffect(false, 0);
    ui.SetActiveTutorialFrame(false);
    ui.SetActiveBlackFrame(true);
    ui.SetActiveAllMissionClearMark(true);
    // Blasts and breaks already under way are polled every 0.2 seconds until both have ended, so
    // the next step or the payout does not start in the middle of one.
    co_await engine::WaitGame(0.2);
    while (isBombPlaying || isDestroyPlaying) co_await engine::WaitGame(0.2);

    // The return matters: without it an unfinished stage would also get the leftover payout and
    // the end of play.
    if (missionStep < missionStepMax) {
        Sound([](AudioManager& audio) { audio.PlayClearSE(); });
        ui.SetActiveLevelUpText(true);
        ui.SetLevelUpTextAnim();
        co_await engine::WaitGame(1.0);
        ui.SetActiveLevelUpText(false);
        NextMission();
        co_return;
    }

    const int stage = StageNum();
    if (rankGameType == RankGameType::End) Analytics().SendAnalyticsEvent(AnalyticsType::stage_Clear_Event, stage);
    Sound([](AudioManager& audio) { audio.PlayClearSE(); });
    co_await engine::WaitGame(0.25);

    ui.ShowClearCharEffect();
    ui.SetMissionStepUI(missionStep + 1, missionStepMax);
    // Bombs and points both come from this one count, taken while input is already closed.
    const int units = limit_bombs::LeftoverUnits(limitType, leftTurn, leftTime);
    const limit_bombs::LeftoverBombs bombs = limit_bombs::BombsForUnits(units);
    co_await engine::WaitGame(1.25);

    if (goalTypes.Contains(GoalType::ClearAllStar)) AddScore(kAllClearBonusScore);
    // Points are added before the bombs are considered, so a stage that places none still gets
    // them in full.
    AddScore(units * limit_bombs::kPointsPerUnit);
    ui.ShowLimitDiscount();

    // ballList keeps null slots for missing balls, so its size says nothing about how full the
    // field is.
    const bool isFieldEmpty =
        std::none_of(ballList.begin(), ballList.end(), [](const Ball* b) { return b != nullptr; });
    if (bombs.Total() == 0 || isFieldEmpty || stage == 42 || stage == 45) {
        co_await engine::WaitGame(0.5);
    } else {
        if (!isEnableRebornBall) {
            // A clear-all-colours field has emptied out: fill it for the bombs.
            isEnableRebornBall = true;
            const auto onField = std::count_if(ballList.begin(), ballList.end(),
                                               [](const Ball* b) { return b != nullptr; });
            // Only the gap is filled: with a totalBallCount of 49 and 9 balls left, 40 are
            // created.
            CreateNormalBalls(totalBallCount - static_cast<int>(onField));
        }
        ui.SetActiveFeverTimeText(false);
        ui.SetActiveBlackFrame(false);
        const std::array<std::pair<BombType, int>, 3> leftoverBombs{{
            {BombType::BombL, bombs.bombL}, {BombType::BombM, bombs.bombM}, {BombType::BombS, bombs.bombS}}};
        // Bombs go in from large to small, 0.2 seconds apart. The target is picked anew for each
        // one, so a ball turned into a bomb just before is passed over while others are free.
        for (const auto& [size, count] : leftoverBombs) {
            for (int n = 0; n < count; ++n) {
                CreateBomb(PickStageClearBombTarget(), size);
                co_await engine::WaitGame(0.2);
            }
        }
        ui.SetActiveBlackFrame(true);
    }
    // isStageClear is still true here, which sends GameSetReady into the bomb cascade instead of
    // the failure branch.
    StartSequence(GameSetReady(), kGameSetReady);
}

// Draws a random slot and, if it is null or already a bomb, scans upward for a free one: first
// from a second random start, then from 14, then from 0. When no slot is free the first draw
// stands, so the result can be null or a bomb ball. An empty list gives null.
Ball* GameMaster::PickStageClearBombTarget() {
    const int n = static_cast<int>(ballList.size());
    if (n == 0) return nullptr;
    const auto isTaken = [this](int i) {
        const Ball* ball = ballList[static_cast<size_t>(i)];
        return ball == nullptr || ball->BallKind() == BallType::Bomb;
    };
    // Scans to the end without wrapping round, and returns the index it was given when nothing is
    // free. That is why a last pass from 0 is needed to cover the slots below the earlier starts.
    const auto scanFrom = [&](int start, int current) {
        for (int i = std::max(start, 0); i < n; ++i) {
            if (!isTaken(i)) return i;
        }
        return current;
    };
    // Prefer balls above the bottom row; a field of 7 or fewer draws from all.
    int index = n > 7 ? rand.Next(7, n) : rand.Next(0, n);
    index = std::clamp(index, 0, n - 1);
    if (isTaken(index)) index = scanFrom(rand.Next(0, n), index);
    if (isTaken(index)) index = scanFrom(14, index);
    if (isTaken(index)) index = scanFrom(0, index);
    return ballList[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------
// Result of a won stage
// ---------------------------------------------------------------------------

int GameMaster::StarNumOfClear() const {
    // Turns left count double, seconds count once. With 5 turns left, stage 401 and a score of
    // 3500 the value is 10 + 1 + 1 = 12, which GetStarNum turns into stars.
    int value = 0;
    if (limitType == LimitType::Turn) value = leftTurn * 2;
    if (limitType == LimitType::Time) value = leftTime;
    if (StageNum() > 400) value += 1;
    if (Score() >= 3500) value += 1;
    int stars = PlayerInfoManager::GetStarNum(value);
    if (goalTypes.Contains(GoalType::ClearAllStar)) stars = DataMaster::maxStarCount;
    // Applied after the full-star goal, so a continue costs a star there too. Two continues cost
    // no more than one, and the clamp leaves at least one star for any clear.
    if (retryCount > 0) stars -= 1;
    return std::clamp(stars, 1, DataMaster::maxStarCount);
}

void GameMaster::GameClear() {
    isGameMode = false;
    UIManager& ui = Hud();
    ui.ClearAllScoreUI();
    ui.ClearAllReleaseEffect();
    ClearAllDestroyEffect();
    ClearAllBombEffect();
    ui.SetActiveAllBlackFrame(true);

    // Ranking games stop here: no stars, coins, stage achievements or stage save follow.
    if (rankGameType != RankGameType::End) {
        PlayRankGameResultEffect();
        SendItemUseEvents();
        return;
    }

    const int stage = StageNum();
    engine::Preferences* prefs = scene_->GetPreferences();
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (const int milestone = achievements::OfStageClear(stage); milestone != 0) Services().OnUnlockAchievement(milestone);
    // The running total is only written here; the Save further down stores it.
    if (prefs != nullptr) {
        const int total = Read(*prefs, keys::TotalRescueStar) + rescueStarCount;
        Write(*prefs, keys::TotalRescueStar, total);
        // Only the highest tier reached is reported at each clear.
        if (const int tier = achievements::OfBurstTotal(total); tier != 0) Services().OnUnlockAchievement(tier);
    }
    Services().AddScoreToLeaderBoardStage(stage);

    const int preStarNum = profile != nullptr ? profile->StageStars(stage) : 0;
    const int starNum = StarNumOfClear();
    if (isNewStageClear) {
        static constexpr int kShownCoins[DataMaster::maxStarCount] = {2, 5, 8};
        // Pays only for stars not held before: going from 0 to 2 stars adds 2 + 5 = 7 coins, from
        // 1 to 3 adds 5 + 8 = 13. The lower bound of 0 keeps the table index valid.
        for (int i = std::max(preStarNum, 0); i < starNum; ++i) getCoin += kShownCoins[i];
    }
    ui.ShowStageClearUI(Score(), scoreMax, getCoin, starNum, preStarNum);

    DailyBonus* bonus = scene_->Find<DailyBonus>();
    if (bonus != nullptr && bonus->GiveFirstBonus(stage, isNewStageClear)) ui.ShowDailyFirstPopup();

    if (profile != nullptr) profile->ShowHeartUI();
    if (objMissionClearEffect != nullptr) objMissionClearEffect->SetActive(true);
    Sound([](AudioManager& audio) { audio.PlayWinBgm(); });
    if (prefs != nullptr) prefs->Save();
    SaveGameData();
    if (profile != nullptr && starNum > preStarNum) profile->ChangeStarRewardTextGame(preStarNum - starNum);
    SendItemUseEvents();
}

void GameMaster::OnClickedNextStageButton() {
    // On the last open stage there is nothing to move on to, so the button leads back to the map.
    if (StageNum() >= DataMaster::stageOpenCount) {
        Lobby().OnClickStageEndButton();
        return;
    }
    Hud().HideStageClearUI();
    // The flag keeps a repeated tap from running SetNextStageInit twice.
    if (!isOpenNextStage) {
        isOpenNextStage = true;
        if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->SetNextStageInit();
    }
    Hud().SetActiveMissionStepArrow(false);
    // An interstitial shown now stands in front for a moment longer.
    double wait = 0.5;
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile != nullptr && !profile->IsRemovedAds() && StageNum() >= 4) {
        Ads().ShowInterstitialAd();
        if (Ads().GetAdCount() == 0) wait = 1.0;
    }
    RestartSequence(kPlayNextStage, PlayNextStage(wait));
}

engine::Sequence GameMaster::PlayNextStage(double wait) {
    co_await engine::WaitGame(wait);
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->ShowHeartUI();
    Lobby().ShowReviewPopup();
}

void GameMaster::OnClickedCloseClearUIButton() {
    Analytics().SendAnalyticsEvent(AnalyticsType::Stage_Clear_UI_Close, StageNum());
}

void GameMaster::OnClickedCloseFailUIButton() {
    Analytics().SendAnalyticsEvent(AnalyticsType::Stage_Fail_UI_Close, StageNum());
}

}  // namespace berrova
