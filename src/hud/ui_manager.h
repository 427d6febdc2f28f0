#pragma once
// The presentation controller of a stage: HUD, goal panel, popups and effects.
// Callers push finished values into it; it reads back no game rule. It drives the scene objects
// the scene built for it (UIManager::Bind); before Bind, or for an object the scene lacks, an
// operation keeps only the little state the HUD itself owns.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "definitions/data_master.h"
#include "engine/random.h"
#include "engine/sequence.h"
#include "engine/vec2.h"
#include "hud/flight_choice.h"
#include "hud/hud_elements.h"
#include "hud/hud_pictures.h"
#include "hud/release_effect.h"
#include "engine/object_pool.h"
#include "profile/outside_calls.h"
#include "stage_data/goal_set.h"

namespace berrova::engine {
class Camera;
class Preferences;
struct Sprite;
}  // namespace berrova::engine

namespace berrova {

class UIManager : public UIManagerCalls, private hud::SlotQuery {
public:
    using BallType = DataMaster::BallType;
    using BombType = DataMaster::BombType;
    using GoalType = DataMaster::GoalType;
    using ItemType = DataMaster::ItemType;
    using KillEffectType = DataMaster::KillEffectType;
    using LanguageType = DataMaster::LanguageType;
    using LimitType = DataMaster::LimitType;
    using RankGameType = DataMaster::RankGameType;

    // A controller with its own sequencer that is never ticked (a stand-in taking calls).
    UIManager();
    // The scene's controller: timed sequences run on `sequencer`; `camera` (may be null) places
    // pop-ups that follow balls.
    explicit UIManager(engine::Sequencer& sequencer, const engine::Camera* camera = nullptr);
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // The live instance of the current scene, or null.
    static UIManager* getInstance();

    // Takes the scene objects and picture tables; makes the flying-icon pool from the children of
    // elements.effects.starPool.
    void Bind(const HudElements& elements, HudPictures pictures = HudPictures::Default());
    const HudElements& elements() const { return ui_; }
    const HudPictures& pictures() const { return pictures_; }
    // Player's language for the language pictures and texts; each Init takes the profile's.
    void SetLanguage(LanguageType lang) { language_ = lang; }
    // The store read for the one-time ranked-mode notice of the clear popup (may be null).
    void SetPreferences(engine::Preferences* preferences) { preferences_ = preferences; }
    // The operations of other controllers the popup buttons run, by name ("OnClickedRetryButton",
    // "OnClickStageEndButton", ...). A button whose name is not bound does nothing.
    void BindButton(const std::string& name, std::function<void()> action);
    // Runs the action bound to a button name; false when none is bound.
    bool ClickButton(const std::string& name) const;

    // --- Stage set-up.
    void Init();
    // Writes every label in the player's language and picks the pictures that differ by it.
    void ApplyLanguagePictures();
    void DestroyManager();
    // The jump button above the lessons' overlay with its pointing hand, and back under the
    // bottom frame at (287.5, -235) without it.
    void MoveFrontDepthForceButton();
    void MoveDefaultDepthForceButton();
    void SetMissionNum(int stageNum);
    void SetActiveAllMissionClearMark(bool isOn);
    void SetMissionStepUI(int missionStep, int missionStepMax);
    // The arrow that points at the next mission step while the stage moves on to it.
    void SetActiveMissionStepArrow(bool isOn);
    void ShowRankTopMark(bool isOn);
    void ShowMissionPlayInfo(int missionStep, bool isTutorial);
    void ShowStartUI(float delayTime);
    void ShowScoreBarStar(bool isOn);

