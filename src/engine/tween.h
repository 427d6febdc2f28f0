#pragma once
// Property tweens of a scene object: position, scale, rotation and alpha move from their
// value when the tween starts to a target over a number of seconds, through an easing curve.
#include <array>
#include <functional>

#include "engine/vec2.h"

namespace berrova::engine {

enum class Easing {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    ExpoIn, ExpoOut,
    BackIn, BackOut, BackInOut,
    ElasticOut,
    BounceOut,
};

// Eased fraction of progress t (clamped to 0..1). Ease(e, 0) == 0 and Ease(e, 1) == 1 for every curve;
// Back and Elastic overshoot in between.
float Ease(Easing easing, float t);

// Which clock drives a tween or an animator: game time stops while the game is paused,
// real time does not (popups shown over a paused game still animate).
enum class TimeMode { Game, Real };

enum class TweenProperty { Position, Scale, Rotation, Alpha };
inline constexpr int kTweenPropertyCount = 4;

// One running tween. Position and scale use both components; rotation (degrees) and alpha use x.
struct TweenState {
    bool running = false;
    Vec2 from{};
    Vec2 to{};
    double elapsed = 0.0;
    double duration = 0.0;
    Easing easing = Easing::Linear;
    TimeMode timeMode = TimeMode::Game;
    std::function<void()> onFinished;
};

// The tweens of one object, one slot per property. Owned by SceneObject; created on the first tween.
struct TweenSet {
    std::array<TweenState, kTweenPropertyCount> slots{};
    TweenState& operator[](TweenProperty p) { return slots[static_cast<std::size_t>(p)]; }
    const TweenState& operator[](TweenProperty p) const { return slots[static_cast<std::size_t>(p)]; }
};

}  // namespace berrova::engine
