#pragma once
// The presentation controller of a stage: HUD, goal panel, popups and effects.
// Callers push finished values into it; it reads back no game rule.
// The operations play calls are all here; most draw nothing yet (filled in when
// the HUD lands). What they keep is the little state the HUD itself owns: the
// score it shows and which popups are open.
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
    void SetActiveForceButtonEffect(bool /*isOn*/) {}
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

    // What the HUD shows.
    int uiScore = 0;
    KillEffectType lastChainEffect = KillEffectType::End;
    int comboShown = 0;  // combo count on show; 0 = hidden
    bool isBlackFrame = false;
    bool isPausePopup = false;
    bool isGameOverPopup = false;
    bool isContinuePopup = false;
    bool isTipPopup = false;
    int tipFrame = 0;
    bool isTutorialFrame = false;
};

}  // namespace berrova
