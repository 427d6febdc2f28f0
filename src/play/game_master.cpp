/*
 * Runs the life of a stage attempt: opening it, setting it up, starting play, pausing, paying out
 * a win and emptying the field. StartGame and Retry go through OpenAttempt, which stops what still
 * runs, and BeginAttempt, which launches StartProcess unless a lesson replaces it. StartProcess
 * calls Init, then brings in walls and balls over timed waits before it opens play and starts the
 * counters. missionStep 0 marks a fresh stage, while later steps keep the field and the running
 * totals. Clearing hands balls and effects back to their pools.
 */
#include "play/game_master.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/ball_destroy_effect.h"
#include "play/play_outside.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "stage_data/db_manager.h"

namespace berrova {

GameMaster::GameMaster(engine::Scene& scene) : engine::SequenceOwner(scene.GetSequencer()), scene_(&scene) {}

GameMaster::~GameMaster() {
    // Sequences capture this; none may outlive the fields they read.
    StopAllSequences();
}

// Looked up in the current scene on each call rather than kept in a static, so callers test the
// result for null.
GameMaster* GameMaster::getInstance() { return engine::FindInCurrentScene<GameMaster>(); }

int GameMaster::StageNum() const {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    return profile != nullptr ? profile->StageNum() : 0;
}

int GameMaster::Score() const {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    return profile != nullptr ? profile->Score() : 0;
}

// ---------------------------------------------------------------------------
// Starting, retrying and leaving a stage
// ---------------------------------------------------------------------------

void GameMaster::StartGame() {
    OpenAttempt();
    UIManager& ui = Hud();
    const int stage = StageNum();
    engine::Preferences* prefs = scene_->GetPreferences();
    // A star record of 0 means the stage has not been won yet, and the stored fail count is read
    // in that case alone. Without preferences the record counts as 0 too, but failCount is then 0
    // as well.
    const int starRecord = prefs != nullptr ? Read(*prefs, StageStarKey(stage)) : 0;
    isNewStageClear = starRecord == 0;
    failCount = (starRecord != 0 || prefs == nullptr) ? 0 : Read(*prefs, keys::FailCount);

    Sound([](AudioManager& audio) { audio.StopBgm(); });
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) {
        profile->SetIsBackKeyBlock(false);
        profile->SetIsGaming(true);
    }
    rankGameType = DataMaster::RankTypeOfStage(stage);
    ui.MoveDefaultDepthForceButton();
    ui.SetMissionNum(stage);
    BeginAttempt();
}

void GameMaster::StartNextStage() { StartGame(); }

void GameMaster::Retry() {
    // Unlike a start, a retry keeps the fail count, the first-clear flag and the ranked mode.
    OpenAttempt();
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->InitStageInfo(StageNum());
    BeginAttempt();
}

void GameMaster::OpenAttempt() {
    StopAllSequences();
    UIManager& ui = Hud();
    // The HUD's sequences are not this object's own, so StopAllSequences does not reach them and
    // they are stopped separately.
    GetSequencer().StopAll(&ui);
    ResetMissionStepUI();
    ui.Init();
    isTutorialMission = false;
}

void GameMaster::BeginAttempt() {
    // Debug mode cuts the test short: StartTutorialOfStage is not even called, and the normal
    // start runs.
    const bool lessonReplacesStart = !Lobby().debugMode() && StartTutorialOfStage();
    if (!lessonReplacesStart) StartSequence(StartProcess(), kStartProcess);
}

void GameMaster::EndStage() {
    // Sequences stop before the field is emptied, so none of them resumes on balls or effects that
    // have gone back to their pools.
    StopAllSequences();
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) {
        profile->SetIsGaming(false);
        profile->SetIsBackKeyBlock(true);
    }
    UIManager& ui = Hud();
    ui.ClearAllScoreUI();
    ui.ClearAllReleaseEffect();
    ClearField();
    ClearAllDestroyEffect();
    ClearAllBombEffect();
    ui.DestroyManager();
    Sound([](AudioManager& audio) { audio.StopBgm(); });
    // Back to idle: nothing is left to touch and no clock may count.
    isGameMode = false;
    isPlayable = false;
    isTouched = false;
}