    // --- Goal panel.
    void SetGameLimitUI(LimitType type);
    void SetGameGoalUI(const GoalSet& goals);
    void SetRankGameGoalUI(RankGameType type);
    void InitBallCountSlots(const std::array<int, 5>& goalCounts, const std::array<int, 5>& clearCounts);
    void InitBombCountSlots(const std::array<int, 4>& goalCount);
    void InitBossHpSlots(int leftBoss, char bossType);
    // The same with the boss kind: a normal boss shows icon 0, water 1, ice 2.
    void InitBossHpSlots(int leftBoss, DataMaster::BossType bossType);
    void InitRockCountSlots(int count);
    void InitBatCountSlots(int count);
    void InitGhostCountSlots(int count);
    void InitJellyCountSlots(int count);
    void InitFrogCountSlots(int count);
    void InitIceCountSlots(int count);
    void InitWebCountSlots(int count);
    void InitJailCountSlots(int count);
    void InitReaperCountSlots(int count);
    void InitTimeBombCountSlots(int count);
    void InitDropCountSlots(int count);
    void InitUFOCountSlots(int count);
    void InitOverCountSlots(int count, int overCountLine);
    void SetPosCountSlots();
    void SetTutoAllClear();
    void ChangeStarGoalCount(BallType type, int count, bool isDelay);
    void ChangeAllStarGoalCount(int count, bool isDelay);
    void ChangeAllClearGoalCount(BallType index, bool isClear);
    void ChangeBombCount(BombType type, int count);
    void ChangeRockGoalCount(int count, bool isDelay);
    void ChangeBatGoalCount(int count, bool isDelay);
    void ChangeGhostGoalCount(int count, bool isDelay);
    void ChangeJellyGoalCount(int count, bool isDelay);
    void ChangeFrogGoalCount(int count, bool isDelay);
    void ChangeIceGoalCount(int count, bool isDelay);
    void ChangeWebGoalCount(int count, bool isDelay);
    void ChangeJailGoalCount(int count, bool isDelay);
    void ChangeReaperGoalCount(int count, bool isDelay);
    void ChangeTimeBombGoalCount(int count, bool isDelay);
    void ChangeDropGoalCount(int count, bool isDelay);
    void ChangeUFOGoalCount(int count, bool isDelay);
    void ChangeOverGoalCount(int count, bool isDelay);
    void SetBallCount(BallType type, int value);
    void SetTargetScore(int score);
    void SetClearScoreGoalUI();
    void SetTargetComboCount(int count);
    void ChangeComboGoalClear();
    void SetTargetBossCount(int count);
    void SetBosssGoalUI(int leftBoss, int bossHp);
    // The slot of a goal that is a single count: shown (clear icon hidden) when the start count is
    // above 0; the count written at once, or after the flying icons' delay with isDelay.
    void InitSingleSlot(GoalSlot slot, int count);
    void ChangeSlotCount(GoalSlot slot, int count, bool isDelay);
    // Where a goal slot stands (its x in the row; y 50 in the panel).
    engine::Vec2 SlotPosition(GoalSlot slot) const;
    bool IsSlotShown(GoalSlot slot) const;
    bool IsSlotOpen(GoalSlot slot) const override;
    std::string SlotCountText(GoalSlot slot) const;
    bool IsSlotClearIconShown(GoalSlot slot) const;

    // --- Ranked modes.
    void SetTargetRankScore(int value);
    void SetTargetRankLink(int value);
    void SetTargetRankCombo(int value);
    void SetTargetRankDrop(int value);
    void SetBestRankScore(int value);
    void SetBestRankLink(int value);
    void SetBestRankCombo(int value);
    void SetBestDropCombo(int value);
    void SetTargetRankRush(int level, int score);
    void SetOverLinkGauge(int count, int countMax);
    void ResetOverLinkGauge();
    void SetActiveOverLinkGauge(bool isOn);
    void SetOverLinkGaugeIcon();
    void SetOverLinkGaugeIconRank();

    // --- Score and limits.
    void DrawScore(int value);
    void DrawScoreWithEffect(int step);
    void DrawScoreUpExpect(int count, engine::Vec2 pos, int index);
    void OnFinishedScoreUpExpectTweenPos();
    void OnFinishedScoreUpExpectTweenAlpha();
    void DrawLeftTurn(int turn);
    // Seconds as plain decimal text: whole seconds without a fraction; a value that is not a
    // finite number leaves the text as it was.
    void DrawTimeCount(double second);
    void ShowWarning(LimitType type);
    void HideWarning();
    void ShowTimeWarnCharEffect();
    void DrawLimitUpEffect(bool isLimitTurn, engine::Vec2 pos);

