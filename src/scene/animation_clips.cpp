#include "scene/animation_clips.h"

#include <utility>

#include "engine/tween.h"

namespace berrova::clips {
namespace {

using engine::AnimationClip;
using engine::Easing;
using engine::Keyframe;
using engine::Vec2;

// Linear keyframes between eased samples: enough pieces that a curve reads as a curve.
constexpr int kEaseSteps = 6;

constexpr Vec2 S(float uniform) { return {uniform, uniform}; }

// Appends keyframes to a track, each leg starting where the last one ended.
template <typename T>
class Keys {
public:
    Keys(std::vector<Keyframe<T>>& track, T start) : track_(&track) { track_->push_back({0.0f, start}); }

    // Moves from the last key to `value` at `time` along `easing`.
    Keys& To(float time, T value, Easing easing = Easing::Linear) {
        const Keyframe<T> from = track_->back();
        const int steps = easing == Easing::Linear ? 1 : kEaseSteps;
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            const float t = from.time + (time - from.time) * f;
            const T v = i == steps ? value : from.value + (value - from.value) * engine::Ease(easing, f);
            track_->push_back({t, v});
        }
        return *this;
    }
    // Keeps the last value until `time`.
    Keys& Hold(float time) { return To(time, track_->back().value); }

private:
    std::vector<Keyframe<T>>* track_;
};

template <typename T>
Keys<T> Track(std::vector<Keyframe<T>>& track, T start) {
    return Keys<T>(track, start);
}

AnimationClip Clip(const char* name, float length, bool loop = false) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    return clip;
}

// The same motion played backwards: at time t it shows the pose of `clip` at length - t, so a
// reverse started at 1 - t of the forward clip carries on from the very same pose.
template <typename T>
std::vector<Keyframe<T>> Mirror(const std::vector<Keyframe<T>>& track, float length) {
    std::vector<Keyframe<T>> out;
    out.reserve(track.size());
    for (auto it = track.rbegin(); it != track.rend(); ++it) out.push_back({length - it->time, it->value});
    return out;
}

AnimationClip Reversed(const AnimationClip& clip, const char* name) {
    AnimationClip out = Clip(name, clip.length, clip.loop);
    out.position = Mirror(clip.position, clip.length);
    out.scale = Mirror(clip.scale, clip.length);
    out.rotation = Mirror(clip.rotation, clip.length);
    out.alpha = Mirror(clip.alpha, clip.length);
    return out;
}

// A fade of the object's alpha from 0 to `to`, easing in and out.
AnimationClip Fade(const char* name, float length, float to) {
    AnimationClip clip = Clip(name, length);
    Track(clip.alpha, 0.0f).To(length, to, Easing::SineInOut);
    return clip;
}

// A breathing loop: out to the peak at half time and back, easing both ways.
AnimationClip Breath(const char* name, float length, float peakScale, float lowAlpha) {
    AnimationClip clip = Clip(name, length, true);
    const float half = length * 0.5f;
    Track(clip.scale, S(1.0f)).To(half, S(peakScale), Easing::SineInOut).To(length, S(1.0f), Easing::SineInOut);
    if (lowAlpha < 1.0f) {
        Track(clip.alpha, 1.0f).To(half, lowAlpha, Easing::SineInOut).To(length, 1.0f, Easing::SineInOut);
    }
    return clip;
}

// --- Field ---------------------------------------------------------------------------------------

void FieldClips(std::vector<GameClip>& out) {
    const AnimationClip dim = Fade(kSelectBlack, kFieldDimSeconds, kFieldDimAlpha);
    out.push_back({ClipOwner::Field, dim});
    out.push_back({ClipOwner::Field, Reversed(dim, kSelectBlackRe)});
}

// --- Ball ----------------------------------------------------------------------------------------