// ---------------------------------------------------------------------------
// Stage initialisation
// ---------------------------------------------------------------------------

void GameMaster::Init() {
    UIManager& ui = Hud();
    // A later mission step plays on with the field, clock and turns of the step before, so these
    // are reset here at step 0 alone.
    if (missionStep == 0) {
        ClearField();
        ResetTimer();
        ResetTurn();
        ResetUFOAndJailUI();
    }

    ClearAllDestroyEffect();
    ClearAllBombEffect();
    HideWarningEffect();
    // On a later step ClearField has not run, so the working lists may still name balls from the
    // step before; they are emptied here whatever the step.
    bombList.clear();
    checkList.clear();
    deadList.clear();
    rocks.rockCheckList.clear();
    drops.seedCheckList.clear();
    recommandList.clear();
    recommandListTemp.clear();
    timeBombs.timeBombEntry.clear();
    ufos.ufoEntry.clear();

    InitVariable();
    ui.DrawScore(Score());
    ui.DrawLeftTurn(leftTurn);
    ResetShuffleGauge();

    for (engine::Animator* ani : {aniHitBoss, aniBombDestroy, aniHitBossBomb}) {
        if (ani != nullptr) ani->Stop();
    }
    if (objPhysicFrames != nullptr) objPhysicFrames->SetActive(true);
    if (objMissionClearEffect != nullptr) objMissionClearEffect->SetActive(false);
    if (objTutoboxButton != nullptr) objTutoboxButton->SetActive(false);
    if (objTutoFrameButton != nullptr) objTutoFrameButton->SetActive(false);
    if (objAllClearBlock != nullptr) objAllClearBlock->SetActive(false);
    // Undimmed at once: the end pose of the undimming clip.
    if (aniSelectBlack != nullptr) aniSelectBlack->Play("SelectBlack_Re", 1.0f);

    ResetTargetCount();
    ResetBombTargetCount();
    ResetBossCount();
    ResetUFOCount();
    ResetOverCount();
    ResetRockTargetCount();
    ResetBatTargetCount();
    ResetGhostTargetCount();
    ResetJellyTargetCount();
    ResetFrogTargetCount();
    ResetIceTargetCount();
    ResetWebTargetCount();
    ResetJailTargetCount();
    ResetReaperTargetCount();
    ResetTimeBombTargetCount();
    ResetDropTargetCount();
    RefreshMaxScoreUI();
    RefreshTargetScoreUI();
    ResetTargetCombo();
    ResetItemCountText();
    ResetRankScoreCountUI();
}

