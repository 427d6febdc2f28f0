// GameMaster: the guided first chains of the web, jail and reaper lessons, where only the lesson's
// balls may join and the hand sweeps over them.
#include <utility>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

namespace {

// The lesson ball counts only while it is still on the field in the deal it was taken in.
void AppendLive(GameMaster::BallList& out, const BallRefList& balls) {
    for (const BallRef& ref : balls) {
        if (Ball* ball = ref.Get(); IsLive(ball)) out.push_back(ball);
    }
}

}  // namespace

void GameMaster::SweepHandBetween(Ball* from, Ball* to, double seconds) {
    if (!IsLive(from) || !IsLive(to)) return;
    Hud().PlayTutorialHandMove(LessonUiPoint(from), LessonUiPoint(to), seconds);
}

void GameMaster::StartGuidedChain(const BallRefList& balls) {
    recommandList.clear();
    AppendLive(recommandList, balls);
    HideAllGlowBall();
    for (Ball* ball : recommandList) ball->ShowGlowEffect(false);
}

engine::Sequence GameMaster::GuideChain(BallRefList balls, std::function<bool()> reached) {
    while (!reached()) {
        if (!isSelectBlack) {
            isSelectBlack = true;
            PlaySelectBlack(true);
        }
        const bool drawing = isTouched || !checkList.empty();
        if (!drawing) {
            if (recommandList.empty()) AppendLive(recommandList, balls);
            HideAllGlowBall();
            for (Ball* ball : recommandList) {
                if (IsLive(ball)) ball->ShowGlowEffect(false);
            }
        }
        autoFindTime = autoFindTimeMax + 2;
        co_await engine::WaitGame(delayWait);
    }
}

engine::Sequence GameMaster::PlayGuidedFirstChain(int step, int smallPanel, bool showDesc, BallRefList balls,
                                                  Ball* handFrom) {
    UIManager& ui = Hud();
    tutorialStep = step;
    isTutorialMission = true;
    ui.SetActiveForceButton(false);
    ui.ShowTutoSmallObject(smallPanel);
    if (showDesc) ui.ShowTextTutorialDesc();
    isSelectBlack = true;
    PlaySelectBlack(true);
    co_await engine::WaitGame(0.5);

    // The hand sweeps from the first lesson piece to the last ball of the chain it asks for.
    Ball* handTo = nullptr;
    for (const BallRef& ref : balls) {
        if (Ball* ball = ref.Get(); ball != nullptr && ball->ballNum == 2) handTo = ball;
    }
    SweepHandBetween(handFrom, handTo, 1.5);
    StartGuidedChain(balls);
    co_await engine::WaitGame(0.5);
    isPlayable = true;
    co_await GuideChain(balls, [this, step] { return tutorialStep > step; });

    isTutorialMission = false;
    ui.HideTutorialHand();
    ui.HideTutorialDesc();
    ui.SetActiveForceButton(true);
    autoFindTime = autoFindTimeMax;
    co_await engine::WaitGame(1.0);
    ui.ShowStartUI(0.0f);
}

engine::Sequence GameMaster::PlayTutorialWebFirst() {
    BallRefList balls = LessonBalls({2, 3, 4});
    Ball* from = balls.size() == 3 ? balls[2].Get() : nullptr;
    co_await PlayGuidedFirstChain(96, 10, true, std::move(balls), from);
}

engine::Sequence GameMaster::PlayTutorialJailFirst() {
    BallRefList balls = LessonBalls({2, 3, 4});
    // The first jail: a UFO-kind ball with the first badge that still has its locks.
    Ball* jail = nullptr;
    for (Ball* ball : ballList) {
        if (IsLive(ball) && ball->ballType == BallType::UFO && ball->ufoIndex == 0 && ball->lockCount > 0) {
            jail = ball;
            break;
        }
    }
    Ball* handFrom = jail != nullptr ? jail : (balls.size() == 3 ? balls[2].Get() : nullptr);
    if (jail != nullptr) balls.emplace_back(jail);
    // Without its jail the lesson could never end: it then asks for the web lesson's chain of three.
    co_await PlayGuidedFirstChain(jail != nullptr ? 97 : 96, 25, false, std::move(balls), handFrom);
}

engine::Sequence GameMaster::PlayTutorialReaperFirst() {
    UIManager& ui = Hud();
    tutorialStep = 98;
    delayWait = 0.5;
    ui.SetActiveBlackFrame(true);
    co_await engine::WaitGame(4.0);

    isTutorialMission = true;
    ui.SetActiveForceButton(false);
    ui.SetActiveBlackFrame(false);
    ui.ShowTutoSmallObject(27);
    isSelectBlack = true;
    PlaySelectBlack(true);
    // Balls 30 and 31, the first reaper, balls 32 to 34, a second reaper, balls 35 and 36.
    const BallList& reaperList = reapers.reaperList;
    Ball* firstReaper = !reaperList.empty() ? reaperList.front() : nullptr;
    Ball* secondReaper = reaperList.size() > 2 ? reaperList.back() : (reaperList.size() == 2 ? reaperList[1] : nullptr);
    BallRefList balls = LessonBalls({30, 31});
    if (IsLive(firstReaper)) balls.emplace_back(firstReaper);
    for (const BallRef& ref : LessonBalls({32, 33, 34})) balls.push_back(ref);
    if (IsLive(secondReaper)) balls.emplace_back(secondReaper);
    for (const BallRef& ref : LessonBalls({35, 36})) balls.push_back(ref);
    const BallRefList ends = LessonBalls({31, 35});
    if (ends.size() == 2) SweepHandBetween(ends[0].Get(), ends[1].Get(), 1.5);
    StartGuidedChain(balls);
    co_await engine::WaitGame(0.5);
    isPlayable = true;
    co_await GuideChain(balls, [this] { return tutorialStep >= 99; });

    isTutorialMission = false;
    ui.HideTutoObject();
    ui.HideTutorialHand();
    ui.SetActiveForceButton(true);
    autoFindTime = autoFindTimeMax;
    co_await engine::WaitGame(1.0);
    ui.ShowStartUI(0.0f);
}

}  // namespace berrova