void BallClips(std::vector<GameClip>& out) {
    // The body's size is chosen by the ball's kind, so the knock is a tilt and a hop, not a scale.
    AnimationClip hit = Clip(kAniBallAni, 0.3f);
    Track(hit.rotation, 0.0f)
        .To(0.06f, -12.0f, Easing::QuadOut)
        .To(0.13f, 8.0f, Easing::SineInOut)
        .To(0.2f, -4.0f, Easing::SineInOut)
        .To(0.3f, 0.0f, Easing::SineOut);
    Track(hit.position, Vec2{})
        .To(0.06f, {0.0f, 0.06f}, Easing::QuadOut)
        .To(0.16f, {}, Easing::QuadIn)
        .Hold(0.3f);
    out.push_back({ClipOwner::Ball, hit});

    out.push_back({ClipOwner::Ball, Breath(kFocusBall, 0.6f, 1.15f, 0.6f)});

    // The pop of a burst fruit: a quick swell, then it shrinks to a point as it fades.
    AnimationClip burst = Clip(kDestroyBall, 0.25f);
    Track(burst.scale, S(1.0f)).To(0.05f, S(1.12f), Easing::QuadOut).To(0.25f, S(0.25f), Easing::QuadIn);
    Track(burst.alpha, 1.0f).Hold(0.06f).To(0.25f, 0.0f, Easing::QuadIn);
    out.push_back({ClipOwner::Ball, burst});

    // Also played by the clear popup's coin counter, so it keeps to scale and alpha.
    AnimationClip coin = Clip(kDestroyCoinBall, 0.33f);
    Track(coin.scale, S(0.4f))
        .To(0.1f, S(1.2f), Easing::BackOut)
        .To(0.18f, S(1.0f), Easing::SineOut)
        .Hold(0.33f);
    Track(coin.rotation, 0.0f).To(0.1f, -10.0f, Easing::QuadOut).To(0.2f, 0.0f, Easing::SineInOut).Hold(0.33f);
    Track(coin.alpha, 1.0f).Hold(0.2f).To(0.33f, 0.0f, Easing::QuadIn);
    out.push_back({ClipOwner::Ball, coin});

    AnimationClip jelly = Clip(kJellyEffect, 0.45f);
    Track(jelly.scale, S(1.0f))
        .To(0.08f, {1.25f, 0.8f}, Easing::QuadOut)
        .To(0.18f, {0.85f, 1.15f}, Easing::SineInOut)
        .To(0.28f, {1.1f, 0.92f}, Easing::SineInOut)
        .To(0.36f, S(1.0f), Easing::SineOut)
        .Hold(0.45f);
    Track(jelly.alpha, 1.0f).Hold(0.3f).To(0.45f, 0.0f, Easing::QuadIn);
    out.push_back({ClipOwner::Ball, jelly});

    // A ball that lands squashes along the ground and springs back; the bottom stays on the
    // ground (the body's radius is 0.375 on screen), so the squash moves its carrier down a little.
    AnimationClip land = Clip(kLandBall, 0.24f);
    Track(land.scale, S(1.0f))
        .To(0.05f, {1.14f, 0.86f}, Easing::QuadOut)
        .To(0.14f, {0.95f, 1.05f}, Easing::SineInOut)
        .To(0.24f, S(1.0f), Easing::SineOut);
    Track(land.position, Vec2{})
        .To(0.05f, {0.0f, -0.0525f}, Easing::QuadOut)
        .To(0.14f, {0.0f, 0.019f}, Easing::SineInOut)
        .To(0.24f, {}, Easing::SineOut);
    out.push_back({ClipOwner::Ball, land});
}

// --- Bomb ----------------------------------------------------------------------------------------

void BombClips(std::vector<GameClip>& out) {
    // Shown for 0.2 s at each bomb that goes off: a flash that bursts out and is gone.
    AnimationClip blast = Clip(kBombEvent, 0.2f);
    Track(blast.scale, S(0.4f)).To(0.08f, S(1.3f), Easing::QuadOut).To(0.2f, S(1.5f), Easing::SineOut);
    Track(blast.rotation, 0.0f).To(0.2f, 15.0f, Easing::QuadOut);
    Track(blast.alpha, 1.0f).Hold(0.1f).To(0.2f, 0.0f, Easing::QuadIn);
    out.push_back({ClipOwner::Bomb, blast});
}