void GameMaster::InitVariable() {
    isTouched = false;
    isPlayable = false;
    isStageClear = false;
    isBombPlaying = false;
    isDestroyPlaying = false;
    isWarning = false;
    boss.isTargetBoss = false;
    ufos.isTargetUFO = false;
    frogs.isHitFrog = false;
    ice.isHitIce = false;
    isGameMode = false;
    isWaitGameOver = false;
    isWaitTurnDelay = false;
    isUseItemMode = false;
    isItemPressSpent = false;
    isOpenNextStage = false;
    isContinueOffered = false;
    isSelectBlack = false;
    isEnableRebornBall = true;
    touchBall = nullptr;
    lastCheckBall = nullptr;
    boss.bossBall = nullptr;

    selectBomb = BombType::End;
    lastBallType = BallType::Yellow;
    itemType = ItemType::End;
    mapType = MapType::End;

    const int stage = StageNum();
    ballCreateCount = 1;
    ballTypePerSum = 0;
    rescueStarCount = 0;
    findMatchDelay = 20;
    frogs.frogCounter1 = 0;
    frogs.frogCounter2 = 0;
    boss.bossCounter = 0;
    totalBallCount = 0;
    seCount = 0;
    getCoin = 0;
    comboCount = 0;
    comboCountTemp = 0;
    comboTimeCounter = 0;
    ranked.rushLevel = 1;
    ranked.rushScore = 250;
    ResetLessonSwitches();

    SetMapType();
    SetGameLimitType();
    SetGameGoalTypeMode();
    ResetGoalFlags();

    // Combo windows belong to time-limited stages. Bomb, for one, widens the window in this mode
    // alone.
    isComboMode = limitType == LimitType::Time;
    // With this goal a ball that bursts goes through DestroyBall instead of RebornBall, so the
    // field can run empty. The goal types must be set by now, which is why this follows
    // SetGameGoalTypeMode.
    if (goalTypes.Contains(GoalType::ClearAllStar)) isEnableRebornBall = false;

    // Repeated failures widen the combo window. Stage 500 after four fails gets 60 + 20 = 80, and
    // stage 1200 after six gets 40 + 30 = 70. Fewer than three fails add nothing.
    comboTimeMax = stage <= 1000 ? 60 : 40;
    if (failCount == 3) {
        comboTimeMax += 10;
    } else if (failCount == 4) {
        comboTimeMax += 20;
    } else if (failCount >= 5) {
        comboTimeMax += 30;
    }

    matchCheckCount = 0;
    // The first ten stages use 6 whatever their goal. Elsewhere the clear-all goal gives 5 and
    // other goals 7; stage 0, which StageNum returns without a profile, falls in this second
    // group.
    if (stage >= 1 && stage <= 10) {
        autoFindTimeMax = 6;
    } else {
        autoFindTimeMax = goalTypes.Contains(GoalType::ClearAllStar) ? 5 : 7;
    }
    autoFindTime = autoFindTimeMax;
    matchSuccessCount = DataMaster::matchSuccessCount;

    // These totals run across all mission steps of one attempt, so a later step must not zero
    // them. The counters above start again at each step.
    if (missionStep == 0) {
        retryCount = 0;
        drops.dropBallCount = 0;
        ranked.result = {};
        itemUseCounts = {};
        maxLinkCount = 0;
    }
}

