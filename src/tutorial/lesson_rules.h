#pragma once
// The rules stage play follows while a lesson holds control, keyed on the lesson's step
// (GameMaster::tutorialStep) or on the stage. Pure answers; the play controller asks them through
// its lesson operations (GameMaster::LessonMakesBombs and its siblings, lesson_rules.cpp).
#include "definitions/data_master.h"

namespace berrova::lessons {

// A chain long enough for a bomb still leaves it in these lesson stages.
bool StageMakesBombs(int stage);
// A bomb goes off only at these lesson steps (and the step then moves on by one).
bool StepLetsBombGoOff(int step);
// At this step burst balls come back blue and new balls spawn one unit lower.
inline constexpr int kBlueRefillStep = 92;
// The jump lesson waits at this step for a press on the jump button, which moves it on by one.
inline constexpr int kJumpButtonStep = 8;

// The item lessons: a press on an item button moves the first on from this step to the next, and
// the rainbow's from its step to the next with the rainbow armed.
inline constexpr int kItemButtonStep = 21;
inline constexpr int kRainbowButtonStep = 31;
// The step at which the bomb items' lesson lets them act.
inline constexpr int kItemBombStep = 62;
// Whether an armed item acts at this lesson step on a ball of `kind` (`isBare`: a colour ball
// without covers). The hammer and the palette act at 22, the rainbow at 32 on a white ball, the
// bomb items at 62; anything else leaves the item armed.
bool StepLetsItemAct(DataMaster::ItemType item, int step, DataMaster::BallType kind, bool isBare);

}  // namespace berrova::lessons
