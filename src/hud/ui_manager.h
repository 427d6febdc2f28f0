#pragma once
// The presentation controller of a stage: HUD, goal panel, popups and effects.
// Callers push finished values into it; it reads back no game rule.
// The operations play calls are all here; most draw nothing yet (filled in when
// the HUD lands). What they keep is the little state the HUD itself owns: the
// score it shows and which popups are open.
#include <array>

#include "definitions/data_master.h"
#include "engine/vec2.h"
#include "stage_data/goal_set.h"

namespace berrova {

class Ball;

class UIManager {
public:
    using BallType = DataMaster::BallType;
    using BombType = DataMaster::BombType;
    using ItemType = DataMaster::ItemType;
    using KillEffectType = DataMaster::KillEffectType;
    using LimitType = DataMaster::LimitType;
    using RankGameType = DataMaster::RankGameType;

    UIManager() = default;
    ~UIManager() = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // The live instance of the current scene, or null.
    static UIManager* getInstance();

    // Stage set-up.
    void Init();
    void DestroyManager();
    void MoveDefaultDepthForceButton() {}
    void SetMissionNum(int /*stage*/) {}
    void SetActiveAllMissionClearMark(bool /*isOn*/) {}
    void SetPosCountSlots() {}
    void SetTutoAllClear() {}
    void SetItemButton(int /*index*/, bool /*isOn*/) {}
    void SetItemCountText(int /*index*/, int /*count*/) {}
    void SetItemButtonEffect(ItemType /*type*/, bool /*isOn*/) {}
    void SetActiveForceButton(bool /*isOn*/) {}
    // The jump button's glow: on when nothing on the field can be linked.
    void SetActiveForceButtonEffect(bool isOn) { isForceButtonEffect = isOn; }
    bool IsActivedForceButtonEffect() const { return isForceButtonEffect; }
    void SetJumpButtonUI(bool /*isOn*/) {}
    void SetMissionStepUI(int /*missionStep*/, int /*missionStepMax*/) {}
    void ShowRankTopMark(bool /*isOn*/) {}
    void SetActiveBlackFrame(bool isOn) { isBlackFrame = isOn; }
    void ShowMissionPlayInfo(int /*missionStep*/, bool /*isRank*/) {}
    void ShowStartUI(float /*delayTime*/) {}
    void SetGameLimitUI(LimitType /*type*/) {}
    void SetGameGoalUI(const GoalSet& /*goals*/) {}
    void SetRankGameGoalUI(RankGameType /*type*/) {}

    // Score and limits.
    void DrawScore(int value) { uiScore = value; }
    void DrawScoreWithEffect(int step) { uiScore += step; }
    void DrawScoreUpExpect(int /*count*/, engine::Vec2 /*pos*/, int /*index*/) {}
    void DrawLeftTurn(int /*turn*/) {}
    void DrawTimeCount(int /*seconds*/) {}
    void DrawShuffleGauge(float /*value*/) {}
    void ShowWarning(LimitType /*type*/) {}
    void HideWarning() {}
    void SetVisibleMoveMinusMark(bool /*isOn*/) {}
    void ShowMoveMinusEffect(bool /*isOn*/) {}

    // The chain being drawn.
    void ShowChainUI(int /*count*/, engine::Vec2 /*pos*/) {}
    void HideChainUI() {}
    void SetBombBornExpect(int /*ballCount*/, engine::Vec2 /*pos*/) {}
    void HideBornBomb() {}
    void SetOverLinkGauge(int /*count*/, int /*countMax*/) {}
    void ResetOverLinkGauge() {}

    // Results of a chain.
    void ShowChainEffect(KillEffectType type, BallType /*ballType*/) { lastChainEffect = type; }
    void ClearChainEffect() { lastChainEffect = KillEffectType::End; }
    void ShowGoalChangeEffect(Ball* /*tempBall*/, BombType /*bombType*/) {}
    void ShowReleaseEffect_2(Ball* /*ball*/, Ball* /*targetBall*/, bool /*isGoToLeft*/,
                             bool /*isDiffuseEffect*/, BombType /*bombType*/, int /*spritePick*/,
                             bool /*isTutoEffect*/) {}
    void ShowReleaseEffect(BallType /*type*/, engine::Vec2 /*ballPos*/, bool /*isGoToLeft*/) {}
    void ClearAllScoreUI() {}
    void ClearAllReleaseEffect() {}
    void SetTargetRankLink(int /*value*/) {}
    void SetTargetRankCombo(int /*value*/) {}
    void SetComboEffect(bool isOn, int count) { comboShown = isOn ? count : 0; }

    // Popups.
    void ShowGamePauseUI() { isPausePopup = true; }
    void HideGamePauseUI() { isPausePopup = false; }
    bool IsActivedPausePopup() const { return isPausePopup; }
    bool IsActivedGameOverPopup() const { return isGameOverPopup; }
    bool IsActivedContinuePopup() const { return isContinuePopup; }
    void SetActiveTipPopup(bool isOn) { isTipPopup = isOn; }
    bool IsActivedTipPopup() const { return isTipPopup; }
    void ChangeTipFrame() { ++tipFrame; }
    void SetActiveTutorialFrame(bool isOn) { isTutorialFrame = isOn; }
    bool IsActivedTutorialFrame() const { return isTutorialFrame; }

