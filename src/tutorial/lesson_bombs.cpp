// GameMaster: the bomb lessons. Stage 19 turns a ball into a large bomb for the player to set off;
// stage 13 stops play at the first bomb a chain leaves until the player sets it off.
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

namespace {

// The ball with this spawn number is tried first; the range 21 to 29, both ends included, is the
// fallback.
constexpr int kBoxLessonBall = 26;
constexpr int kBoxLessonFirst = 21;
constexpr int kBoxLessonLast = 29;
constexpr int kAfterBoxPanel = 8;
constexpr int kAfterBombPanel = 6;

bool IsPlainColourBall(const Ball* ball) { return IsLive(ball) && ball->IsColorBall() && ball->hp == 0; }

}  // namespace

// Waits for a press that begins on the bomb and then for the lift, which may happen anywhere. It
// also ends when the bomb is gone or has become another type, or when tutorialStep has moved past
// `step`; only the lift advances the step here.
engine::Sequence GameMaster::WaitBombTouched(BallRef bomb, int step) {
    UIManager& ui = Hud();
    const engine::Input& input = scene_->GetInput();
    bool touched = false;
    // Looked at every frame, so no press or lift between two looks is missed.
    while (tutorialStep <= step) {
        // Looked up again after every suspension, since the ball may have vanished in the frame
        // between.
        Ball* ball = bomb.Get();
        if (ball == nullptr || ball->ballType != BallType::Bomb) break;
        ui.SetPositionTutorialHandClick(LessonUiPoint(ball));
        if (input.Began() && BallUnderFinger(scene_->GetCamera().ScreenToWorld(input.ScreenPosition())) == ball) {
            touched = true;
            SetBombArea(ball);
            ball->ShowBombFireMark();
        }
        if (touched && input.Ended()) {
            tutorialStep = step + 1;
            DisableBombArea(ball);
            break;
        }
        co_await engine::NextFrame();
    }
}

void GameMaster::PointHandAtLessonBomb(Ball* bomb) {
    UIManager& ui = Hud();
    ui.SetActiveBlackFrame(false);
    if (bomb != nullptr) ui.PlayTutorialHandClick(LessonUiPoint(bomb));
    ui.ShowTutoFocusHandFrame();
    ui.HideTutoImageText();
    ui.HideTutorialDesc();
    if (objTutoFrameButton != nullptr) objTutoFrameButton->SetActive(false);
}

// Gives play back however the wait ended: with the bomb gone, SetOffLessonBomb does nothing and
// the rest still runs.
void GameMaster::EndBombLesson(BallRef bomb) {
    UIManager& ui = Hud();
    SetOffLessonBomb(bomb);
    ui.HideTutorialHand();
    ui.SetActiveTutorialFrame(false);
    ui.SetActiveBlackFrame(false);
    isPlayable = true;
    isSelectBlack = false;
    PlaySelectBlack(false);
}

void GameMaster::SetOffLessonBomb(BallRef bomb) {
    Ball* ball = bomb.Get();
    if (ball == nullptr || ball->ballType != BallType::Bomb) return;
    bombList.emplace_back(ball);
    // The area is set again because the lift in WaitBombTouched has just disabled it.
    SetBombArea(ball);
    StartSequence(BombPlay(), kBombPlay);
}

// Turns a plain colour ball into a large bomb, waits for the player to touch it and sets it off.
// With no suitable ball the lesson shrinks to its pauses, yet still ends through EndBombLesson, so
// play is not left locked.
engine::Sequence GameMaster::PlayTutorialBox() {
    UIManager& ui = Hud();
    tutorialStep = 81;
    isTutorialMission = true;
    isPlayable = false;
    ui.SetActiveBlackFrame(true);
    co_await engine::WaitGame(0.5);

    Ball* target = nullptr;
    if (Ball* ball = FindBallBySpawnNumber(kBoxLessonBall); IsPlainColourBall(ball)) target = ball;
    for (Ball* ball : ballList) {
        // Skips the search when the preferred ball was found, and otherwise stops after the first
        // match in list order.
        if (target != nullptr) break;
        if (IsPlainColourBall(ball) && ball->ballNum >= kBoxLessonFirst && ball->ballNum <= kBoxLessonLast) target = ball;
    }
    // The raw pointer is used only up to the next wait; from there on the lesson goes through this
    // reference.
    BallRef bomb(target);
    if (target == nullptr) {
        co_await engine::WaitGame(0.5);
    } else {
        Sound([](AudioManager& audio) { audio.PlayBombBornSE(); });
        target->InitBomb(BombType::BombL);
        if (engine::SceneObject* effect = TakeShownEffect(ShownEffect::BombS)) {
            effect->SetWorldPosition(target->WorldPosition());
            StartSequence(PlayBombEffect(effect, ShownEffect::BombS));
        }
        co_await engine::WaitGame(0.5);
        PointHandAtLessonBomb(bomb.Get());
        co_await engine::WaitGame(0.5);
        co_await WaitBombTouched(bomb, 81);
    }

    EndBombLesson(bomb);
    isTutorialMission = false;
    ui.ShowStartUI(limitType == LimitType::Time ? 1.0f : 0.0f);
    // The closing panel belongs to stage 19; a run on another stage ends without it.
    if (StageNum() == 19) {
        co_await engine::WaitGame(1.0);
        ui.ShowTutoSmallObject(kAfterBoxPanel);
    }
}

// Wraps the pointer in a BallRef before the sequence starts, because the steps outlast the caller
// and the ball may not.
void GameMaster::PlayTutorialBomb(Ball* bomb, BombType /*type*/) {
    StartSequence(PlayTutorialBombSteps(BallRef(bomb)), "PlayTutorialBomb");
}

engine::Sequence GameMaster::PlayTutorialBombSteps(BallRef bomb) {
    UIManager& ui = Hud();
    tutorialStep = 121;
    delayWait = 0.02;
    isPlayable = false;
    ui.SetActiveBlackFrame(true);
    co_await engine::WaitGame(0.5);

    // If the bomb has gone during the pause, the hand is not shown, WaitBombTouched returns at
    // once and EndBombLesson hands play back.
    if (Ball* ball = bomb.Get()) {
        PointHandAtLessonBomb(ball);
        co_await engine::WaitGame(0.5);
    }
    co_await WaitBombTouched(bomb, 121);

    EndBombLesson(bomb);
    ui.ShowTutoSmallObject(kAfterBombPanel);
}

}  // namespace berrova
