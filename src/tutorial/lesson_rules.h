#pragma once
// The rules stage play follows while a lesson holds control, keyed on the lesson's step
// (GameMaster::tutorialStep) or on the stage. Pure answers; the play controller asks them through
// its lesson operations (GameMaster::LessonMakesBombs and its siblings, lesson_rules.cpp).
namespace berrova::lessons {

// A chain long enough for a bomb still leaves it in these lesson stages.
bool StageMakesBombs(int stage);
// A bomb goes off only at these lesson steps (and the step then moves on by one).
bool StepLetsBombGoOff(int step);
// At this step burst balls come back blue and new balls spawn one unit lower.
inline constexpr int kBlueRefillStep = 92;
// The jump lesson waits at this step for a press on the jump button, which moves it on by one.
inline constexpr int kJumpButtonStep = 8;

}  // namespace berrova::lessons