// --- Boss ----------------------------------------------------------------------------------------

void BossClips(std::vector<GameClip>& out) {
    // Shown for 0.3 s at the boss.
    AnimationClip hit = Clip(kHitBoss, 0.3f);
    Track(hit.scale, S(0.6f)).To(0.08f, S(1.15f), Easing::BackOut).To(0.3f, S(1.0f), Easing::SineOut);
    Track(hit.alpha, 1.0f).Hold(0.15f).To(0.3f, 0.0f, Easing::QuadIn);
    out.push_back({ClipOwner::Boss, hit});

    // Shown for 0.5 s at the boss, and at half size at a box or an ice block that stands a hit:
    // the size is the caller's, so this one spins and flashes without scaling.
    AnimationClip blast = Clip(kHitBossBomb, 0.5f);
    Track(blast.rotation, 0.0f).To(0.5f, 40.0f, Easing::QuadOut);
    Track(blast.alpha, 0.3f).To(0.05f, 1.0f, Easing::QuadOut).Hold(0.25f).To(0.5f, 0.0f, Easing::QuadIn);
    out.push_back({ClipOwner::Boss, blast});
}

// --- Obstacles -----------------------------------------------------------------------------------

void ObstacleClips(std::vector<GameClip>& out) {
    out.push_back({ClipOwner::Obstacles, Breath(kTimeWarn, 0.5f, 1.2f, 0.5f)});
}

// --- HUD, popups and lobby -----------------------------------------------------------------------

void HudClips(std::vector<GameClip>& out) {
    AnimationClip blink = Clip(kBlinkAni, 0.6f, true);
    Track(blink.alpha, 1.0f).To(0.3f, 0.2f, Easing::SineInOut).To(0.6f, 1.0f, Easing::SineInOut);
    out.push_back({ClipOwner::Hud, blink});

    // The lobby hides the black frame 0.5 s after it starts fading back.
    const AnimationClip black = Fade(kAllBlack, 0.5f, 1.0f);
    out.push_back({ClipOwner::Hud, black});
    out.push_back({ClipOwner::Hud, Reversed(black, kAllBlackRe)});

    AnimationClip slot = Clip(kSlotPulse, 0.3f);
    Track(slot.scale, S(1.0f))
        .To(0.1f, S(1.3f), Easing::QuadOut)
        .To(0.2f, S(0.94f), Easing::SineInOut)
        .To(0.3f, S(1.0f), Easing::SineOut);
    out.push_back({ClipOwner::Hud, slot});

    AnimationClip ready = Clip(kReady, 0.4f);
    Track(ready.scale, S(0.3f)).To(0.25f, S(1.15f), Easing::QuadOut).To(0.4f, S(1.0f), Easing::SineInOut);
    Track(ready.alpha, 0.0f).To(0.15f, 1.0f, Easing::QuadOut).Hold(0.4f);
    out.push_back({ClipOwner::Hud, ready});

    // Go drops in from large, overshoots small and settles.
    AnimationClip go = Clip(kGo, 0.4f);
    Track(go.scale, S(1.8f))
        .To(0.2f, S(0.92f), Easing::QuadIn)
        .To(0.3f, S(1.05f), Easing::SineOut)
        .To(0.4f, S(1.0f), Easing::SineInOut);
    Track(go.alpha, 0.0f).To(0.15f, 1.0f, Easing::QuadOut).Hold(0.4f);
    out.push_back({ClipOwner::Hud, go});

    AnimationClip open = Clip(kSlideIn, 0.35f);
    Track(open.scale, S(0.6f)).To(0.22f, S(1.06f), Easing::QuadOut).To(0.35f, S(1.0f), Easing::SineInOut);
    Track(open.alpha, 0.0f).To(0.15f, 1.0f, Easing::QuadOut).Hold(0.35f);
    out.push_back({ClipOwner::Hud, open});

    out.push_back({ClipOwner::Hud, Breath(kPulse, 0.6f, 1.1f, 1.0f)});

    AnimationClip card = Clip(kShow, 0.35f);
    Track(card.scale, Vec2{0.0f, 1.0f})
        .To(0.22f, S(1.1f), Easing::QuadOut)
        .To(0.35f, S(1.0f), Easing::SineInOut);
    out.push_back({ClipOwner::Hud, card});

    AnimationClip press = Clip(kPress, 0.2f);
    Track(press.scale, S(1.0f))
        .To(0.08f, S(0.88f), Easing::QuadOut)
        .To(0.16f, S(1.05f), Easing::SineInOut)
        .To(0.2f, S(1.0f), Easing::SineOut);
    out.push_back({ClipOwner::Hud, press});
}