    // --- Bottom bar.
    void SetItemButton(int index, bool isOn);
    void SetItemCountText(int index, int count);
    void SetItemCountText(ItemType type, int count) override;
    void SetItemButtonEffect(ItemType type, bool isOn);
    void ShowItemInfoFrame(ItemType type);
    void HideItemInfoFrame();
    void SetActiveForceButton(bool isOn);
    void SetActiveForceButtonEffect(bool isOn);
    bool IsActivedForceButtonEffect() const;
    void SetJumpButtonUI(bool isOn);
    void DrawShuffleGauge(float value);
    void ShowMoveMinusEffect(bool isMinusTurn);
    void SetVisibleMoveMinusMark(bool isOn);
    void OnFinishedMoveMinusEffect();

    // --- The chain being drawn, and its results.
    void ShowChainUI(int count, engine::Vec2 pos);
    void HideChainUI();
    void SetBombBornExpect(int ballCount, engine::Vec2 pos);
    void HideBornBomb();
    void ShowChainEffect(KillEffectType type, BallType ballType);
    void ClearChainEffect();
    void SetComboEffect(bool isOn, int count);
    void ClearAllScoreUI();
    void ShowBossDamageAt(engine::Vec2 worldPos, int damage);
    void ShowUFODamageAt(engine::Vec2 worldPos, int damage);
    void SetActiveHelpMark(bool isOn, int index);
    void SetTargetHelpMark(engine::Vec2 pos);

    // --- Flying icons.
    // The HUD takes balls as positions and flight descriptions; the forms that start from a
    // ball (ShowReleaseEffect_2, ShowGoalChangeEffect, ShowBossDamage, ShowUFODamage) are on the
    // play side (play/hud_flights.h).
    void ShowReleaseEffect(BallType type, engine::Vec2 ballPos, bool isGoToLeft);
    // The flight of a ball from its description (positions in it are UI positions). `target`
    // (may be empty) is asked about the ball flown to when the icon lands.
    void ShowReleaseEffectOf(const hud::FlightBall& ball, hud::ArrivalProbe target, bool isGoToLeft,
                             bool isDiffuseEffect, BombType bombType, int spritePick, bool isTutoEffect);
    void ShowGoalChangeEffectAt(engine::Vec2 worldPos, BombType bombType);
    void OnFinishedReleaseEffect(const ReleaseEffect& effect);
    void OnFinishedReleaseEffect_2(BombType bombType);
    void ClearAllReleaseEffect();
    const std::vector<ReleaseEffect*>& releaseEffects() const { return releaseEffectList; }
    // The target of a slot in the coordinate space of the flying icons.
    engine::Vec2 SlotTarget(GoalSlot slot) const override;

    // --- Overlays, tip and banners.
    void SetActiveBlackFrame(bool isOn) override;
    void SetActiveAllBlackFrame(bool isOn);
    void SetActiveTipPopup(bool isOn);
    // The notice that the player's progress is not being saved (the profile store has no file
    // it can write); the scene sets it every frame from the store.
    void SetActiveStoreNotice(bool isOn);
    bool IsActivedTipPopup() const;
    void ChangeTipFrame();
    // The lessons' frame: its slide stopped and put back, then shown or hidden.
    void SetActiveTutorialFrame(bool isOn);
    bool IsActivedTutorialFrame() const;

    // --- Lessons (ui_lessons.cpp). Positions are UI units.
    // The large panel of `step`: its picture at (0, 155), its caption at (0, -220) half a second
    // after it slides in; the dark overlay on, or for the chain panels 8, 15 and 16 the hand
    // sweeping under it.
    void ShowTutoObject(int step);
    // The small panel of `step` at (0, 300) with its caption at (0, 100), which shows only on
    // ShowTextTutorialDesc; the dark overlay off.
    void ShowTutoSmallObject(int step);
    // Slides the panel out; half a second later the frame and the dark overlay go.
    void HideTutoObject();
    void ShowTextTutorialDesc();
    void HideTutoImageText();
    void HideTutorialDesc();
    // The focus box of `step` with its arrow and, for the later steps, its note.
    void ShowTutoFocusObject(int step);
    void SetFocusArrowPos(bool isDownPos);
    void HideTutoFocusObject();
    // The hand sweeps from -> to over `duration` seconds, again and again.
    void PlayTutorialHandMove(engine::Vec2 from, engine::Vec2 to, double duration);
    // The hand taps at `pos`, bobbing 25 units down and up.
    void PlayTutorialHandClick(engine::Vec2 pos);
    void SetPositionTutorialHandClick(engine::Vec2 pos);
    void StopTutorialHandMove();
    void StopTutorialHandClick();
    void HideTutorialHand();
    // The frame with the button over the hand (a tap on the bomb the hand points at).
    void ShowTutoFocusHandFrame();
    // What the lesson overlay shows, for the trace and tests: the panel on show (-1 for none)
    // and whether it is a small one.
    int LessonPanelShown() const { return lessonPanel_; }
    bool IsLessonPanelSmall() const { return lessonPanelSmall_; }
    // The caption of a large or small panel in `lang`; a small step without its own text keeps
    // the one on show (nullopt).
    static std::string LessonPanelText(int step, LanguageType lang);
    static std::optional<std::string> LessonSmallPanelText(int step, LanguageType lang);
    void SetActiveTimeUpText(bool isOn);
    void SetTimeUpTextAnim();
    void SetActiveLevelUpText(bool isOn);
    void SetLevelUpTextAnim();
    void SetActiveRankGameWinText(bool isOn);
    void SetRankGameWinTextAnim(bool isOn);
    void SetActiveFeverTimeText(bool isOn);

