/*
 * Maps progress to eased fractions and runs the tweens of a SceneObject. The Tween methods pass
 * the current value and the target to StartTween, which fills the one slot kept for that property;
 * UpdateTweens then advances the running slots and writes values back through ApplyTweenValue.
 * Starting a tween on a busy property replaces the old one, and its callback is dropped without
 * being called.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include <tweeny/easing.h>

#include "engine/scene_object.h"

namespace berrova::engine {

float Ease(Easing easing, float t) {
    // Both ends are returned as exact values, without relying on the rounding of a curve's
    // formula.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::QuadIn: return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Easing::QuadOut: return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Easing::QuadInOut: return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Easing::CubicIn: return E::cubicIn.run(t, 0.0f, 1.0f);
        case Easing::CubicOut: return E::cubicOut.run(t, 0.0f, 1.0f);
        case Easing::CubicInOut: return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Easing::SineIn: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Easing::SineOut: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Easing::SineInOut: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Easing::ExpoIn: return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Easing::ExpoOut: return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Easing::BackIn: return E::backIn.run(t, 0.0f, 1.0f);
        case Easing::BackOut: return E::backOut.run(t, 0.0f, 1.0f);
        case Easing::BackInOut: return E::backInOut.run(t, 0.0f, 1.0f);
        case Easing::ElasticOut: return E::elasticOut.run(t, 0.0f, 1.0f);
        case Easing::BounceOut: return E::bounceOut.run(t, 0.0f, 1.0f);
    }
    // Reached for a value outside the enumeration, which is treated as linear.
    return t;
}

// --- SceneObject's tween members ---

void SceneObject::TweenPosition(Vec2 target, double seconds, Easing easing, std::function<void()> onFinished,
                                TimeMode timeMode) {
    StartTween(TweenProperty::Position, localPosition_, target, seconds, easing, std::move(onFinished), timeMode);
}

void SceneObject::TweenScale(Vec2 target, double seconds, Easing easing, std::function<void()> onFinished,
                             TimeMode timeMode) {
    StartTween(TweenProperty::Scale, localScale_, target, seconds, easing, std::move(onFinished), timeMode);
}

void SceneObject::TweenRotation(float targetDegrees, double seconds, Easing easing,
                                std::function<void()> onFinished, TimeMode timeMode) {
    // Degrees are interpolated as plain numbers, not the short way round: from 350 to 10 a linear
    // tween passes 180 at half time.
    StartTween(TweenProperty::Rotation, {localRotation_, 0.0f}, {targetDegrees, 0.0f}, seconds, easing,
               std::move(onFinished), timeMode);
}

void SceneObject::TweenAlpha(float target, double seconds, Easing easing, std::function<void()> onFinished,
                             TimeMode timeMode) {
    StartTween(TweenProperty::Alpha, {alpha_, 0.0f}, {target, 0.0f}, seconds, easing, std::move(onFinished),
               timeMode);
}

void SceneObject::StartTween(TweenProperty property, Vec2 from, Vec2 to, double seconds, Easing easing,
                             std::function<void()> onFinished, TimeMode timeMode) {
    // Allocated on first use, so an object that is never tweened carries no slots.
    if (!tweens_) tweens_ = std::make_unique<TweenSet>();
    TweenState& t = (*tweens_)[property];
    t.running = true;
    t.from = from;
    t.to = to;
    t.elapsed = 0.0;
    // Zero, negative, infinite and NaN lengths all become 0, which also keeps UpdateTweens from
    // dividing by them.
    t.duration = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    t.easing = easing;
    t.timeMode = timeMode;
    t.onFinished = std::move(onFinished);
    // The target shows at once, but the slot stays running: the next UpdateTweens finds 0 elapsed
    // not below 0 duration, finishes the tween and calls onFinished there.
    if (t.duration == 0.0) ApplyTweenValue(property, to);
}

void SceneObject::ApplyTweenValue(TweenProperty property, Vec2 value) {
    switch (property) {
        case TweenProperty::Position: localPosition_ = value; break;
        case TweenProperty::Scale: localScale_ = value; break;
        case TweenProperty::Rotation: localRotation_ = value.x; break;
        case TweenProperty::Alpha: alpha_ = value.x; break;
    }
}

bool SceneObject::IsTweening(TweenProperty property) const { return tweens_ && (*tweens_)[property].running; }

bool SceneObject::IsTweening() const {
    return tweens_ && std::any_of(tweens_->slots.begin(), tweens_->slots.end(),
                                  [](const TweenState& t) { return t.running; });
}

// Leaves the property at the value it has reached and drops the callback uncalled. The set itself
// stays allocated, so a callback may stop tweens while UpdateTweens is looping over it.
void SceneObject::StopTween(TweenProperty property) {
    if (!tweens_) return;
    TweenState& t = (*tweens_)[property];
    t.running = false;
    t.onFinished = nullptr;
}

void SceneObject::StopTweens() {
    if (!tweens_) return;
    for (int i = 0; i < kTweenPropertyCount; ++i) StopTween(static_cast<TweenProperty>(i));
}

// Needs tweens_ to exist, as it is dereferenced unchecked. Slots go in enumeration order, so a
// tween that a callback starts in a later slot is already advanced by this call, while one in the
// same or an earlier slot waits for the next.
void SceneObject::UpdateTweens(double gameDelta, double realDelta) {
    for (int i = 0; i < kTweenPropertyCount; ++i) {
        const auto property = static_cast<TweenProperty>(i);
        TweenState& t = (*tweens_)[property];
        if (!t.running) continue;
        // A negative delta counts as 0, so a tween never runs backwards.
        t.elapsed += std::max(0.0, t.timeMode == TimeMode::Real ? realDelta : gameDelta);
        if (t.elapsed < t.duration) {
            const float k = Ease(t.easing, static_cast<float>(t.elapsed / t.duration));
            // With 0.5 of 2 seconds elapsed, progress is 0.25 and QuadIn gives 0.0625; from 10 to
            // 26 the value is 10 + 16 * 0.0625 = 11.
            ApplyTweenValue(property, t.from + (t.to - t.from) * k);
            continue;
        }
        // Finished: land exactly on the target, then free the slot before the callback so that the
        // callback may start a new tween of the same property.
        ApplyTweenValue(property, t.to);
        t.running = false;
        std::function<void()> onFinished = std::move(t.onFinished);
        // A moved-from std::function has an unspecified state, so the slot is emptied explicitly.
        t.onFinished = nullptr;
        if (onFinished) onFinished();
    }
}

}  // namespace berrova::engine
