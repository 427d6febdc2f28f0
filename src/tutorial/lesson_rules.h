#pragma once
// The rules stage play follows while a lesson holds control, keyed on the lesson's step
// (GameMaster::tutorialStep) or on the stage. Pure answers; the play controller asks them through
// its lesson operations (GameMaster::LessonMakesBombs and its siblings, lesson_rules.cpp).
#include "definitions/data_master.h"

namespace berrova::lessons {

// What the rules need to know of a ball.
struct LessonBall {
    int spawnNumber = 0;
    bool isUfo = false;     // a UFO-kind ball (UFOs and jailed balls)
    int ufoIndex = 0;
    int lockCount = 0;
    bool isReaper = false;
};

// Whether the ball may join the chain being drawn at `step` (every step not listed lets any ball).
bool StepLetsBallJoin(int step, const LessonBall& ball);
// Whether the ball may start a chain at `step`.
bool StepLetsBallStart(int step, const LessonBall& ball);

// What the rules need to know of a released chain.
struct LessonChain {
    int count = 0;             // linked balls that are not UFOs, not reapers and not locked
    bool ufoTargeted = false;  // the chain touched a UFO
    bool holdsUfo = false;     // a UFO-kind ball is in the chain
};
// Whether the released chain counts at `step` (it then moves the lesson on by one).
bool StepLetsChainCount(int step, const LessonChain& chain);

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
