// Flying icons: the choice of flight, the pool of icons, and the slot pulse on arrival.
#include "engine/scene_object.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "services/audio_manager.h"

namespace berrova {

using hud::Show;

namespace {

void PlayTumbo() {
    if (AudioManager* audio = AudioManager::getInstance()) audio->PlayTumboBarSE();
}

}  // namespace

void UIManager::PlayScoreUpSound() const {
    if (AudioManager* audio = AudioManager::getInstance()) audio->PlayScoreUpSE();
}

// Turns a slot's world position into the pool's space, where the icons fly: the offset from the
// pool times sizeFix. With a slot at (3, 4), a pool at (1, 1) and a sizeFix of 100, the target is
// (200, 300). A missing slot gives (0, 0), and a missing pool element counts as standing at the
// origin.
engine::Vec2 UIManager::SlotTarget(GoalSlot slot) const {
    const HudObject object = Slot(slot).slot;
    if (object == nullptr) return {};
    const engine::Vec2 poolPos = ui_.effects.starPool != nullptr ? ui_.effects.starPool->WorldPosition() : engine::Vec2{};
    return (object->WorldPosition() - poolPos) * sizeFix;
}

// ChooseFlight makes the plan, and this object answers its questions about the slots. The target
// probe is handed on unasked, to be called on arrival.
void UIManager::ShowReleaseEffectOf(const hud::FlightBall& ball, hud::ArrivalProbe target, bool isGoToLeft,
                                    bool isDiffuseEffect, BombType bombType, int spritePick, bool isTutoEffect) {
    const hud::FlightPlan plan =
        hud::ChooseFlight(ball, isGoToLeft, isDiffuseEffect, isTutoEffect, spritePick, *this, pictures_, rand);
    // An icon that would only be recorded shows nothing and answers no slot; holding a pooled
    // element for it until the stage ends would only shrink the pool.
    if (plan.motion == hud::FlightMotion::None || plan.motion == hud::FlightMotion::RecordOnly) return;
    Launch(plan, ball, isDiffuseEffect, bombType, false, std::move(target));
}

// Handles only key colours, which fly off the side, and Over, which flies to its slot; for other
// types nothing is launched.
void UIManager::ShowReleaseEffect(BallType type, engine::Vec2 ballPos, bool isGoToLeft) {
    hud::FlightPlan plan;
    hud::FlightBall flying;
    plan.start = ChangeUIVector(ballPos);
    flying.uiPosition = plan.start;
    if (DataMaster::IsColor(type)) {
        // A reaper's key colour flies away; it answers no slot.
        flying.kind = BallType::End;
        plan.motion = hud::FlightMotion::OffSide;
        if (const std::string* key = PictureAt(pictures_.reaperBallKeySprites, ToInt(type))) plan.picture = *key;
        // The height is drawn anew for each icon between 360 and 480, so that keys leaving
        // together do not all follow one path.
        plan.target = {isGoToLeft ? -hud::kOffScreenX : hud::kOffScreenX, rand.NextFloat(360.0f, 480.0f)};
        plan.seconds = 0.4;
        plan.startScale = 1.5f;
    } else if (type == BallType::Over) {
        if (!IsSlotOpen(GoalSlot::Over)) return;
        flying.kind = BallType::Over;
        plan.motion = hud::FlightMotion::ToPoint;
        plan.picture = pictures_.overIconSprite;
        plan.target = SlotTarget(GoalSlot::Over);
        plan.seconds = 0.55;
        plan.startScale = 2.0f;
    } else {
        return;
    }
    Launch(plan, flying, false, BombType::End, false, nullptr);
}

// Maps the bomb type to a slot: sizes 0 to 3 go to their bomb slots, End stands for the boss slot,
// and anything else is ignored. OnFinishedReleaseEffect_2 repeats this mapping on arrival, so the
// two must change together.
void UIManager::ShowGoalChangeEffectAt(engine::Vec2 worldPos, BombType bombType) {
    const int size = ToInt(bombType);
    GoalSlot slot = GoalSlot::Boss;
    if (size >= 0 && size < 4) {
        slot = BombSlot(size);
    } else if (bombType != BombType::End) {
        return;
    }
    if (!IsSlotShown(slot)) return;
    hud::FlightPlan plan;
    plan.motion = hud::FlightMotion::ToPoint;
    plan.start = ChangeUIVector(worldPos);
    plan.target = SlotTarget(slot);
    plan.seconds = 0.55;
    plan.startScale = 2.0f;
    if (slot == GoalSlot::Boss) {
        // Read back from the info elements' boss icon, so that icon must have its picture before
        // this runs.
        plan.picture = hud::PictureOf(ui_.info.icons[static_cast<std::size_t>(GoalSlot::Boss)].icon);
    } else if (const std::string* picture = PictureAt(pictures_.ufoHitBallSprites, size)) {
        // A size without a picture of its own borrows the first one in the list.
        plan.picture = *picture;
    } else if (const std::string* first = PictureAt(pictures_.ufoHitBallSprites, 0)) {
        plan.picture = *first;
    }
    hud::FlightBall flying;
    flying.kind = BallType::Bomb;
    flying.uiPosition = plan.start;
    Launch(plan, flying, false, bombType, true, nullptr);
}

// Takes an element from the pool and starts the flight. If the pool has none to give, the flight
// is dropped along with its arrival, so the slot does not pulse either.
void UIManager::Launch(const hud::FlightPlan& plan, const hud::FlightBall& ball, bool isDiffuseEffect,
                       BombType bombType, bool isGoalChange, hud::ArrivalProbe target) {
    ReleaseEffect* effect = starPool.Pop();
    if (effect == nullptr) return;
    effect->ShowReleaseEffect(&starPool, plan, ball, isDiffuseEffect, bombType, isGoalChange, std::move(target),
                              [this](ReleaseEffect& arrived) {
                                  // Goal-change icons pulse their slot directly; the others go
                                  // through ChooseArrival, which decides from the ball and its
                                  // target.
                                  if (arrived.isGoalChange) {
                                      OnFinishedReleaseEffect_2(arrived.bombType);
                                  } else {
                                      OnFinishedReleaseEffect(arrived);
                                  }
                              });
    // An element stays listed after it lands and may be popped again later, so it is added only if
    // it is not there yet.
    if (std::find(releaseEffectList.begin(), releaseEffectList.end(), effect) == releaseEffectList.end()) {
        releaseEffectList.push_back(effect);
    }
}

void UIManager::PulseSlot(GoalSlot slot) {
    if (!IsSlotOpen(slot)) return;
    hud::Pulse(Slot(slot).slot);
    PlayScoreUpSound();
}

void UIManager::OnFinishedReleaseEffect(const ReleaseEffect& effect) {
    // The probe is asked now and not at launch, so the answer fits the state of the target at the
    // moment of arrival.
    const hud::ArrivalTarget target = effect.target ? effect.target() : hud::ArrivalTarget{};
    const hud::ArrivalAnswer answer = hud::ChooseArrival(effect.ball, effect.isDiffuseEffect, target, *this);
    if (answer.pulse) PulseSlot(*answer.pulse);
    if (answer.playTumbo) PlayTumbo();
}

// Unlike PulseSlot, this neither checks whether the slot is open nor plays a sound.
void UIManager::OnFinishedReleaseEffect_2(BombType bombType) {
    const int size = ToInt(bombType);
    if (size >= 0 && size < 4) {
        hud::Pulse(Slot(BombSlot(size)).slot);
    } else if (bombType == BombType::End) {
        hud::Pulse(Slot(GoalSlot::Boss).slot);
    }
}

void UIManager::ClearAllReleaseEffect() {
    // Icons still flying go back to the pool too, or the pool would run dry over a few stages.
    while (!releaseEffectList.empty()) {
        ReleaseEffect* effect = releaseEffectList.back();
        // The entry leaves the list before Recall runs. Elements that have already landed and gone
        // back are listed too; Recall returns at once for those, so none is pushed to the pool
        // twice.
        releaseEffectList.pop_back();
        if (effect != nullptr) effect->Recall();
    }
}

}  // namespace berrova
