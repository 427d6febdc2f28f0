/*
 * Exercises the easing curves on their own, then tweens on scene objects driven by UpdateTree,
 * whose two time steps are game time and real time in that order. Each test starts tweens,
 * advances time by chosen steps and reads back values, callback counts and IsTweening. No real
 * clock is involved, so every step is an explicit number. Callbacks capture the tests' local
 * variables by reference, which works because updates happen only within those variables' scope.
 */
#include "engine/tween.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene_object.h"

namespace berrova::engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

const Easing kAllEasings[] = {
    Easing::Linear,  Easing::QuadIn,   Easing::QuadOut,   Easing::QuadInOut,  Easing::CubicIn,  Easing::CubicOut,
    Easing::CubicInOut, Easing::SineIn, Easing::SineOut,  Easing::SineInOut,  Easing::ExpoIn,   Easing::ExpoOut,
    Easing::BackIn,  Easing::BackOut,  Easing::BackInOut, Easing::ElasticOut, Easing::BounceOut,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Easing e : kAllEasings) {
        const int id = static_cast<int>(e);
        EXPECT_EQ(Ease(e, 0.0f), 0.0f) << id;
        EXPECT_EQ(Ease(e, 1.0f), 1.0f) << id;
        EXPECT_EQ(Ease(e, -3.0f), 0.0f) << id;
        EXPECT_EQ(Ease(e, 4.0f), 1.0f) << id;
        // NaN counts as the start of the curve. Passing it through would fail here, since NaN
        // equals nothing, itself included.
        EXPECT_EQ(Ease(e, NAN), 0.0f) << id;
        const float mid = Ease(e, 0.5f);
        // The bounds are wide on purpose: some curves may leave the 0 to 1 range on the way, but
        // must stay finite and near it.
        EXPECT_TRUE(std::isfinite(mid) && mid > -1.0f && mid < 2.0f) << id;
    }
    EXPECT_FLOAT_EQ(Ease(Easing::Linear, 0.25f), 0.25f);
    EXPECT_LT(Ease(Easing::QuadIn, 0.5f), 0.5f);
    EXPECT_GT(Ease(Easing::QuadOut, 0.5f), 0.5f);
    EXPECT_LT(Ease(Easing::BackIn, 0.2f), 0.0f);  // pulls back before moving
}

// Reads the tweened property as a vector, starts a tween of it.
struct PropertyCase {
    const char* name;
    TweenProperty property;
    // Rotation and alpha use only x. Their y must be 0, because Read returns 0 there and the test
    // compares whole vectors.
    Vec2 target;
};

Vec2 Read(const SceneObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::Position: return o.localPosition();
        case TweenProperty::Scale: return o.localScale();
        case TweenProperty::Rotation: return {o.localRotation(), 0};
        case TweenProperty::Alpha: return {o.alpha(), 0};
    }
    return {};
}

void Start(SceneObject& o, TweenProperty p, Vec2 target, double seconds, Easing e, std::function<void()> done,
           TimeMode mode = TimeMode::Game) {
    switch (p) {
        case TweenProperty::Position: o.TweenPosition(target, seconds, e, std::move(done), mode); break;
        case TweenProperty::Scale: o.TweenScale(target, seconds, e, std::move(done), mode); break;
        case TweenProperty::Rotation: o.TweenRotation(target.x, seconds, e, std::move(done), mode); break;
        case TweenProperty::Alpha: o.TweenAlpha(target.x, seconds, e, std::move(done), mode); break;
    }
}

const PropertyCase kProperties[] = {
    {"position", TweenProperty::Position, {123.4f, -56.7f}},
    {"scale", TweenProperty::Scale, {0.4f, 1.7f}},
    {"rotation", TweenProperty::Rotation, {-270.0f, 0}},
    {"alpha", TweenProperty::Alpha, {0.0f, 0}},
};

