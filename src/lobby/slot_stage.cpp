/*
 * Fills one cell of the stage map from the progress record and the stage table. Init decides
 * between a hidden, a beyond-range and a normal cell, then ChooseGoalIcon picks the icon through
 * SlotGoalIconIndex and SetGradeStar picks the background. Init unlocks just the stages that have
 * stars; SetReadyStage or SetUnlock opens another one afterwards, so they must follow Init. A
 * press on an open slot hands its number to the MenuManager.
 */
#include "lobby/slot_stage.h"

#include <string>

#include "engine/scene_object.h"
#include "lobby/menu_manager.h"
#include "profile/game_progress.h"
#include "profile/view_helpers.h"
#include "stage_data/db_manager.h"

namespace berrova {

namespace {

using GoalType = DataMaster::GoalType;

// The map's order of importance: the first kind a stage's goals hold names its icon.
constexpr GoalType kIconOrder[] = {
    GoalType::ClearAllStar, GoalType::Jail,  GoalType::Boss,  GoalType::Drop,  GoalType::Combo,
    GoalType::UFO,          GoalType::Special, GoalType::Over, GoalType::Score, GoalType::Star,
    GoalType::Ghost,        GoalType::Jelly, GoalType::Rock,  GoalType::Ice,   GoalType::Frog,
    GoalType::Reaper,       GoalType::SpiderWeb, GoalType::TimeBomb,
};
// Boss types B and C have icons of their own; any other type keeps the index of the Boss goal
// kind.
constexpr int kBossBIcon = 20;
constexpr int kBossCIcon = 21;
constexpr int kStageOneIcon = 9;  // the all-colours icon, from the turn table

// A sprite shown at its picture's own size.
void SetNativePicture(engine::SceneObject* object, const std::string& picture) {
    if (object == nullptr) return;
    view::SetPicture(object, picture);
    if (engine::Sprite* sprite = object->sprite()) sprite->size = {};
}

}  // namespace

// Boss and Score with stepCount 0 and type 'B' stop at Boss, which comes earlier in kIconOrder,
// and give 20. The same goals with stepCount 1 give 19. If no listed kind is held, the Score index
// is used.
int SlotGoalIconIndex(const GoalSet& goals, int stepCount, char16_t bossType) {
    if (goals.Empty()) return -1;
    int kind = ToInt(GoalType::Score);
    for (GoalType type : kIconOrder) {
        // The Ghost entry stands for Bat too, and both yield Bat's index, so Bat needs no entry in
        // the order.
        const bool holds = type == GoalType::Ghost ? goals.Contains(GoalType::Ghost) || goals.Contains(GoalType::Bat)
                                                   : goals.Contains(type);
        if (holds) {
            kind = type == GoalType::Ghost ? ToInt(GoalType::Bat) : ToInt(type);
            break;
        }
    }
    // Tested before the boss types, so a boss stage with more steps gets the multi-step icon.
    if (stepCount > 0) return SlotStage::kMultiStepIcon;
    if (kind == ToInt(GoalType::Boss)) {
        if (bossType == u'B') return kBossBIcon;
        if (bossType == u'C') return kBossCIcon;
    }
    return kind;
}

SlotStage::SlotStage(engine::SceneObject* root, engine::SceneObject* imageBackground, engine::SceneObject* imageGoalIcon,
                     engine::SceneObject* textStageLevel, const SlotPictures& pictures)
    : root_(root),
      imageBackground_(imageBackground),
      imageGoalIcon_(imageGoalIcon),
      textStageLevel_(textStageLevel),
      pictures_(pictures) {}

void SlotStage::Init(int index, const GameProgress* progress, const DBManager* db) {
    stageNum = index;
    if (root_ != nullptr) root_->SetName("slotStage" + std::to_string(index));
    if (index > DataMaster::stageCount) {
        view::SetActive(root_, false);
        return;
    }
    view::SetActive(root_, true);
    // The stage exists but isn't open yet: the cell stays visible with the beyond-range picture,
    // no number and no icon, and can't be pressed.
    if (index > DataMaster::stageOpenCount) {
        SetGradeStar(4);
        view::SetText(textStageLevel_, "");
        isUnlock = false;
        view::SetActive(imageGoalIcon_, false);
        return;
    }
    // The slot may have shown a beyond-range stage before, which switched the icon off.
    view::SetActive(imageGoalIcon_, true);
    isUnlock = false;
    starCount = progress != nullptr ? progress->GetData(stageNum) : 0;
    if (db != nullptr) ChooseGoalIcon(*db);
    view::SetText(textStageLevel_, std::to_string(stageNum));
    SetGradeStar(starCount);
    // Stars are the proof of a clear here. The next stage to play has none, so it stays locked
    // until SetReadyStage is called.
    isUnlock = starCount > 0;
}

void SlotStage::ChooseGoalIcon(const DBManager& db) {
    const GoalSet goals = db.GetGoalType(stageNum, 0);
    const int steps = db.GetStepCount(stageNum);
    // The boss type is read only for a boss stage of one step, the only one it can change.
    const bool readsBoss = steps == 0 && goals.Contains(GoalType::Boss);
    // For other stages u'0' is passed, which matches neither 'B' nor 'C'.
    const int icon = SlotGoalIconIndex(goals, steps, readsBoss ? db.GetBossType(stageNum, 0) : u'0');
    // An empty goal set gives -1 and leaves the icon as it was.
    if (icon < 0 || icon >= kGoalIconCount) return;
    const auto i = static_cast<std::size_t>(icon);
    // Stage 1 takes its fixed icon from the turn table whatever its limit; other stages use the
    // table that fits the limit of step 0.
    const bool isTurn = db.GetLimitType(stageNum, 0) == DataMaster::LimitType::Turn;
    const std::string& picture = stageNum == 1 ? pictures_.clearTypeTurnSprites[kStageOneIcon]
                                 : isTurn      ? pictures_.clearTypeTurnSprites[i]
                                               : pictures_.clearTypeTimeSprites[i];
    SetNativePicture(imageGoalIcon_, picture);
}

// Grades 1 to 3 are star counts and 4 means beyond the open range; 0 and anything else show the
// closed picture.
void SlotStage::SetGradeStar(int grade) {
    switch (grade) {
        case 1: SetNativePicture(imageBackground_, pictures_.stageUnlockChar1Sprites[0]); break;
        case 2: SetNativePicture(imageBackground_, pictures_.stageUnlockChar1Sprites[1]); break;
        case 3: SetNativePicture(imageBackground_, pictures_.stageUnlockChar1Sprites[2]); break;
        case 4: SetNativePicture(imageBackground_, pictures_.stageUnlockSprites[2]); break;
        default: SetNativePicture(imageBackground_, pictures_.stageUnlockSprites[0]); break;
    }
}

void SlotStage::SetReadyStage() {
    SetNativePicture(imageBackground_, pictures_.stageUnlockSprites[1]);
    isUnlock = true;
}

// Returns the cell to closed but leaves its number, stars and icon alone.
void SlotStage::Reset() {
    SetGradeStar(0);
    isUnlock = false;
}

void SlotStage::OnClickedOpenPopupInfoButton() {
    if (stageNum > DataMaster::stageOpenCount || !isUnlock) return;
    if (MenuManager* menu = MenuManager::getInstance()) menu->OnClickedPopupItemButton(stageNum, true);
}

}  // namespace berrova