    // Goal panel: set-up and counts (the count changes take isDelay: the number
    // changes when the flying icon arrives).
    void InitBallCountSlots(const std::array<int, 5>& /*goalCounts*/, const std::array<int, 5>& /*clearCounts*/) {}
    void SetBallCount(BallType /*ballType*/, int /*value*/) {}
    void ChangeStarGoalCount(BallType /*type*/, int /*count*/, bool /*isDelay*/) {}
    void ChangeAllClearGoalCount(BallType /*index*/, bool /*isClear*/) {}
    void InitBombCountSlots(const std::array<int, 4>& /*goalCount*/) {}
    void ChangeBombCount(BombType /*type*/, int /*count*/) {}
    void InitBossHpSlots(int /*leftBoss*/, DataMaster::BossType /*bossType*/) {}
    void SetBosssGoalUI(int /*leftBoss*/, int /*bossHp*/) {}
    void InitOverCountSlots(int /*count*/, int /*overCountLine*/) {}
    void SetActiveOverLinkGauge(bool /*isOn*/) {}
    void InitUFOCountSlots(int /*count*/) {}
    void InitRockCountSlots(int /*count*/) {}
    void InitBatCountSlots(int /*count*/) {}
    void InitGhostCountSlots(int /*count*/) {}
    void InitJellyCountSlots(int /*count*/) {}
    void InitFrogCountSlots(int /*count*/) {}
    void InitIceCountSlots(int /*count*/) {}
    void InitWebCountSlots(int /*count*/) {}
    void InitJailCountSlots(int /*count*/) {}
    void InitReaperCountSlots(int /*count*/) {}
    void InitTimeBombCountSlots(int /*count*/) {}
    void InitDropCountSlots(int /*count*/) {}
    void ChangeUFOGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeOverGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeRockGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeBatGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeGhostGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeJellyGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeFrogGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeIceGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeWebGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeJailGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeReaperGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeTimeBombGoalCount(int /*count*/, bool /*isDelay*/) {}
    void ChangeDropGoalCount(int /*count*/, bool /*isDelay*/) {}
    void SetTargetScore(int /*score*/) {}
    void SetClearScoreGoalUI() {}
    void SetTargetComboCount(int /*count*/) {}
    void ChangeComboGoalClear() {}

    // Limit warning and the end of a stage.
    void ShowTimeWarnCharEffect() { ++timeWarnCharCount; }
    void SetActiveAllBlackFrame(bool isOn) { isAllBlackFrame = isOn; }
    void SetActiveTimeUpText(bool /*isOn*/) {}
    void SetActiveLevelUpText(bool /*isOn*/) {}
    void SetLevelUpTextAnim() {}
    void SetActiveFeverTimeText(bool /*isOn*/) {}
    void HideItemInfoFrame() {}
    void ShowClearCharEffect() {}
    void ShowLimitDiscount() {}
    void SetActiveMissionStepArrow(bool /*isOn*/) {}
    void ShowGameContinueUI(LimitType /*type*/, RankGameType /*rankType*/, int /*rankBestScore*/,
                            int /*rankGameScore*/) {
        isContinuePopup = true;
    }
    void HideGameContinueUI() { isContinuePopup = false; }
    void ShowGameOverUI() { isGameOverPopup = true; }
    void HideGameOverUI() { isGameOverPopup = false; }
    void ShowStageClearUI(int score, int scoreMax, int getCoin, int starNum, int preStarNum) {
        isClearPopup = true;
        clearResult = {score, scoreMax, getCoin, starNum, preStarNum};
    }
    void HideStageClearUI() { isClearPopup = false; }
    bool IsActivedClearPopup() const { return isClearPopup; }
    void ShowDailyFirstPopup() { isDailyFirstPopup = true; }
    void HideDailyFirstPopup() { isDailyFirstPopup = false; }

    // What the HUD shows.
    int uiScore = 0;
    KillEffectType lastChainEffect = KillEffectType::End;
    int comboShown = 0;  // combo count on show; 0 = hidden
    bool isBlackFrame = false;
    bool isForceButtonEffect = false;
    bool isPausePopup = false;
    bool isGameOverPopup = false;
    bool isContinuePopup = false;
    bool isTipPopup = false;
    int tipFrame = 0;
    bool isTutorialFrame = false;
    bool isAllBlackFrame = false;
    bool isClearPopup = false;
    bool isDailyFirstPopup = false;
    int timeWarnCharCount = 0;  // times the warning character slid in
    // The values the stage-clear popup was opened with.
    struct ClearResult {
        int score = 0;
        int scoreMax = 0;
        int getCoin = 0;
        int starNum = 0;
        int preStarNum = 0;
    };
    ClearResult clearResult;
};

}  // namespace berrova