// ---------------------------------------------------------------------------
// The start sequence
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::StartProcess() {
    UIManager& ui = Hud();
    const int stage = StageNum();

    ui.SetActiveAllMissionClearMark(false);
    // Init comes first because the steps below read what it sets, such as the limit type and the
    // goals, and because at step 0 it empties the old field before new walls and balls arrive.
    Init();
    ui.SetPosCountSlots();
    if (isTutoAllClear) ui.SetTutoAllClear();

    const DBManager* db = DBManager::getInstance();
    const StageInfo info = db != nullptr ? db->GetStageInfo(stage, missionStep) : StageInfo{};
    CreateWall(info.ufoWall);
    SetBallTypePercent();

    for (int i = 0; i < 5; ++i) ui.SetItemButton(i, true);
    ui.SetActiveForceButton(true);
    ui.SetMissionStepUI(missionStep, missionStepMax);
    ui.ShowRankTopMark(rankGameType != RankGameType::End);
    ui.SetJumpButtonUI(false);
    ui.SetActiveBlackFrame(true);

    if (missionStep == 0) co_await engine::WaitGame(0.5);

    SetConvertibleSectors();
    // CreateBalls runs as a sequence of its own beside this one. The steps below are paced by
    // their own waits, not by its end.
    StartSequence(CreateBalls(), "CreateBalls");

    // The waits add up to the delay before play opens. An ordinary stage takes 0.5 + 0.5 + 1.5 +
    // 1.0 + 0.5 = 4 seconds and a ranked one 0.5 + 0.5 + 0.5 + 0.5 = 2. A later step takes 1.5, or
    // 2.5 when balls are added.
    if (missionStep == 0) {
        PlayGameMusic();
        ResetGameLimiter();
        co_await engine::WaitGame(0.5);
        if (rankGameType != RankGameType::End) {
            SendRankGameEvent(RankMoment::Start);
            co_await engine::WaitGame(0.5);
        } else {
            Analytics().SendAnalyticsEvent(AnalyticsType::stage_Start, stage);
            ui.ShowMissionPlayInfo(missionStep, false);
            co_await engine::WaitGame(1.5);
        }
    } else {
        co_await engine::WaitGame(1.0);
        // Compares this step's ball count with that of the step before. Going from 60 to 70 balls
        // waits a further second, while 60 to 60 does not. missionStep is not 0 in this branch, so
        // the step before exists.
        const int previousBalls = db != nullptr ? db->GetBallCount(stage, missionStep - 1) : 0;
        if (info.ballCount > previousBalls) co_await engine::WaitGame(1.0);
    }

    if (!isClearBossGoal) CreateBossBall();
    CreateStartDropBalls(info.dropStart);

    if (missionStep == 0 && rankGameType == RankGameType::End) co_await engine::WaitGame(1.0);

    if (!isTutorialMission) ui.SetActiveBlackFrame(false);
    Sound([](AudioManager& audio) { audio.PlayTumboBarSE(); });
    co_await engine::WaitGame(0.5);

    if (!isTutoAllClear && !isTutorialMission) ui.ShowStartUI(limitType == LimitType::Time ? 1.0f : 0.0f);

    // In a lesson isPlayable stays false here while isGameMode turns true, so OnFixedStep reads no
    // touches until something else sets isPlayable.
    isPlayable = !isTutorialMission;
    isGameMode = true;
    RestartSequence(kScoreCounter, ScoreCounter());
    ResetFindMatchWaitTime(false);
    autoFindTime = autoFindTimeMax;

    if (goalTypes.Contains(GoalType::ClearAllStar)) {
        if (objAllClearBlockTop != nullptr) objAllClearBlockTop->SetActive(false);
        if (objAllClearBlock != nullptr) objAllClearBlock->SetActive(true);
        Sound([](AudioManager& audio) { audio.PlayColorLightSE(); });
        co_await engine::WaitGame(0.5);
        if (objAllClearBlockTop != nullptr) objAllClearBlockTop->SetActive(true);
    }
    co_await engine::WaitGame(1.0);

    // The clock starts after touches are already accepted: 1 second later, or 1.5 with the
    // clear-all goal because of its extra wait.
    RestartSequence(kTimeCounter, TimeCounter());
}

// ---------------------------------------------------------------------------
// Per-step work, pause and resume
// ---------------------------------------------------------------------------

void GameMaster::OnFixedStep() {
    if (isPlayable && !isWaitGameOver && !isWaitTurnDelay && !isStageClear) CheckTouchInput();
}

void GameMaster::Pause() {
    // isPlayable doubles as the paused state, so a second call does nothing, and neither does one
    // made before play has opened.
    if (!isPlayable) return;
    isPlayable = false;
    UIManager& ui = Hud();
    if (isTutorialMission) ui.SetActiveTutorialFrame(false);
    Lobby().SetOptionMusicButtonSprite();
    Lobby().SetOptionSEButtonSprite();
    ui.ShowGamePauseUI();
}

void GameMaster::Resume() {
    isPlayable = true;
    UIManager& ui = Hud();
    if (isTutorialMission) ui.SetActiveTutorialFrame(true);
    ui.HideGamePauseUI();
}

void GameMaster::OnClickedPauseButton() {
    if (isGameMode && !isStageClear) Pause();
}

void GameMaster::OnClickedResumeButton() {
    if (isGameMode) Resume();
}

