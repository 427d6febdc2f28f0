#pragma once
// The scene objects the HUD drives, by role. The scene builds them once and hands them to
// UIManager::Bind; any of them may be null, and an operation on a missing object does nothing.
#include <array>
#include <utility>
#include <vector>

#include "definitions/data_master.h"
#include "engine/vec2.h"
#include "services/fixed_texts.h"
#include "services/text_code.h"

namespace berrova::engine {
class SceneObject;
}

namespace berrova {

using HudObject = engine::SceneObject*;

// The goal slots of the panel, in the order the row lays them out.
enum class GoalSlot : int {
    Yellow, Green, Blue, Puple, White, AllStar,
    BombS, BombM, BombL, BombXL,
    Boss, Rock, Bat, Ghost, Jelly, Frog, Ice, Web, Jail, Reaper, TimeBomb, UFO, Over, Drop,
    Count,
};
inline constexpr int kGoalSlotCount = static_cast<int>(GoalSlot::Count);

constexpr GoalSlot ColourSlot(int colour) { return static_cast<GoalSlot>(colour); }
constexpr GoalSlot BombSlot(int size) { return static_cast<GoalSlot>(static_cast<int>(GoalSlot::BombS) + size); }

// One goal slot: the slot object (moved by the layout, pulsed on arrival), its icon picture,
// its count text and its clear icon.
struct GoalSlotElements {
    HudObject slot = nullptr;
    HudObject icon = nullptr;
    HudObject count = nullptr;
    HudObject clearIcon = nullptr;
};

struct TopPanelElements {
    HudObject topFrame = nullptr;      // slides with tweenPositionTopFrame
    HudObject topFrameBack = nullptr;
    HudObject textMission = nullptr;
    HudObject missionCaption = nullptr;  // "Level" over the stage number; hidden in ranked play
    HudObject scoreValue = nullptr;
    HudObject sliderStars = nullptr;
    std::array<HudObject, 3> scoreStars{};
    HudObject limitTime = nullptr;
    HudObject timeValue = nullptr;
    HudObject limitTurn = nullptr;
    HudObject leftTurn = nullptr;
    HudObject limitCover = nullptr;
    HudObject warningBlink = nullptr;  // animator state "BlinkAni"
    HudObject timeWarnChar = nullptr;
    std::array<HudObject, 3> limitUpEffects{};
    HudObject missionStepFrame = nullptr;
    std::array<HudObject, 2> missionStepLocks{};
    std::array<HudObject, 3> missionStepMarks{};
    std::array<HudObject, 3> missionStepClearIcons{};
    HudObject missionStepArrow = nullptr;
};

struct GoalPanelElements {
    HudObject frame = nullptr;
    // One panel per goal kind; Star and ClearAllStar share the star panel.
    std::array<HudObject, static_cast<int>(DataMaster::GoalType::End)> panels{};
    std::array<GoalSlotElements, kGoalSlotCount> slots{};
    std::array<HudObject, DataMaster::ColorCount> starAllClearMarks{};
    HudObject allClearMark = nullptr;
    HudObject scoreCount = nullptr;
    HudObject scoreClearIcon = nullptr;
    std::array<HudObject, 3> comboDigits{};
    HudObject comboClearIcon = nullptr;
};

struct RankPanelElements {
    HudObject bestScore = nullptr;
    HudObject bestLink = nullptr;
    HudObject bestCombo = nullptr;
    HudObject bestDrop = nullptr;
    HudObject survive = nullptr;
    HudObject topMark = nullptr;
    HudObject targetScore = nullptr;
    HudObject targetLink = nullptr;
    HudObject targetCombo = nullptr;
    HudObject targetDrop = nullptr;
    HudObject bestScoreText = nullptr;
    HudObject bestLinkText = nullptr;
    HudObject bestComboText = nullptr;
    HudObject bestDropText = nullptr;
    HudObject rushLevel = nullptr;
    HudObject rushScore = nullptr;
    HudObject overLinkGauge = nullptr;
    HudObject overGaugeFill = nullptr;  // carries an Image with fill
    HudObject overGaugeCount = nullptr;
    HudObject overGaugeCountMax = nullptr;
    HudObject overLinkEffect = nullptr;
    HudObject overGaugeIcon = nullptr;
};

// The play field's inner box in world units: between the walls, above the floor, below the
// top panel. Pop-ups that follow balls stay inside it; an empty box keeps nothing in.
struct FieldBox {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    bool IsEmpty() const { return right <= left || top <= bottom; }
};

struct FieldFeedbackElements {
    FieldBox field;
    HudObject chainValue = nullptr;
    HudObject bornBomb = nullptr;
    HudObject chainEffect = nullptr;
    HudObject comboEffect = nullptr;
    std::array<HudObject, 3> comboDigits{};
    HudObject scoreUpValue = nullptr;
    HudObject bossDamage = nullptr;
    std::array<HudObject, 3> ufoDamages{};
    HudObject ufoHelpMark = nullptr;
};

struct ItemSlotElements {
    HudObject lockImage = nullptr;
    HudObject unlockImage = nullptr;
    HudObject useButton = nullptr;
    HudObject cancelImage = nullptr;
    HudObject chargeImage = nullptr;
    HudObject count = nullptr;
};

struct BottomBarElements {
    HudObject botFrame = nullptr;  // slides with tweenPositionBotFrame
    std::array<ItemSlotElements, 5> items{};
    HudObject itemText = nullptr;      // caption of the armed item
    HudObject hintGeneral = nullptr;   // the captions over the field
    HudObject hintClear = nullptr;
    HudObject hintReplace = nullptr;
    HudObject itemInfoFrame = nullptr;
    HudObject itemInfoImage = nullptr;
    HudObject itemInfoTitle = nullptr;
    HudObject itemInfoDesc = nullptr;
    HudObject buttonForce = nullptr;
    HudObject jumpButton = nullptr;
    HudObject forceEffect = nullptr;
    HudObject forceHand = nullptr;
    HudObject jumpCountSlot = nullptr;
    HudObject shuffleGauge = nullptr;     // Image with fill
    HudObject shuffleGaugeRed = nullptr;  // Image with fill
    HudObject shuffleText = nullptr;
    HudObject moveMinus = nullptr;
};

// The lessons' overlay: the panel that slides in with its picture and caption, the pointing hand,
// the focus box with its arrow and note, and the buttons a lesson waits on.
struct LessonElements {
    HudObject panel = nullptr;        // carrier of the panel; slides in and out
    HudObject picture = nullptr;      // imageTutorialText: the panel's back
    std::array<HudObject, 4> parts{};  // the pieces the panel's picture shows, in a row
    HudObject pictureHand = nullptr;  // the hand drawn on a panel that shows a chain
    HudObject desc = nullptr;         // textTutorialDesc
    HudObject descPlate = nullptr;    // imageTutorialDescPlate, the plate under the description
    HudObject closeButton = nullptr;  // closes a small panel
    HudObject handCarrier = nullptr;  // carries the hand; the sweep moves the hand inside it
    HudObject hand = nullptr;
    HudObject focusHandFrame = nullptr;  // objTutoFocusHandFrame: the button over a bomb
    HudObject focusBox = nullptr;        // transTutorialFocusBox
    HudObject focusBoxText = nullptr;
    HudObject focusArrow = nullptr;
    HudObject newItemNote = nullptr;  // imageNewItemPopup
    HudObject newItemText = nullptr;
    HudObject frameButton = nullptr;  // objTutoFrameButton: a tap anywhere moves the lesson on
    HudObject boxButton = nullptr;    // objTutoboxButton: a tap on the focus box
};

struct OverlayElements {
    LessonElements lesson;
    HudObject blackFrame = nullptr;
    HudObject allBlackFrame = nullptr;
    HudObject tutorialFrame = nullptr;
    HudObject tipPopup = nullptr;
    HudObject tipFrame = nullptr;
    HudObject timeUpText = nullptr;
    HudObject levelUpText = nullptr;
    HudObject rankWinText = nullptr;
    HudObject feverEffect = nullptr;
    HudObject missionFailText = nullptr;
    HudObject gameClearText = nullptr;
    HudObject stageReady = nullptr;
    HudObject stageGo = nullptr;
    HudObject noLinkImage = nullptr;
    HudObject challengeImage = nullptr;
    HudObject storeNotice = nullptr;  // "your progress will not be saved"
};

// The mission-information popup: one icon, count and panel per goal slot kind.
struct MissionInfoElements {
    HudObject frame = nullptr;
    HudObject frameImage = nullptr;
    HudObject moreTurnFrame = nullptr;
    HudObject adMoreTurn = nullptr;
    HudObject adMoreTime = nullptr;
    HudObject startLimitBonusButton = nullptr;
    HudObject limitTime = nullptr;
    HudObject limitTurn = nullptr;
    HudObject limitValue = nullptr;  // the turns or seconds of the step, in the card's tab
    std::array<HudObject, static_cast<int>(DataMaster::GoalType::End)> panels{};
    HudObject rankPanel = nullptr;
    std::array<GoalSlotElements, kGoalSlotCount> icons{};  // icon + count per slot kind
    std::array<HudObject, DataMaster::ColorCount> starAllClearMarks{};
    HudObject allClearMark = nullptr;
    HudObject scoreCount = nullptr;
    std::array<HudObject, 3> comboDigits{};
};

struct StageClearElements {
    HudObject frame = nullptr;
    HudObject playLevel = nullptr;
    HudObject score = nullptr;
    std::array<HudObject, 3> stars{};
    HudObject imageClear = nullptr;
    HudObject buttons = nullptr;
    HudObject goldButton = nullptr;
    HudObject rankModeNoti = nullptr;
    HudObject coinAnim = nullptr;  // animator state "DestroyCoinBall Event"
    HudObject coinText = nullptr;
    std::array<HudObject, 3> coins{};        // coin pictures flying to the gift box
    std::array<HudObject, 3> starRewards{};  // star carriers flying to the gift box
    HudObject starRewardBox = nullptr;
    HudObject dailyFirst = nullptr;
    HudObject clearChar = nullptr;  // animator state "moxa_jump"
};

struct PopupElements {
    HudObject pauseFrame = nullptr;
    HudObject continueFrame = nullptr;
    HudObject continueTitle = nullptr;
    HudObject continueTimeImage = nullptr;
    HudObject continueTurnImage = nullptr;
    HudObject continueAdText = nullptr;
    HudObject rankContinueFrame = nullptr;
    HudObject rankContinueTitle = nullptr;
    HudObject rankContinueMark = nullptr;
    HudObject rankContinueTimeImage = nullptr;
    HudObject rankContinueTurnImage = nullptr;
    HudObject rankContinueBest = nullptr;
    HudObject rankContinueScore = nullptr;
    HudObject rankContinueDesc = nullptr;
    HudObject rankContinueAdText = nullptr;
    HudObject gameOverFrame = nullptr;
    HudObject failGoldButton = nullptr;
    HudObject rankClearFrame = nullptr;
    HudObject rankClearScore = nullptr;
    HudObject rankClearBest = nullptr;
    HudObject rankClearTitle = nullptr;
    HudObject rankClearMark = nullptr;
    HudObject rankClearPer = nullptr;
    HudObject rankClearNew = nullptr;
    HudObject rankClearEffect = nullptr;
    HudObject rankNewRecordGold = nullptr;
    HudObject rankNewRecordSGold = nullptr;
    HudObject rankRecordEffect = nullptr;
    HudObject rankClearGoldButton = nullptr;
    // The ranked mode's board as this device keeps it: its title, and a place and a result per row.
    static constexpr int kRankBoardRows = 10;
    HudObject rankBoardFrame = nullptr;  // carries the sheet that keeps taps off the popups under it
    HudObject rankBoardTitle = nullptr;
    std::array<HudObject, kRankBoardRows> rankBoardPlaces{};
    std::array<HudObject, kRankBoardRows> rankBoardScores{};
};

struct EffectElements {
    HudObject starPool = nullptr;  // parent of the flying icons
    HudObject shootingStar = nullptr;
};

struct HudElements {
    HudObject root = nullptr;
    TopPanelElements top;
    GoalPanelElements goals;
    RankPanelElements rank;
    FieldFeedbackElements field;
    BottomBarElements bottom;
    OverlayElements overlay;
    MissionInfoElements info;
    StageClearElements clear;
    PopupElements popups;
    EffectElements effects;
    // Texts of the game's text table, written in the player's language at each stage start.
    std::vector<std::pair<HudObject, TextCode>> labels;
    // The HUD's own words (services/fixed_texts.h), written with the texts above.
    std::vector<std::pair<HudObject, FixedText>> fixedLabels;
    // Captions and what they name, side by side: placed here for left-to-right reading, and
    // mirrored about their parent's centre for a right-to-left language.
    std::vector<std::pair<HudObject, engine::Vec2>> readingOrder;
};

}  // namespace berrova