// --- Effects -------------------------------------------------------------------------------------

void EffectClips(std::vector<GameClip>& out) {
    // The character crouches, springs up 90 UI units, lands with a squash and settles.
    AnimationClip jump = Clip(kMoxaJump, 0.6f);
    Track(jump.position, Vec2{})
        .Hold(0.08f)
        .To(0.3f, {0.0f, 90.0f}, Easing::QuadOut)
        .To(0.48f, {}, Easing::QuadIn)
        .Hold(0.6f);
    Track(jump.scale, S(1.0f))
        .To(0.08f, {1.15f, 0.85f}, Easing::QuadOut)
        .To(0.16f, {0.9f, 1.12f}, Easing::QuadOut)
        .To(0.3f, S(1.0f), Easing::SineInOut)
        .Hold(0.46f)
        .To(0.5f, {1.2f, 0.82f}, Easing::QuadOut)
        .To(0.56f, {0.95f, 1.05f}, Easing::SineInOut)
        .To(0.6f, S(1.0f), Easing::SineOut);
    out.push_back({ClipOwner::Effects, jump});

    AnimationClip touch = Clip(kTouch, 0.3f);
    Track(touch.scale, S(0.5f)).To(0.3f, S(1.3f), Easing::QuadOut);
    Track(touch.alpha, 1.0f).To(0.3f, 0.0f, Easing::QuadIn);
    out.push_back({ClipOwner::Effects, touch});
}

// --- Lessons -------------------------------------------------------------------------------------

void LessonClips(std::vector<GameClip>& out) {
    // The hand bobs from 25 below its carrier to 25 above, 0.75 s each way.
    AnimationClip hand = Clip(kTutorialHandClick, 1.5f, true);
    Track(hand.position, Vec2{0.0f, -25.0f})
        .To(0.75f, {0.0f, 25.0f}, Easing::SineInOut)
        .To(1.5f, {0.0f, -25.0f}, Easing::SineInOut);
    out.push_back({ClipOwner::Lessons, hand});

    out.push_back({ClipOwner::Lessons, Breath(kTutorialFocus, 0.6f, 1.06f, 0.7f)});
}

}  // namespace

std::vector<GameClip> GameClips() {
    std::vector<GameClip> out;
    out.reserve(kStateNames.size());
    FieldClips(out);
    BallClips(out);
    BombClips(out);
    BossClips(out);
    ObstacleClips(out);
    HudClips(out);
    EffectClips(out);
    LessonClips(out);
    return out;
}

void AddGameClips(engine::AnimationLibrary& library) {
    for (GameClip& entry : GameClips()) library.Add(std::move(entry.clip));
}

void AddGameClips(engine::AnimationLibrary& library, ClipOwner owner) {
    for (GameClip& entry : GameClips()) {
        if (entry.owner == owner) library.Add(std::move(entry.clip));
    }
}

}  // namespace berrova::clips
