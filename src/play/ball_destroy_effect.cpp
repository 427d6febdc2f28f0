/*
 * Bursts a ball into a ring of drops that fly outwards, shrink and fade. The drops are built once
 * and reused, so each start has to reset what the last run left behind. The object must be active
 * before StartDestroyEffect is called; that call picks the picture, launches the tweens and starts
 * a timed sequence that ends in DestroyEffect.
 */
#include "play/ball_destroy_effect.h"

#include <cmath>
#include <numbers>

#include "engine/scene_object.h"
#include "play/ball_pictures.h"

namespace berrova {
namespace {

constexpr int kSparkOrder = 1100;
// Drops start at the ball's middle and end this far out (world units): just past the fruit.
constexpr float kDropReach = 0.6f;
constexpr float kDropStartScale = 0.75f;
constexpr float kDropEndScale = 0.35f;
constexpr float kSplashTurnDegrees = 23.0f;

}  // namespace

BallDestroyEffect::BallDestroyEffect(engine::SceneObject& parent, engine::Sequencer& sequencer, float seconds)
    : engine::SequenceOwner(sequencer), time(seconds) {
    particleRenderer = &parent.CreateChild("Spark");
    // Drop i is turned to 60 * i - 90 degrees, so drop 0 points right, matching the angle 0 at
    // which Splash sends it.
    for (int i = 0; i < kDropCount; ++i) {
        engine::SceneObject& drop = particleRenderer->CreateChild("Drop" + std::to_string(i));
        engine::Sprite& sprite = drop.AddSprite();
        sprite.picture = pictures::Spark(0);
        sprite.sortingOrder = kSparkOrder;
        // The particle picture points up; each drop points the way it flies.
        drop.SetLocalRotation(360.0f * static_cast<float>(i) / kDropCount - 90.0f);
    }
    particleRenderer->SetActive(false);
}

// A PlayDestroy still waiting would otherwise resume on a destroyed object.
BallDestroyEffect::~BallDestroyEffect() { StopAllSequences(); }

void BallDestroyEffect::SetActive(bool active) { particleRenderer->SetActive(active); }

bool BallDestroyEffect::IsActive() const { return particleRenderer->activeSelf(); }

void BallDestroyEffect::StartDestroyEffect(engine::ObjectPool<BallDestroyEffect>* fromPool, BallType ballType, int skinType) {
    if (!IsActive()) return;
    pool = fromPool;
    // Colour 2 with skin 1 gives 7; with any other skin it gives 2. A kind that is neither a
    // colour nor Rock falls back to 0.
    if (DataMaster::IsColor(ballType)) {
        material_ = ToInt(ballType) + (skinType == 1 ? 5 : 0);
    } else {
        material_ = ballType == BallType::Rock ? 10 : 0;
    }
    for (engine::SceneObject* drop : particleRenderer->children()) drop->sprite()->picture = pictures::Spark(material_);
    Splash();
    RestartSequence("DestroyEffect", PlayDestroy());
}

void BallDestroyEffect::Splash() {
    // Turning the parent keeps pictures and flight paths aligned. The turn runs from 0 to 345
    // degrees in 16 steps, then repeats.
    particleRenderer->SetLocalRotation(kSplashTurnDegrees * static_cast<float>(splashCount_++ % 16));
    particleRenderer->SetAlpha(1.0f);
    particleRenderer->TweenAlpha(0.0f, time, engine::Easing::QuadIn);
    int i = 0;
    for (engine::SceneObject* drop : particleRenderer->children()) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i++) / kDropCount;
        // Tweens left from an earlier splash must stop before the reset, or they would keep moving
        // the drop.
        drop->StopTweens();
        drop->SetLocalPosition({});
        drop->SetLocalScale(kDropStartScale);
        drop->TweenPosition({std::cos(angle) * kDropReach, std::sin(angle) * kDropReach}, time, engine::Easing::QuadOut);
        drop->TweenScale({kDropEndScale, kDropEndScale}, time, engine::Easing::QuadIn);
    }
}

engine::Sequence BallDestroyEffect::PlayDestroy() {
    // Same length as the tweens, so the object leaves once the drops have faded.
    co_await engine::WaitGame(time);
    DestroyEffect();
}

void BallDestroyEffect::DestroyEffect() {
    if (!IsActive()) return;
    if (pool != nullptr) pool->Push(this);
    else SetActive(false);
}

}  // namespace berrova