void GameMaster::OnApplicationPause(bool isPaused) {
    // Acts on the way out of the app alone. Coming back does not resume play; that takes the
    // resume button.
    if (!isPaused || !isPlayable || !isGameMode) return;
    if (objTouchBlockInvisibleFrame != nullptr) objTouchBlockInvisibleFrame->SetActive(false);
    if (objTouchBlockBlackFrame != nullptr) objTouchBlockBlackFrame->SetActive(false);
    if (!isStageClear) Pause();
}

void GameMaster::OnClickedShowTip() {
    UIManager& ui = Hud();
    if (IsTipOpenable(ui) && !isStageClear) ui.SetActiveTipPopup(true);
}

void GameMaster::OnClickedChangeTip() {
    UIManager& ui = Hud();
    if (IsTipOpenable(ui)) ui.ChangeTipFrame();
}

void GameMaster::OnClickedCloseTip() {
    UIManager& ui = Hud();
    if (IsTipOpenable(ui)) ui.SetActiveTipPopup(false);
}

// Tips can also be opened from the game-over and continue popups, whether or not isGameMode is set
// at that moment.
bool GameMaster::IsTipOpenable(const UIManager& ui) const {
    return isGameMode || ui.IsActivedGameOverPopup() || ui.IsActivedContinuePopup() || ui.IsActivedRankContinuePopup();
}

void GameMaster::PlayGameMusic() {
    if (goalTypes.Contains(GoalType::Combo)) return;
    Sound([](AudioManager& audio) { audio.PlayMainGameBgm(); });
}

// ---------------------------------------------------------------------------
// Stars and coins of a won stage
// ---------------------------------------------------------------------------

void GameMaster::SaveGameData() {
    const int stage = StageNum();
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    // Read before RecordStageResult below, which may raise the record. Read afterwards, a better
    // result would look as if it had already been paid.
    const int old = profile != nullptr ? profile->StageStars(stage) : 0;

    const int stars = StarNumOfClear();

    static constexpr int kStarCoins[DataMaster::maxStarCount] = {3, 5, 7};
    // Pays for the newly won stars alone. Going from one star to three pays 5 + 7 = 12, a first
    // win with three pays 15, and an equal or lower result pays nothing. A negative record is
    // treated as 0 to keep the index valid, and stars must not exceed maxStarCount, the size of
    // the table.
    for (int i = std::max(old, 0); i < stars; ++i) GetCoin(kStarCoins[i]);

    // The profile raises the record (store, progress record, gift-box gauge) only
    // when it is better, and resets "FailCount" either way.
    if (profile != nullptr) profile->RecordStageResult(stage, stars);
    failCount = 0;
    if (engine::Preferences* prefs = scene_->GetPreferences()) {
        Write(*prefs, keys::FailCount, 0);
        prefs->Save();
    }
}

void GameMaster::GetCoin(int count) {
    // getCoin sums what was earned since the last InitVariable and grows even when there is no
    // profile to receive the gold.
    getCoin += count;
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->AddGold(count);
}

// ---------------------------------------------------------------------------
// Emptying the field and returning effects
// ---------------------------------------------------------------------------

void GameMaster::ClearAllBall() {
    // Reapers stand outside ballList.
    ClearAllJail();
    for (Ball* ball : ballList) {
        if (ball == nullptr) continue;
        // Stopped before the ball is pooled, so that an old animation does not go on driving it
        // after it is popped for another use.
        ball->StopAllSequences();
        ball->UnMarkBall();
        // A ball that already waits in the pool is skipped, since pushing it again could hand the
        // same ball out twice.
        if (ballPool != nullptr && ballPool->Contains(ball) && !ballPool->IsWaiting(ball)) {
            ballPool->Push(ball);
        }
    }
    ballList.clear();
    // The registers point at the same balls as ballList. Left filled, they would name pooled balls
    // that may come back as another kind.
    for (BallList* list : BallRegisters()) list->clear();
    deadList.clear();
    bombList.clear();
    touchBall = nullptr;
    lastCheckBall = nullptr;
    boss.bossBall = nullptr;
}