TEST(Tween, ReachesTargetExactlyAtItsEndAndFinishesOnce) {
    const Easing easings[] = {Easing::Linear, Easing::QuadOut, Easing::BackOut, Easing::ElasticOut, Easing::BounceOut};
    for (const auto& p : kProperties) {
        for (Easing e : easings) {
            const std::string label = std::string(p.name) + " easing " + std::to_string(static_cast<int>(e));
            SceneObject root("root");
            SceneObject& o = root.CreateChild("o");
            // Starting away from the defaults makes the exact-end check stricter: adding a rounded
            // difference to such a start could miss the target by a last bit.
            o.SetLocalPosition({3, 4});
            o.SetAlpha(0.9f);
            int finished = 0;
            Start(o, p.property, p.target, 0.5, e, [&] { ++finished; });
            // 29 frames is just short of the half second.
            for (int i = 0; i < 29; ++i) UpdateTree(root, kFrame, kFrame);
            EXPECT_EQ(finished, 0) << label;
            EXPECT_TRUE(o.IsTweening(p.property)) << label;
            // Three more frames make 32, about 0.533 seconds. One more would reach 0.5 only
            // nominally, as summed sixtieths can round to just below it.
            for (int i = 0; i < 3; ++i) UpdateTree(root, kFrame, kFrame);
            EXPECT_EQ(finished, 1) << label;
            EXPECT_EQ(Read(o, p.property), p.target) << label;  // exact, not merely near
            EXPECT_FALSE(o.IsTweening(p.property)) << label;
            // Updates after the end must not fire the callback again.
            for (int i = 0; i < 10; ++i) UpdateTree(root, kFrame, kFrame);
            EXPECT_EQ(finished, 1) << label;
        }
    }
}