    // --- Popups.
    void ShowGamePauseUI();
    void HideGamePauseUI();
    void ShowGameContinueUI(LimitType type, RankGameType rankType, int rankBestScore, int rankGameScore);
    void HideGameContinueUI();
    void ShowGameOverUI();
    void HideGameOverUI();
    void ShowStageClearUI(int score, int scoreMax, int getCoin, int starNum, int preStarNum);
    void SetActiveGameClearFrame(bool isOn);
    void HideStageClearUI();
    void ShowRankStageClearUI(RankGameType type, bool isNewRecord, int score, int scoreMax);
    void HideRankStageClearUI();
    void StartTweenAlphaRankNewMark();
    void ShowRankRecordEffect();
    // The board this device keeps of a ranked mode: its title and up to ten results, best first,
    // the first one equal to `latest` lit. Shown over the ranked result.
    void ShowRankBoardUI(RankGameType type, const std::vector<int64_t>& scores, int64_t latest);
    void HideRankBoardUI();
    bool IsActivedRankBoardPopup() const { return isRankBoardPopup; }
    void AddGetFeverCoin(int num) override;
    void OnClickedClearGoldButton();
    void OnClickedClearRankGoldButton();
    void OnClickedFailGoldButton();
    void OnClickedMoreTurnButton();
    void ShowClearCharEffect();
    void ShowLimitDiscount();
    void ShowDailyFirstPopup();
    void HideDailyFirstPopup();
    void SetStageInfoUI(int level);
    bool IsActivedPausePopup() const;
    bool IsActivedClearPopup() const override;
    bool IsActivedGameOverPopup() const override;
    bool IsActivedContinuePopup() const override;
    bool IsActivedRankClearPopup() const override;
    bool IsActivedRankContinuePopup() const override;

    // World to UI position: through the camera's viewport, then ((vx - 0.5) * 720,
    // (vy - 0.5) * 1280 + kUiLift). The layers of the pop-ups that follow balls stand kUiLift
    // lower, so in them the position is the ball's own.
    static constexpr float kUiLift = 100.0f;
    engine::Vec2 ChangeUIVector(engine::Vec2 worldPos) const;

    // What the HUD shows.
    int uiScore = 0;
    int uiScoreMax = 1;
    int targetSlotCount = 0;
    float sizeFix = 1.0f;
    int uiOverCount = 0;
    int uiOverCountMax = 0;
    int uiGetCoin = 0;
    double goalCountDelay = 0.75;
    KillEffectType lastChainEffect = KillEffectType::End;
    int comboShown = 0;  // combo count on show; 0 = hidden
    bool isBlackFrame = false;
    bool isForceButtonEffect = false;  // the jump button's glow
    bool isPausePopup = false;
    bool isGameOverPopup = false;
    bool isContinuePopup = false;
    bool isRankContinuePopup = false;
    bool isRankClearPopup = false;
    bool isRankBoardPopup = false;
    std::vector<int64_t> rankBoardShown;  // the results the board was opened with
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

private:
    engine::Sequencer& sequencer() const { return *sequencer_; }
    // The steps of Init.
    void ResetOwnValues();
    void ShowStartElements();
    void HideAttemptElements();
    void ResetFrames();
    void CloseProfilePopups();
    void CloseStagePopups();
    void StopCutTweens();
    void StartSequence(engine::Sequence seq, std::string name = {});
    void RestartSequence(const std::string& name, engine::Sequence seq);

