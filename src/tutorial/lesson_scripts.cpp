// GameMaster: the lesson a stage start begins, the panel lessons, stage 1's first chain, the jump
// button and time-limit lessons, the lessons' buttons, and the pieces the scripts share.
#include <algorithm>
#include <utility>

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "profile/preference_keys.h"
#include "tutorial/lesson_rules.h"
#include "tutorial/lessons.h"

namespace berrova {

namespace {

// The first lesson's three lemons, and where it lines them up.
constexpr std::array<float, 3> kFirstLessonX{-0.78f, 0.0f, 0.78f};
// PlayTutorialFirst finds its dropped lemons again by these spawn numbers, so they must match the
// numbers those balls receive. Without a match nothing glows.
constexpr std::array<int, 3> kFirstLessonBalls{37, 38, 39};
// The large panel stage 54's second tap shows, and the jump lesson's.
constexpr int kComboBombPanel = 36;
constexpr int kJumpPanel = 35;

}  // namespace

// The all-clear and bomb switches are derived from the current stage number, so they hold only for
// the stage this was called in.
void GameMaster::ResetLessonSwitches() {
    const int stage = StageNum();
    isFirstTutoBomb = false;
    const engine::Preferences* prefs = GetScene().GetPreferences();
    // Missing preferences count as a rainbow lesson not yet seen, the same as a stored count of 0.
    isFirstTutoRainbow = prefs == nullptr || Read(*prefs, keys::TutoRainbowCount) == 0;
    tutoBombCount = 1;
    isTutoAllClear = stage == lessons::kAllClearStage;
    isTutoBomb = stage == lessons::kFirstBombStage;
}

// The result says whether the lesson replaces the normal stage start, not whether one began: stage
// 5 starts its panel and still returns false, while stage 8 returns true.
bool GameMaster::StartTutorialOfStage() {
    const std::optional<lessons::StageLesson> lesson = lessons::LessonOfStage(StageNum());
    if (!lesson) return false;
    using S = lessons::Script;
    // Starting values for whichever script follows; several scripts set their own step, and
    // PlayTutorial also its own delay.
    delayWait = 0.5;
    tutorialStep = 0;
    recommandList.clear();
    switch (lesson->script) {
        case S::First: StartSequence(PlayTutorialFirst(), "PlayTutorialFirst"); break;
        case S::Panel: StartSequence(PlayTutorial(lesson->panel), "PlayTutorial"); break;
        case S::SmallPanel: StartSequence(PlayTutorialSmall(lesson->panel), "PlayTutorialSmall"); break;
        // This and Boss are the lessons whose table rows replace the start sequence, so the stage
        // start is reported here.
        case S::Ufo:
            Analytics().SendAnalyticsEvent(AnalyticsType::stage_Start, StageNum());
            StartSequence(PlayTutorialUFO(), "PlayTutorialUFO");
            break;
        case S::Boss:
            Analytics().SendAnalyticsEvent(AnalyticsType::stage_Start, StageNum());
            StartSequence(PlayTutorialBoss(), "PlayTutorialBoss");
            break;
        case S::ForceButton: StartSequence(PlayTutorialForceButton(), "PlayTutorialForceButton"); break;
        case S::ReaperFirst: StartSequence(PlayTutorialReaperFirst(), "PlayTutorialReaperFirst"); break;
        case S::Focus: StartSequence(PlayTutorialFocus(), "PlayTutorialFocus"); break;
    }
    return lesson->replacesStart;
}

// ---------------------------------------------------------------------------
// Shared pieces
// ---------------------------------------------------------------------------

BallRefList GameMaster::LessonBalls(std::initializer_list<int> spawnNumbers) const {
    // The result keeps the order of the numbers asked for, not that of ballList, and leaves out
    // numbers without a live colour ball. If ball 3 is gone, {2, 3, 4} gives two entries, so check
    // the size before indexing.
    BallRefList balls;
    for (int number : spawnNumbers) {
        for (Ball* ball : ballList) {
            if (!IsLive(ball) || !ball->IsColorBall() || ball->ballNum != number) continue;
            balls.emplace_back(ball);
            break;
        }
    }
    return balls;
}

engine::Vec2 GameMaster::LessonUiPoint(const Ball* ball) const {
    if (ball == nullptr) return {};
    // The overlay stands on the screen itself, not on the lifted layers of the ball-following pop-ups.
    return Hud().ChangeUIVector(ball->WorldPosition()) - engine::Vec2{0.0f, UIManager::kUiLift};
}

// The condition is tested before the first wait, so a step already reached costs no time;
// otherwise it is noticed up to one delayWait late.
engine::Sequence GameMaster::WaitLessonStep(std::function<bool()> reached) {
    while (!reached()) co_await engine::WaitGame(delayWait);
}

engine::Sequence GameMaster::PlayLessonReadyGo(double readyTime) {
    UIManager& ui = Hud();
    ui.SetActiveBlackFrame(false);
    ui.ShowStartUI(static_cast<float>(readyTime));
    // Play unlocks after this wait. A readyTime of 0 skips it and unlocks at once.
    if (readyTime > 0.0) co_await engine::WaitGame(readyTime);
    isPlayable = true;
}

// The step rises whatever it is now, so the button is put away with the press that counts.
// PlayTutorialFocus waits for this move from 11 to 12.
void GameMaster::OnClickedFocusBoxButton() {
    ++tutorialStep;
    if (objTutoboxButton != nullptr) objTutoboxButton->SetActive(false);
}

// Tied to steps 81 and 121, so a repeated press at 82 or 122 adds nothing.
void GameMaster::OnClickedTutoBombButton() {
    if (tutorialStep == 121 || tutorialStep == 81) ++tutorialStep;
}

void GameMaster::OnClickCloseTutorialButton() {
    UIManager& ui = Hud();
    ui.HideTutoImageText();
    ui.HideTutorialDesc();
    ui.SetActiveTutorialFrame(false);
}

// ---------------------------------------------------------------------------
// Stage 1: the first chain
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::PlayTutorialFirst() {
    UIManager& ui = Hud();
    if (isNewStageClear) Analytics().SendAnalyticsEvent(AnalyticsType::Login7, StageNum());
    // IsTutorialAllowMatch accepts any released chain it is asked about at 91 and 92, moving the
    // step to 92 and then 93. The two loops below wait for those moves.
    tutorialStep = 91;
    isTutorialMission = true;
    co_await engine::WaitGame(2.0);

    // Three lemons drop in side by side, the lesson's first chain.
    for (float x : kFirstLessonX) {
        Ball* ball = CreateTypeBall(BallType::Yellow);
        if (ball == nullptr) continue;
        // Only x changes; keeping the created height lets the three come down side by side.
        ball->SetLocalPosition({x, ball->LocalPosition().y});
        ballList.push_back(ball);
    }
    co_await engine::WaitGame(2.0);

    ui.SetActiveForceButton(false);
    ui.SetActiveBlackFrame(false);
    ui.ShowTutoSmallObject(0);
    ui.ShowTextTutorialDesc();
    co_await engine::WaitGame(0.5);

    // Kept as references because these balls can burst during the waits; refill asks each one
    // again whether it is live.
    const BallRefList lessonBalls = LessonBalls({kFirstLessonBalls[0], kFirstLessonBalls[1], kFirstLessonBalls[2]});
    recommandList.clear();
    isPlayable = true;
    isGameMode = true;

    // Leaves the glow alone while the player touches or draws. An emptied recommandList is
    // refilled from the surviving lemons, and a filled one is kept, with dead entries skipped.
    // Capturing lessonBalls by reference works because both live in this sequence's frame across
    // its waits.
    const auto refill = [this, &lessonBalls] {
        if (isTouched || !checkList.empty()) return;
        if (recommandList.empty()) {
            for (const BallRef& ref : lessonBalls) {
                if (Ball* ball = ref.Get(); IsLive(ball)) recommandList.push_back(ball);
            }
        }
        // With no lemon left, the glow already on the field is not cleared.
        if (recommandList.empty()) return;
        HideAllGlowBall();
        for (Ball* ball : recommandList) {
            if (IsLive(ball)) ball->ShowGlowEffect(true);
        }
    };
    while (tutorialStep < 92) {
        refill();
        co_await engine::WaitGame(2.0);
    }

    recommandList.clear();
    ui.HideTutoImageText();
    ui.HideTutorialDesc();
    co_await engine::WaitGame(0.3);

    // While the step is 92 new balls come back blue and lower: any chain of them ends the lesson.
    while (tutorialStep <= 92) {
        // The finder is given a short time and restarted on each pass, so it searches again as the
        // field refills.
        autoFindTime = 2;
        RestartSequence(kAutoFindMatchBall, PlayAutoFindMatchBall());
        co_await engine::WaitGame(2.0);
    }
    isTutorialMission = false;
    ui.HideTutoImageText();
    ui.HideTutorialDesc();
    ui.SetActiveTutorialFrame(false);
    ui.SetActiveForceButton(true);
    // The start sequence runs the score and limit counters already: one of each is enough.
    ResetFindMatchWaitTime(false);
    // Puts back the time that the loop above cut to 2.
    autoFindTime = autoFindTimeMax;
}

// ---------------------------------------------------------------------------
// Panels
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::PlayTutorial(int index) {
    // Table rows without a panel carry -1; leaving here comes before play or the jump button is
    // locked.
    if (index < 0) co_return;
    UIManager& ui = Hud();
    const int stage = StageNum();
    isTutorialMission = true;
    ui.SetActiveForceButton(false);
    // Polls faster than the 0.5 set by StartTutorialOfStage. Nothing here sets it back, so the web
    // and jail lessons started below begin with 0.1 too.
    delayWait = 0.1;
    tutorialStep = 1;
    ui.SetActiveBlackFrame(true);
    co_await engine::WaitGame(1.0);

    if (stage == 113) {
        // The water-drop lesson's frogs: a block of nine in the middle of the field.
        for (size_t at : {23, 24, 25, 30, 31, 32, 37, 38, 39}) {
            // These are positions in ballList, not spawn numbers. Rows start at 23, 30 and 37,
            // seven apart; a short list or an unsuitable ball just leaves a gap in the block.
            if (at >= ballList.size()) continue;
            Ball* ball = ballList[at];
            if (!IsLive(ball) || !ball->IsColorBall()) continue;
            ball->AddFrog(1, false);
            // The frog list must learn of the ball as well as the ball of its frog.
            frogs.frogList.push_back(ball);
        }
    }
    if (missionStep == 0) co_await engine::WaitGame(2.5);

    ui.ShowTutoObject(index);
    co_await engine::WaitGame(2.0);
    // The button comes after the panel has stood for a while, so an early tap cannot dismiss it
    // unread.
    if (objTutoFrameButton != nullptr) objTutoFrameButton->SetActive(true);
    co_await WaitLessonStep([this] { return tutorialStep >= 2; });
    ui.HideTutoObject();

    // Hands over before the release below, so PlayTutorialBox starts with the black frame up and
    // isTutorialMission still set.
    if (index == 13 && stage == 19) {
        StartSequence(PlayTutorialBox(), "PlayTutorialBox");
        co_return;
    }
    // Two panels share this lesson: the first tap takes the step from 1 to 2, the second from 2 to
    // 3.
    if (index == 14) {
        co_await engine::WaitGame(0.5);
        ui.ShowTutoObject(kComboBombPanel);
        co_await engine::WaitGame(1.0);
        if (objTutoFrameButton != nullptr) objTutoFrameButton->SetActive(true);
        co_await WaitLessonStep([this] { return tutorialStep > 2; });
        ui.HideTutoObject();
    }
    ui.SetActiveBlackFrame(false);
    isTutorialMission = false;
    co_await engine::WaitGame(0.5);

    // Stays -1 for panels without a small follow-up. Panels 19 and 22 leave through co_return
    // instead, because their guided chains handle the jump button and unlock play themselves.
    int followUp = -1;
    switch (index) {
        case 1: followUp = 1; break;
        case 2: followUp = 2; break;
        case 3: followUp = 3; break;
        case 7: followUp = 5; break;
        case 10: followUp = 7; break;
        case 20: followUp = 11; break;
        case 24: followUp = 26; break;
        case 27: followUp = 12; break;
        case 34: followUp = 14; break;
        case 19: StartSequence(PlayTutorialWebFirst(), "PlayTutorialWebFirst"); co_return;
        case 22: StartSequence(PlayTutorialJailFirst(), "PlayTutorialJailFirst"); co_return;
        default: break;
    }
    if (followUp >= 0) ui.ShowTutoSmallObject(followUp);
    ui.SetActiveForceButton(true);
    co_await PlayLessonReadyGo(limitType == LimitType::Time ? 1.0 : 0.0);
}

// Takes no control: step, mission flag and isPlayable stay untouched, so play goes on around the
// small panel.
engine::Sequence GameMaster::PlayTutorialSmall(int index) {
    co_await engine::WaitGame(5.0);
    Hud().ShowTutoSmallObject(index);
}

// ---------------------------------------------------------------------------
// The jump button and the time limit
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::PlayTutorialForceButton() {
    UIManager& ui = Hud();
    isTutorialMission = true;
    ui.SetActiveForceButton(false);
    // A holding step: PassJumpLessonStep refuses presses until 8 is set below.
    tutorialStep = 7;
    ui.SetActiveBlackFrame(true);
    co_await engine::WaitGame(1.0);
    co_await engine::WaitGame(2.5);

    // The jump the lesson asks for is given: one turn more.
    ++leftTurn;
    ui.DrawLeftTurn(leftTurn);
    ui.SetActiveForceButton(true);
    // Raised for the lesson and put back by MoveDefaultDepthForceButton once the press has come;
    // keep the two calls paired.
    ui.MoveFrontDepthForceButton();
    ui.ShowTutoObject(kJumpPanel);
    // Set last, when the extra turn, the button and the panel are all in place for the press.
    tutorialStep = lessons::kJumpButtonStep;
    while (tutorialStep < lessons::kJumpButtonStep + 1) co_await engine::WaitGame(0.1);

    ui.MoveDefaultDepthForceButton();
    ui.HideTutoObject();
    ui.SetActiveBlackFrame(false);
    isTutorialMission = false;
    isPlayable = true;
    co_await engine::WaitGame(0.5);
    co_await PlayLessonReadyGo(limitType == LimitType::Time ? 1.0 : 0.0);
}

engine::Sequence GameMaster::PlayTutorialFocus() {
    UIManager& ui = Hud();
    tutorialStep = 11;
    isTutorialMission = true;
    co_await engine::WaitGame(4.0);
    ui.ShowTutoFocusObject(7);
    co_await engine::WaitGame(2.0);
    if (objTutoboxButton != nullptr) objTutoboxButton->SetActive(true);
    while (tutorialStep < 12) co_await engine::WaitGame(0.1);
    ui.HideTutoFocusObject();
    ui.SetActiveBlackFrame(false);
    isTutorialMission = false;
    const bool timed = limitType == LimitType::Time;
    // A timed stage stays locked until PlayLessonReadyGo has waited its 1.0.
    if (!timed) isPlayable = true;
    co_await PlayLessonReadyGo(timed ? 1.0 : 0.0);
}

}  // namespace berrova