TEST(Tween, LinearMidpointAndOtherPropertiesUntouched) {
    SceneObject o("o");
    o.SetLocalScale(2.0f);
    o.TweenPosition({100, 50}, 1.0);
    UpdateTree(o, 0.5, 0.5);
    // The new object starts at (0, 0), so half of the one second gives 0.5 * 100 = 50 for x and
    // 0.5 * 50 = 25 for y.
    EXPECT_FLOAT_EQ(o.localPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(o.localPosition().y, 25.0f);
    EXPECT_EQ(o.localScale(), (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(o.alpha(), 1.0f);
}

TEST(Tween, DifferentPropertiesRunTogether) {
    SceneObject o("o");
    std::string done;
    o.TweenPosition({10, 0}, 0.2, Easing::Linear, [&] { done += "p"; });
    o.TweenScale({3, 3}, 0.4, Easing::Linear, [&] { done += "s"; });
    o.TweenAlpha(0.0f, 0.3, Easing::Linear, [&] { done += "a"; });
    for (int i = 0; i < 5; ++i) UpdateTree(o, 0.1, 0.1);
    // Callbacks come in order of duration (0.2, 0.3, 0.4), not in the order the tweens were
    // started, which would give "psa".
    EXPECT_EQ(done, "pas");
    EXPECT_EQ(o.localPosition(), (Vec2{10, 0}));
    EXPECT_EQ(o.localScale(), (Vec2{3, 3}));
    EXPECT_EQ(o.alpha(), 0.0f);
}

TEST(Tween, NewTweenOfSamePropertyReplacesTheRunningOne) {
    SceneObject o("o");
    std::string done;
    o.TweenPosition({100, 0}, 1.0, Easing::Linear, [&] { done += "first "; });
    UpdateTree(o, 0.5, 0.5);
    o.TweenPosition({50, 100}, 1.0, Easing::Linear, [&] { done += "second "; });  // from (50, 0)
    UpdateTree(o, 0.5, 0.5);
    // x now runs from 50 to 50 and stays put, while y is halfway from 0 to 100. Starting again
    // from the origin would give x = 25.
    EXPECT_FLOAT_EQ(o.localPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(o.localPosition().y, 50.0f);
    // The second tween has now had 0.5 + 0.6 = 1.1 seconds, past its end. The replaced one never
    // reports, even though its own second is over too.
    UpdateTree(o, 0.6, 0.6);
    EXPECT_EQ(done, "second ");
    EXPECT_EQ(o.localPosition(), (Vec2{50, 100}));
}

TEST(Tween, FinishedCallbackMayChainTheSameProperty) {
    // A score pop-up flies up, then on to the counter.
    SceneObject o("o");
    int legs = 0;
    // The callback starts a tween on the very object and property whose tween is just finishing,
    // so clearing the finished tween must not wipe out the new one.
    o.TweenPosition({0, 50}, 0.1, Easing::Linear, [&] {
        ++legs;
        o.TweenPosition({310, 545}, 0.1, Easing::Linear, [&] { ++legs; });
    });
    UpdateTree(o, 0.1, 0.1);
    EXPECT_EQ(legs, 1);
    EXPECT_TRUE(o.IsTweening(TweenProperty::Position));
    // The chained tween gets no time from the update that started it: the object rests exactly on
    // the first target until the next update.
    EXPECT_EQ(o.localPosition(), (Vec2{0, 50}));
    UpdateTree(o, 0.1, 0.1);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(o.localPosition(), (Vec2{310, 545}));
}

TEST(Tween, ClocksGameTimePausedRealTimeRuns) {
    SceneObject root("root");
    SceneObject& popup = root.CreateChild("popup");
    SceneObject& field = root.CreateChild("field");
    int popupDone = 0;
    int fieldDone = 0;
    popup.TweenPosition({0, 100}, 0.3, Easing::QuadOut, [&] { ++popupDone; }, TimeMode::Real);
    field.TweenAlpha(0.0f, 0.3, Easing::Linear, [&] { ++fieldDone; });
    // 30 frames are 0.5 seconds of real time, enough for the 0.3 second pop-up, while the game
    // clock gets nothing.
    for (int i = 0; i < 30; ++i) UpdateTree(root, 0.0, kFrame);  // game paused
    EXPECT_EQ(popupDone, 1);
    EXPECT_EQ(popup.localPosition(), (Vec2{0, 100}));
    EXPECT_EQ(fieldDone, 0);
    EXPECT_FLOAT_EQ(field.alpha(), 1.0f);
    // Now only game time advances, which shows that the field's tween was held and not dropped.
    for (int i = 0; i < 30; ++i) UpdateTree(root, kFrame, 0.0);
    EXPECT_EQ(fieldDone, 1);
}

TEST(Tween, PausesWhileInactiveAndResumes) {
    SceneObject root("root");
    SceneObject& panel = root.CreateChild("panel");
    SceneObject& icon = panel.CreateChild("icon");
    int done = 0;
    icon.TweenScale({2, 2}, 1.0, Easing::Linear, [&] { ++done; });
    UpdateTree(root, 0.25, 0.25);
    // Deactivating the parent is enough to hold the child's tween.
    panel.SetActive(false);
    for (int i = 0; i < 10; ++i) UpdateTree(root, 0.25, 0.25);
    // A quarter of the way from 1 to 2 is 1.25. The ten inactive updates add up to 2.5 seconds and
    // would have finished the tween had they counted.
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.25f);
    EXPECT_EQ(done, 0);
    panel.SetActive(true);
    // 0.25 + 3 * 0.25 is exactly 1.0, as quarters have no rounding error in binary, so the tween
    // ends on the third update.
    for (int i = 0; i < 3; ++i) UpdateTree(root, 0.25, 0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(icon.localScale(), (Vec2{2, 2}));
}

TEST(Tween, ZeroLengthSetsAtOnceAndFinishesOnNextUpdate) {
    SceneObject o("o");
    int done = 0;
    o.TweenAlpha(0.25f, 0.0, Easing::Linear, [&] { ++done; });
    EXPECT_FLOAT_EQ(o.alpha(), 0.25f);
    EXPECT_EQ(done, 0);
    // Even an update with no time on either clock delivers the callback; it is not called from
    // within TweenAlpha.
    UpdateTree(o, 0.0, 0.0);
    EXPECT_EQ(done, 1);
    // Negative and NaN durations behave like zero: the value is set at once. The scale tween has
    // no callback, so done rises by just one, to 2.
    o.TweenAlpha(0.75f, -1.0, Easing::Linear, [&] { ++done; });
    o.TweenScale({2, 2}, NAN);
    EXPECT_FLOAT_EQ(o.alpha(), 0.75f);
    EXPECT_EQ(o.localScale(), (Vec2{2, 2}));
    UpdateTree(o, kFrame, kFrame);
    EXPECT_EQ(done, 2);
}

TEST(Tween, StopLeavesValuesAndFiresNothing) {
    SceneObject o("o");
    int done = 0;
    o.TweenPosition({10, 0}, 1.0, Easing::Linear, [&] { ++done; });
    o.TweenAlpha(0.0f, 1.0, Easing::Linear, [&] { ++done; });
    UpdateTree(o, 0.5, 0.5);
    o.StopTween(TweenProperty::Alpha);
    EXPECT_TRUE(o.IsTweening());
    UpdateTree(o, 0.1, 0.1);
    // Alpha stays at the halfway value from 1 to 0 although another 0.1 seconds passed after its
    // stop.
    EXPECT_FLOAT_EQ(o.alpha(), 0.5f);
    o.StopTweens();
    EXPECT_FALSE(o.IsTweening());
    for (int i = 0; i < 10; ++i) UpdateTree(o, 0.5, 0.5);
    // Position ran for 0.5 + 0.1 = 0.6 seconds, hence 6 of 10. The five seconds after StopTweens
    // add nothing.
    EXPECT_FLOAT_EQ(o.localPosition().x, 6.0f);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace berrova::engine
