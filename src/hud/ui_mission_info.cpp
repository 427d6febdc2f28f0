// The opening of a stage: the mission-information popup and the ready/go banners.
#include "engine/scene_object.h"
#include "hud/hud_rules.h"
#include "hud/info_goals.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "services/audio_manager.h"
#include "stage_data/db_manager.h"

namespace berrova {

using hud::Show;

namespace {

constexpr engine::Vec2 kInfoRest{0.0f, 120.0f};
constexpr engine::Vec2 kMoreTurnRest{0.0f, -260.0f};
// Offset from a card's resting place to the start of its slide. A card enters from x = -900, and
// SlideOut subtracts the same offset, so it leaves through x = +900 on the other side.
constexpr engine::Vec2 kInfoSlide{-900.0f, 0.0f};

template <class Fn>
void Sound(Fn&& play) {
    if (AudioManager* audio = AudioManager::getInstance()) play(*audio);
}

void SlideOut(HudObject frame, engine::Vec2 rest) {
    if (frame != nullptr) frame->TweenPosition(rest - kInfoSlide, 0.4, engine::Easing::BackIn);
}

}  // namespace

// Both frames are placed at the start of their slide before the sequence runs, because
// PlayMissionInfo waits 0.1 s before it moves them; without this they would stand wherever the
// last popup left them.
void UIManager::ShowMissionPlayInfo(int missionStep, bool isTutorial) {
    missionStep_ = missionStep;
    SetActiveBlackFrame(true);
    Show(ui_.info.frame, true);
    Show(ui_.info.moreTurnFrame, true);
    hud::Place(ui_.info.frame, kInfoRest + kInfoSlide);
    hud::Place(ui_.info.moreTurnFrame, kMoreTurnRest + kInfoSlide);
    FillMissionInfo(missionStep);
    RestartSequence("PlayMissionInfo", PlayMissionInfo(isTutorial));
}

void UIManager::FillMissionInfo(int missionStep) {
    const MissionInfoElements& info = ui_.info;
    const DBManager* db = DBManager::getInstance();
    const int stage = stageNum_;
    // With no database the limit type falls back to limitType_, and the limit's number keeps
    // whatever it showed before.
    const LimitType limit = db != nullptr ? db->GetLimitType(stage, missionStep) : limitType_;
    const bool isTime = limit == LimitType::Time;
    Show(info.limitTime, isTime);
    Show(info.limitTurn, limit == LimitType::Turn);
    // The top panel's counter of the same limit shows from the card on.
    if (isTime) Show(ui_.top.limitTime, true);
    if (limit == LimitType::Turn) Show(ui_.top.limitTurn, true);
    if (db != nullptr) hud::SetNumber(info.limitValue, db->GetLimitValue(stage, missionStep));
    const bool multiStep = db != nullptr && db->GetStepCount(stage) > 0;
    if (stage == 1 || !multiStep) {
        hud::SetPicture(info.frameImage, isTime ? pictures_.ingameMissionTimeSprite : pictures_.ingameMissionSprite);
    } else {
        hud::SetPicture(info.frameImage, pictures_.ingameMissionMultiSprite);
    }
    Show(info.adMoreTurn, !isTime);
    Show(info.adMoreTime, isTime);

    // Stages from 9001 up show the rank panel in place of the goal slots and panels, and return
    // before FillInfoGoals can fill those in.
    if (stage > 9000) {
        for (const GoalSlotElements& e : info.icons) Show(e.slot, false);
        for (HudObject panel : info.panels) Show(panel, false);
        Show(info.rankPanel, true);
        return;
    }
    Show(info.rankPanel, false);
    hud::FillInfoGoals(info, pictures_, db, stage, missionStep, goalTypes_);
}

engine::Sequence UIManager::PlayMissionInfo(bool isTutorial) {
    HudObject frame = ui_.info.frame;
    HudObject moreTurn = ui_.info.moreTurnFrame;
    co_await engine::WaitGame(0.1);
    hud::Slide(frame, kInfoRest, kInfoSlide, 0.4);
    hud::Slide(moreTurn, kMoreTurnRest, kInfoSlide, 0.4);
    // In a tutorial both frames stay at rest, and this sequence does not hide them.
    if (isTutorial) co_return;
    // Counted from the start, the main card leaves at 1.3 s, the more-turn frame at 2.1 s, and
    // both are hidden at 2.7 s. The last slide takes 0.4 s, so it has ended by then.
    co_await engine::WaitGame(1.2);
    SlideOut(frame, kInfoRest);
    co_await engine::WaitGame(0.8);
    SlideOut(moreTurn, kMoreTurnRest);
    co_await engine::WaitGame(0.6);
    Show(frame, false);
    Show(moreTurn, false);
}

void UIManager::ShowStartUI(float delayTime) { RestartSequence("PlayStartUI", PlayStartUI(delayTime)); }

// With a delay of 1.5 the ready banner stands for 1.5 s, then go replaces it until 2.5 s. With
// zero or less there is no ready banner and no ready or go sound; the stage-start sound and the go
// banner follow after one frame.
engine::Sequence UIManager::PlayStartUI(float delayTime) {
    Show(ui_.overlay.stageReady, delayTime > 0.0f);
    if (delayTime > 0.0f) Sound([](AudioManager& audio) { audio.PlayReadySE(); });
    if (delayTime > 0.0f) {
        co_await engine::WaitGame(delayTime);
    } else {
        co_await engine::NextFrame();
    }
    Sound([](AudioManager& audio) { audio.PlayStageStartSE(); });
    Show(ui_.overlay.stageReady, false);
    Show(ui_.overlay.stageGo, true);
    if (delayTime > 0.0f) Sound([](AudioManager& audio) { audio.PlayGoSE(); });
    co_await engine::WaitGame(1.0);
    Show(ui_.overlay.stageGo, false);
}

}  // namespace berrova
