/*
 * Flies one picture to a target and reports its arrival. ShowReleaseEffect stores the flight's
 * data and starts the scale and position tweens; the end of the position tween runs
 * OnFinishedReleaseEffect, which calls the arrival callback, shows the burst and starts a 0.3 s
 * wait that ends in Recall. Recall can also cut a flight short, and then the callback does not
 * run. The stored ball, bomb type and target probe are set before the tweens start, because the
 * callback reads them from the element.
 */
#include "hud/release_effect.h"

#include "engine/scene_object.h"
#include "hud/hud_view.h"

namespace berrova {

ReleaseEffect::ReleaseEffect(engine::SceneObject& object, engine::Sequencer& sequencer)
    : engine::SequenceOwner(sequencer), object_(&object) {
    imageBall = object.Find("Ball");
    batAnim = object.Find("Bat");
    finishEffect = object.Find("Finish");
    trail = object.Find("Trail");
    Init();
}

void ReleaseEffect::Init() {
    hud::Show(batAnim, false);
    hud::Show(finishEffect, false);
    hud::Show(trail, false);
}

void ReleaseEffect::SetActive(bool active) { object_->SetActive(active); }

bool ReleaseEffect::IsActive() const { return object_->activeSelf(); }

void ReleaseEffect::ShowReleaseEffect(engine::ObjectPool<ReleaseEffect>* returnPool, const hud::FlightPlan& plan,
                                      const hud::FlightBall& flying, bool diffuse, BombType bomb,
                                      bool goalChange, hud::ArrivalProbe arrivalTarget,
                                      std::function<void(ReleaseEffect&)> onArrive) {
    // A wait left from an earlier flight would otherwise recall the element in the middle of the
    // new one.
    StopAllSequences();
    pool = returnPool;
    ball = flying;
    bombType = bomb;
    target = std::move(arrivalTarget);
    isDiffuseEffect = diffuse;
    isGoalChange = goalChange;
    onArrive_ = std::move(onArrive);
    // Marks the element's own copy of the ball, so that the arrival sees what the plan decided.
    if (plan.countsAsFrog) ball.isCoverFrog = true;
    if (plan.countsAsIce) ball.isIceBall = true;

    hud::Show(imageBall, !plan.showBat);
    hud::Show(batAnim, plan.showBat);
    if (!plan.showBat) hud::SetPicture(imageBall, plan.picture);
    hud::Show(trail, true);
    hud::Show(finishEffect, false);

    object_->StopTweens();
    object_->SetLocalPosition(plan.start);
    object_->SetLocalScale(plan.startScale);
    isFlying = plan.motion == hud::FlightMotion::ToPoint || plan.motion == hud::FlightMotion::OffSide;
    // Any other motion starts no tween, so no arrival follows and only Recall sends the element
    // back.
    if (!isFlying) return;
    object_->TweenScale({1.0f, 1.0f}, 0.8, engine::Easing::QuadOut);
    // Off at once, then easing into the slot: an icon that lingers by its ball covers the balls
    // still on the field.
    object_->TweenPosition(plan.target, plan.seconds, engine::Easing::QuadOut, [this] { OnFinishedReleaseEffect(); });
}

void ReleaseEffect::OnFinishedReleaseEffect() {
    StopAllSequences();
    isFlying = false;
    hud::Show(trail, false);
    hud::Show(imageBall, false);
    hud::Show(batAnim, false);
    if (onArrive_) onArrive_(*this);
    hud::Show(finishEffect, true);
    StartSequence(PlayArrival(), "PlayArrival");
}

engine::Sequence ReleaseEffect::PlayArrival() {
    co_await engine::WaitGame(0.3);
    Recall();
}

void ReleaseEffect::Recall() {
    if (!IsActive()) return;  // already back in the pool
    StopAllSequences();
    object_->StopTweens();
    isFlying = false;
    // Lets go of whatever the callback captured before the element is handed back.
    onArrive_ = {};
    Init();
    if (pool != nullptr) {
        pool->Push(this);
    } else {
        SetActive(false);
    }
}

}  // namespace berrova
