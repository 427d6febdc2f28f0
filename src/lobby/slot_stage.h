#pragma once
// One cell of the stage map: the stage's number, the icon of its main goal and a background that
// says whether the stage is closed, ready, cleared with one to three stars, or beyond the range
// the map opens. The map owns a fixed set of slots and re-initialises them with new stage numbers
// as the page shown changes; a slot keeps nothing but what its last Init set.
#include <array>
#include <cstdint>
#include <string>

#include "definitions/data_master.h"
#include "stage_data/goal_set.h"

namespace berrova {

namespace engine {
class SceneObject;
}

class DBManager;
class GameProgress;

// The picture tables of the slots.
struct SlotPictures {
    // 0 closed, 1 ready (the next stage to play), 2 beyond the open range.
    std::array<std::string, 3> stageUnlockSprites{};
    // Cleared with 1, 2 and 3 stars.
    std::array<std::string, 3> stageUnlockChar1Sprites{};
    // Goal icons by icon index (SlotGoalIconIndex), for turn- and time-limited stages.
    std::array<std::string, 22> clearTypeTurnSprites{};
    std::array<std::string, 22> clearTypeTimeSprites{};
};

// The icon index of a stage's main goal: 19 for a stage with more mission steps, 20 and 21 for a
// single-step boss stage of boss type 'B' and 'C', otherwise the first goal kind the set holds in
// the map's order of importance (Ghost and Bat both 17, none of them Score). -1 for an empty set.
int SlotGoalIconIndex(const GoalSet& goals, int stepCount, char16_t bossType);

class SlotStage {
public:
    static constexpr int kGoalIconCount = 22;
    static constexpr int kMultiStepIcon = 19;

    // `root` carries the slot's button (bound to OnClickedOpenPopupInfoButton by the scene) and is
    // renamed "slotStage<number>" at each Init, so a script can press the slot of a stage.
    SlotStage(engine::SceneObject* root, engine::SceneObject* imageBackground, engine::SceneObject* imageGoalIcon,
              engine::SceneObject* textStageLevel, const SlotPictures& pictures);

    // Shows stage `index`: stars from the progress record and the goal icon from mission step 0
    // of the stage table (either may be null: no stars, the icon unchanged).
    void Init(int index, const GameProgress* progress, const DBManager* db);
    void SetGradeStar(int grade);
    void SetReadyStage();
    void SetUnlock(bool isOn) { isUnlock = isOn; }
    void Reset();
    // The slot's button: opens the stage's information popup when the slot is open and its stage
    // within the open range.
    void OnClickedOpenPopupInfoButton();

    bool IsUnlock() const { return isUnlock; }
    int StageNum() const { return stageNum; }
    int StarCount() const { return starCount; }

    engine::SceneObject* root() const { return root_; }
    engine::SceneObject* imageBackground() const { return imageBackground_; }
    engine::SceneObject* imageGoalIcon() const { return imageGoalIcon_; }
    engine::SceneObject* textStageLevel() const { return textStageLevel_; }

private:
    void ChooseGoalIcon(const DBManager& db);

    engine::SceneObject* root_;
    engine::SceneObject* imageBackground_;
    engine::SceneObject* imageGoalIcon_;
    engine::SceneObject* textStageLevel_;
    const SlotPictures& pictures_;
    bool isUnlock = false;
    int32_t stageNum = 0;
    int32_t starCount = 0;
};

}  // namespace berrova