// The single place that names the registers, shared by ClearAllBall and ForgetBall. A new register
// belongs here, with the array size raised to match. ballList, deadList and bombList are not
// included: ClearAllBall empties them itself, and ForgetBall leaves them alone.
std::array<GameMaster::BallList*, 13> GameMaster::BallRegisters() {
    return {&rocks.rockList, &drops.seedBallList, &timeBombs.tBombList, &ice.iceList, &reapers.reaperList, &jelly.jellyList, &frogs.frogList,
            &webs.webList, &checkList, &recommandList, &recommandListTemp, &rocks.rockCheckList, &drops.seedCheckList};
}

void GameMaster::ClearField() {
    ClearAllWall();
    // Drop balls are no balls of ballList: they go back to the pool before the registers empty.
    ClearAllSeedBall();
    ClearAllBall();
    for (engine::SceneObject* seed : seedList) {
        if (seed != nullptr) seed->SetActive(false);
    }
    seedList.clear();
    ClearAllJail();
    ClearBossBall();
}

// Hands back effects that are still on show and empties the list. One that its pool does not own,
// or that already waits there, is merely hidden. PlayBombEffect takes its effect off the list
// first, so an effect is returned by one of the two and not by both.
void GameMaster::ReturnEffects(EffectStack& stack, EffectPool* pool) {
    for (engine::SceneObject* effect : stack) {
        if (effect == nullptr) continue;
        if (pool != nullptr && pool->Contains(effect) && !pool->IsWaiting(effect)) {
            pool->Push(effect);
        } else {
            effect->SetActive(false);
        }
    }
    stack.clear();
}

void GameMaster::ClearAllDestroyEffect() {
    for (BallDestroyEffect* spark : destroyEffectList) {
        if (spark == nullptr) continue;
        // Sparks run sequences of their own, which must end before the spark is pooled. That is
        // why they have their own loop instead of going through ReturnEffects.
        spark->StopAllSequences();
        if (sparkPool != nullptr && sparkPool->Contains(spark) && !sparkPool->IsWaiting(spark)) {
            sparkPool->Push(spark);
        } else {
            spark->SetActive(false);
        }
    }
    destroyEffectList.clear();
    ReturnEffects(touchEffectList, touchPool);
}

void GameMaster::ClearAllBombEffect() {
    ReturnEffects(bombSEffectList, bombSPool);
    ReturnEffects(bombMEffectList, bombMPool);
    ReturnEffects(bombLEffectList, bombLPool);
    ReturnEffects(bombXLEffectList, bombXLPool);
    ReturnEffects(rockHitEffectList, rockHitEffectPool);
    ReturnEffects(seedHitEffectList, seedHitEffectPool);
}

void GameMaster::PlaySelectBlack(bool isDim) {
    if (aniSelectBlack == nullptr) return;
    const char* target = isDim ? "SelectBlack" : "SelectBlack_Re";
    const char* opposite = isDim ? "SelectBlack_Re" : "SelectBlack";
    float start = 0.0f;
    const float t = aniSelectBlack->normalizedTime();
    // When the opposite clip is still running, the new one starts at the mirrored point, so the
    // shade turns round without a jump. Undimming stopped at 0.3 starts the dimming at 0.7. If the
    // opposite clip is finished or not playing, the new one starts at 0.
    if (aniSelectBlack->IsPlaying(opposite) && t < 1.0f) start = 1.0f - t;
    aniSelectBlack->Play(target, start);
}

void GameMaster::ForgetBall(Ball* ball) {
    // Removes every occurrence of the ball from each register; a register that does not hold it is
    // left as it was. The ball itself is neither pooled nor changed.
    for (BallList* list : BallRegisters()) std::erase(*list, ball);
}

}  // namespace berrova