    // Goal panel pieces.
    const GoalSlotElements& Slot(GoalSlot slot) const;
    void WriteSlotCount(GoalSlot slot, int count);
    engine::Sequence PlaySlotCount(GoalSlot slot, int count, double delay);
    void DrawDigits(const std::array<HudObject, 3>& images, int count);

    // Timed pieces.
    engine::Sequence PlayChainEffect(engine::Vec2 rest);
    engine::Sequence PlayTimeWarnChar();
    engine::Sequence PlayLimitUp(HudObject image);
    engine::Sequence PlayDamage(HudObject text, engine::Vec2 uiPos);
    engine::Sequence PlayStartUI(float delayTime);
    engine::Sequence PlayMissionInfo(bool isTutorial);
    // Lesson pieces.
    void ShowLessonPicture(const LessonPicture& picture, engine::Vec2 at, float scale);
    // Sizes the description and its plate for the panel kind shown.
    void SizeLessonDesc(engine::Vec2 textSize, engine::Vec2 plateSize);
    void SlideInLessonPanel();
    engine::Sequence PlayShowTutorialDesc();
    engine::Sequence PlayHideTutoObject();
    engine::Sequence PlayHandSweep(engine::Vec2 from, engine::Vec2 to, double duration);
    engine::Sequence PlayHandBob();
    engine::Sequence PlayArrowBob(engine::Vec2 rest);
    int lessonPanel_ = -1;
    bool lessonPanelSmall_ = false;
    engine::Sequence PlayScoreUpEffect(HudObject text, int from, int to);
    engine::Sequence PlayClearStars(int starCount, int preStarCount);
    engine::Sequence StartGetFeverCoinEffect(int starIndex);
    engine::Sequence PlayClearChar();
    engine::Sequence PlayLimitDiscount();
    void FillMissionInfo(int missionStep);
    void HideLimitUpEffects();
    // The field's box in the units of the ball-following layers; false when the scene gave none.
    bool FieldInLayer(engine::Vec2& low, engine::Vec2& high) const;
    engine::Vec2 GradeRest() const;
    void HideFieldTexts();

    // Flights.
    void Launch(const hud::FlightPlan& plan, const hud::FlightBall& ball, bool isDiffuseEffect, BombType bombType,
                bool isGoalChange, hud::ArrivalProbe target);
    void PulseSlot(GoalSlot slot);
    void PlayScoreUpSound() const;

    std::unique_ptr<engine::Sequencer> ownSequencer_;
    engine::Sequencer* sequencer_;
    const engine::Camera* camera_;
    engine::Preferences* preferences_ = nullptr;
    HudElements ui_;
    HudPictures pictures_;
    LanguageType language_ = LanguageType::English;
    std::map<std::string, std::function<void()>, std::less<>> buttons_;
    std::array<engine::Vec2, kGoalSlotCount> slotHome_{};  // places the scene gave the slots
    std::array<engine::Vec2, 3> ufoDamageHome_{};
    std::vector<std::pair<engine::Sprite*, int>> forceButtonOrders_;  // drawing orders under the frame
    int forceButtonClickOrder_ = 0;
    std::array<engine::Vec2, 3> coinHome_{};        // the clear popup's coin and star carriers
    std::array<engine::Vec2, 3> starRewardHome_{};
    std::vector<std::unique_ptr<ReleaseEffect>> releaseEffects_;
    engine::ObjectPool<ReleaseEffect> starPool;
    std::vector<ReleaseEffect*> releaseEffectList;
    engine::Random rand;
    int stageNum_ = 1;
    int missionStep_ = 0;
    bool isRankStage_ = false;
    GoalSet goalTypes_;
    LimitType limitType_ = LimitType::Turn;
    engine::Vec2 scoreUpEnd_{};
    // How far up and down the chain being drawn reaches (UI y of the balls linked so far), so the
    // grade banner can stand clear of it.
    struct ChainSpan {
        bool known = false;
        float low = 0.0f;
        float high = 0.0f;
    };
    ChainSpan chainSpan_;
};

}  // namespace berrova
