// GameMaster: the rules play follows while a lesson holds control, and their table.
#include "tutorial/lesson_rules.h"

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

namespace lessons {

bool StageMakesBombs(int stage) {
    switch (stage) {
        case 1: case 9: case 11: case 13: case 22: case 29: case 37: return true;
        default: return false;
    }
}

bool StepLetsBombGoOff(int step) {
    return step == 23 || (step >= 43 && step <= 45) || (step >= 52 && step <= 57) || step == 63 || step == 81 ||
           step == 92;
}

bool StepLetsItemAct(DataMaster::ItemType item, int step, DataMaster::BallType kind, bool isBare) {
    using Item = DataMaster::ItemType;
    if (!isBare) return false;
    switch (item) {
        case Item::Hammer:
        case Item::Pallette: return step == kItemButtonStep + 1;
        case Item::Rainbow: return step == kRainbowButtonStep + 1 && kind == DataMaster::BallType::White;
        case Item::Bomb:
        case Item::BombM: return step == kItemBombStep;
        case Item::End: break;
    }
    return false;
}

}  // namespace lessons

// Filled in when lessons land.
bool GameMaster::IsTutorialAllowBall(const Ball* /*ball*/) const { return true; }

// Filled in when lessons land.
bool GameMaster::IsTutorialAllowMatch() const { return true; }

bool GameMaster::IsTutorialAllowItem(ItemType item, const Ball& ball) const {
    return lessons::StepLetsItemAct(item, tutorialStep, ball.ballType, ball.IsColorBall() && ball.hp <= 0);
}

void GameMaster::PressItemInLesson(int /*index*/) {
    if (tutorialStep == lessons::kItemButtonStep) {
        tutorialStep = lessons::kItemButtonStep + 1;
    } else if (tutorialStep == lessons::kRainbowButtonStep) {
        tutorialStep = lessons::kRainbowButtonStep + 1;
        itemType = ItemType::Rainbow;
        isUseItemMode = true;
        Hud().SetItemButtonEffect(ItemType::Rainbow, true);
    }
}

bool GameMaster::LessonMakesBombs() const { return lessons::StageMakesBombs(StageNum()); }

bool GameMaster::LessonLetsBombGoOff() const { return lessons::StepLetsBombGoOff(tutorialStep); }

bool GameMaster::IsLessonBlueRefill() const { return isTutorialMission && tutorialStep == lessons::kBlueRefillStep; }

bool GameMaster::PassJumpLessonStep() {
    if (!isTutorialMission || tutorialStep != lessons::kJumpButtonStep) return false;
    tutorialStep = lessons::kJumpButtonStep + 1;
    return true;
}

}  // namespace berrova
