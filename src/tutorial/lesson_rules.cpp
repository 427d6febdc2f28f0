// GameMaster: the rules play follows while a lesson holds control, and their table.
#include "tutorial/lesson_rules.h"

#include <algorithm>

#include "definitions/data_master.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

namespace lessons {
namespace {

// Both ends are included: Numbered(ball, 2, 4) takes spawn numbers 2, 3 and 4.
bool Numbered(const LessonBall& ball, int first, int last) { return ball.spawnNumber >= first && ball.spawnNumber <= last; }

// The first UFO, or the first jailed ball (a UFO-kind ball that still has locks).
bool FirstUfo(const LessonBall& ball) { return ball.isUfo && ball.ufoIndex == 0; }
// Once lockCount reaches 0 the same ball no longer passes here, though FirstUfo still takes it.
bool FirstJail(const LessonBall& ball) { return FirstUfo(ball) && ball.lockCount > 0; }

}  // namespace

// Step 95 has no case, so any ball may join there, while StepLetsChainCount still asks that step's
// chain for six.
bool StepLetsBallJoin(int step, const LessonBall& ball) {
    switch (step) {
        case 93: return Numbered(ball, 2, 7) || FirstUfo(ball);
        case 94: return Numbered(ball, 2, 8);
        case 96: return Numbered(ball, 2, 4);
        case 97: return Numbered(ball, 2, 4) || FirstJail(ball);
        case 98: return Numbered(ball, 30, 36) || ball.isReaper;
        case 99: return Numbered(ball, 2, 8) || ball.spawnNumber == 15;
        default: return true;
    }
}

// Step 93 alone limits the first ball. At 96 a ball numbered 20 may start a chain, though
// StepLetsBallJoin would refuse it as a later one.
bool StepLetsBallStart(int step, const LessonBall& ball) {
    return step != 93 || Numbered(ball, 2, 7) || FirstUfo(ball);
}

// A step without a case refuses the chain, so the lesson stays where it is. With UFOs left out of
// count, step 93 needs all of balls 2 to 7 and a UFO-kind ball besides.
bool StepLetsChainCount(int step, const LessonChain& chain) {
    switch (step) {
        case 41: return chain.count >= 3 && chain.ufoTargeted;
        case 42: return chain.count >= 4 && chain.ufoTargeted;
        case 51: return chain.count >= 7;
        case 91: case 92: return true;
        case 93: return chain.count >= 6 && chain.holdsUfo;
        case 94: case 95: return chain.count >= 6;
        case 96: return chain.count >= 3;
        case 97: return chain.count >= 3 && chain.holdsUfo;
        case 98: return chain.count >= 3;
        case 99: return chain.count >= 8;
        default: return false;
    }
}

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
    // This comes before the item is looked at, so even the right item at its right step does
    // nothing to a covered ball.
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

namespace {

// A reaper must be of the Link kind and flagged isReaperBall; a Link ball without the flag gets no
// pass at step 98.
lessons::LessonBall LessonBallOf(const Ball& ball) {
    const bool isUfo = ball.ballType == DataMaster::BallType::UFO;
    return {ball.ballNum, isUfo, ball.ufoIndex, ball.lockCount,
            ball.ballType == DataMaster::BallType::Link && ball.isReaperBall};
}

}  // namespace

// An empty checkList means this ball would open the chain, so the start rule answers; with balls
// already in it the join rule does. Outside a lesson, or for a null ball, the answer is yes.
bool GameMaster::IsTutorialAllowBall(const Ball* ball) const {
    if (!isTutorialMission || ball == nullptr) return true;
    const lessons::LessonBall piece = LessonBallOf(*ball);
    return checkList.empty() ? lessons::StepLetsBallStart(tutorialStep, piece) : lessons::StepLetsBallJoin(tutorialStep, piece);
}

// Asks the join rule even when checkList is empty, where IsTutorialAllowBall would ask the start
// rule.
bool GameMaster::LessonLetsJoin(const Ball* ball) const {
    return !isTutorialMission || ball == nullptr || lessons::StepLetsBallJoin(tutorialStep, LessonBallOf(*ball));
}

// Not a pure question: a yes also moves tutorialStep on, so ask once for a released chain. Three
// balls at step 96 give true and step 97, which ends the wait in PlayGuidedFirstChain; asking
// again would judge the same chain by step 97's rule.
bool GameMaster::IsTutorialAllowMatch() {
    lessons::LessonChain chain;
    chain.count = matchCheckCount;
    chain.ufoTargeted = ufos.isTargetUFO;
    chain.holdsUfo = std::any_of(checkList.begin(), checkList.end(), [](const Ball* ball) {
        return ball != nullptr && ball->ballType == DataMaster::BallType::UFO;
    });
    if (!lessons::StepLetsChainCount(tutorialStep, chain)) return false;
    ++tutorialStep;
    return true;
}

bool GameMaster::IsTutorialAllowItem(ItemType item, const Ball& ball) const {
    return lessons::StepLetsItemAct(item, tutorialStep, ball.ballType, ball.IsColorBall() && ball.hp <= 0);
}

// The first item press moves 21 to 22 and leaves arming alone; the rainbow press moves 31 to 32
// and arms the rainbow here. At other steps a press changes nothing.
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

// True only for the press that moves step 8 to 9, which ends the wait in PlayTutorialForceButton.
// A second press finds 9 and gets false.
bool GameMaster::PassJumpLessonStep() {
    if (!isTutorialMission || tutorialStep != lessons::kJumpButtonStep) return false;
    tutorialStep = lessons::kJumpButtonStep + 1;
    return true;
}

}  // namespace berrova
