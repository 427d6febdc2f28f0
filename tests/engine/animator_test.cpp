/*
 * Checks how keyframe tracks are sampled and how an Animator turns a named clip into time, pose
 * and events on its object. The track tests call SampleTrack directly with hand-written keys. The
 * fixture tests put two clips into a shared AnimationLibrary, call Play, and advance time through
 * UpdateTree on the root rather than on the animator. Times read back are fractions of the clip
 * length, so a step in seconds has to be divided by that length. Fired event names collect in one
 * string, which shows order and repeats in a single comparison.
 */
#include "engine/animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene_object.h"

namespace berrova::engine {
namespace {

TEST(SampleTrack, InterpolatesAndHoldsEnds) {
    // The value falls from 10 towards 0 as time nears 1.0 and jumps to 4 there: 0.75 gives 5 on
    // the way to the third key, 1.0 gives 4 from the fourth.
    const std::vector<Keyframe<float>> track = {{0.0f, 0.0f}, {0.5f, 10.0f}, {1.0f, 0.0f}, {1.0f, 4.0f}};
    struct Case {
        float time, expected;
    };
    const Case cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 5.0f}, {0.5f, 10.0f}, {0.75f, 5.0f},
        {1.0f, 4.0f},   // two keys at one time: the later one holds from there
        {9.0f, 4.0f},
    };
    // The fallback -99 lies outside the track's values, so it would show at once if a track with
    // keys returned it.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SampleTrack(track, c.time, -99.0f), c.expected) << c.time;
    EXPECT_FLOAT_EQ(SampleTrack(std::vector<Keyframe<float>>{}, 0.3f, -99.0f), -99.0f);

    const std::vector<Keyframe<Vec2>> path = {{0.0f, {0, 0}}, {2.0f, {4, -2}}};
    EXPECT_EQ(SampleTrack(path, 1.0f, Vec2{}), (Vec2{2, -1}));
}

TEST(SampleTrack, PictureTrackSteps) {
    const std::vector<Keyframe<PictureId>> track = {{0.2f, "open"}, {0.4f, "half"}, {0.6f, "closed"}};
    struct Case {
        float time;
        const char* expected;
    };
    const Case cases[] = {{0.0f, "open"}, {0.2f, "open"}, {0.39f, "open"}, {0.4f, "half"}, {0.59f, "half"}, {5.0f, "closed"}};
    for (const auto& c : cases) {
        // Pictures are not blended. The result points to the last key at or before the time, or to
        // the first key when the time lies before it, as 0.0 does here; without keys it is null.
        const PictureId* p = SampleTrack(track, c.time);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, c.expected) << c.time;
    }
    EXPECT_EQ(SampleTrack(std::vector<Keyframe<PictureId>>{}, 0.0f), nullptr);
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnimationClip blink;  // unsorted on purpose: the library sorts
        blink.name = "BlinkAni";
        blink.length = 0.5f;
        blink.loop = true;
        blink.alpha = {{0.5f, 1.0f}, {0.0f, 1.0f}, {0.25f, 0.0f}};
        blink.events = {{0.25f, "dark"}, {0.0f, "start"}};
        library.Add(blink);

        AnimationClip hit;
        hit.name = "AniBallAni";
        hit.length = 2.0f;
        hit.position = {{0.0f, {0, 0}}, {2.0f, {0, 4}}};
        hit.scale = {{0.0f, {1, 1}}, {1.0f, {1.5f, 1.5f}}, {2.0f, {1, 1}}};
        hit.rotation = {{0.0f, 0.0f}, {2.0f, 90.0f}};
        hit.picture = {{0.0f, "ball"}, {1.0f, "ball_hit"}};
        hit.events = {{2.0f, "end"}};
        library.Add(hit);

        object.AddSprite().picture = "ball";
        animator = &object.AddAnimator();
        animator->SetLibrary(&library);
        // A space follows each name, so the expected strings end in one too.
        animator->onEvent = [this](std::string_view e) { events += std::string(e) + " "; };
    }
    // Passes the same seconds as game time and as real time; a test that needs them apart calls
    // UpdateTree itself.
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) UpdateTree(root, seconds, seconds);
    }

    // Declared before root, so it is destroyed after the animator that holds its address.
    AnimationLibrary library;
    SceneObject root{"root"};
    // Initialised from root and therefore declared after it.
    SceneObject& object = root.CreateChild("ball");
    Animator* animator = nullptr;
    std::string events;
};

TEST_F(AnimatorTest, NonLoopingClipClampsAtOne) {
    animator->Play("AniBallAni");
    EXPECT_FLOAT_EQ(animator->length(), 2.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    EXPECT_TRUE(animator->IsPlaying("AniBallAni"));
    EXPECT_FALSE(animator->IsPlaying("FocusBall"));
    // Five more half seconds make 3.0 on a clip of 2.0: the end is reached on the third of them
    // and two updates follow it.
    Step(0.5, 5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_FALSE(animator->IsPlaying("AniBallAni"));
    EXPECT_TRUE(animator->IsInState("AniBallAni"));
    EXPECT_EQ(events, "end ");  // once, though time sat at the end for several updates
}

TEST_F(AnimatorTest, LoopingClipWrapsAndFiresEventsEachPass) {
    animator->Play("BlinkAni");
    EXPECT_TRUE(animator->isLooping());
    // Event keys are in seconds, so dark at 0.25 is half of the 0.5 clip and is crossed between
    // 0.3 and 0.6.
    Step(0.15, 4);  // 0.3 (start), 0.6 (dark), 0.9, 1.2 -> 0.2 (start again)
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-5f);
    EXPECT_EQ(events, "start dark start ");
    EXPECT_TRUE(animator->IsPlaying("BlinkAni"));
}

TEST_F(AnimatorTest, UnknownStateHoldsTimeWithDefaultLength) {
    object.SetLocalPosition({5, 5});
    // No clip has this name, so the length falls back to 1 and seconds equal fractions: 0.5 + 0.3
    // = 0.8, then 1.1 is held at 1.
    animator->Play("DestroyCoinBall Event", 0.5f);
    EXPECT_EQ(animator->state(), "DestroyCoinBall Event");
    EXPECT_FLOAT_EQ(animator->length(), 1.0f);
    Step(0.3);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.8f);
    Step(0.3);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_EQ(object.localPosition(), (Vec2{5, 5}));
    EXPECT_EQ(object.sprite()->picture, "ball");
}

TEST_F(AnimatorTest, PlayAppliesPoseAtOnceAndUpdatesFollowTracks) {
    animator->Play("AniBallAni", 0.5f);  // one second in
    EXPECT_EQ(object.localScale(), (Vec2{1.5f, 1.5f}));
    EXPECT_EQ(object.sprite()->picture, "ball_hit");
    EXPECT_FLOAT_EQ(object.localRotation(), 45.0f);
    // Now 1.5 seconds in: scale is halfway back from 1.5 to 1, and y is 4 * 1.5 / 2 = 3.
    Step(0.5);
    EXPECT_FLOAT_EQ(object.localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(object.localPosition().y, 3.0f);
    animator->Play("AniBallAni");  // restart
    EXPECT_EQ(object.localScale(), (Vec2{1, 1}));
    EXPECT_EQ(object.sprite()->picture, "ball");
    EXPECT_FLOAT_EQ(object.alpha(), 1.0f);  // no alpha track: untouched
}

TEST_F(AnimatorTest, SpeedClockAndActivity) {
    animator->Play("AniBallAni");
    animator->speed = 2.0f;
    Step(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);

    animator->Play("AniBallAni");
    animator->speed = 1.0f;
    UpdateTree(root, 0.0, 0.5);  // paused game: game-time animator waits
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    animator->timeMode = TimeMode::Real;
    UpdateTree(root, 0.0, 0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);

    // Both clocks advance in these steps, so the time can stay at 0.25 only because the inactive
    // object, the cleared enabled flag or Stop holds it.
    object.SetActive(false);
    Step(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    object.SetActive(true);
    animator->enabled = false;
    Step(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    animator->enabled = true;
    animator->Stop();
    Step(0.5);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    EXPECT_FALSE(animator->IsPlaying("AniBallAni"));
}

TEST_F(AnimatorTest, EventCallbackMayRestartTheAnimator) {
    animator->onEvent = [this](std::string_view e) {
        events += std::string(e) + " ";
        // Play runs while the update is still handing out events. What is left of that step must
        // not be added to the new clip, or the time would end above 0.25.
        if (e == "dark") animator->Play("AniBallAni", 0.25f);
    };
    animator->Play("BlinkAni");
    Step(0.3);  // passes start and dark; the restart wins
    EXPECT_EQ(events, "start dark ");
    EXPECT_EQ(animator->state(), "AniBallAni");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, ReplacingAClipKeepsPlayingAnimatorsValid) {
    animator->Play("BlinkAni");
    AnimationClip slower;
    slower.name = "BlinkAni";
    slower.length = 4.0f;
    slower.loop = true;
    // The name is taken, so this replaces the clip and the size stays 2. The animator sees the new
    // length without another Play, and one second is then 1 / 4 of it.
    library.Add(slower);
    EXPECT_EQ(library.size(), 2u);
    EXPECT_FLOAT_EQ(animator->length(), 4.0f);
    Step(1.0);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
}

TEST(AnimationLibraryTest, FindsByNameAndSortsKeys) {
    AnimationLibrary library;
    AnimationClip clip;
    clip.name = "FocusBall";
    clip.scale = {{1.0f, {2, 2}}, {0.0f, {1, 1}}};
    library.Add(clip);
    const AnimationClip* found = library.Find("FocusBall");
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->scale.front().time, 0.0f);
    // Names match by exact case, and an empty name finds nothing.
    EXPECT_EQ(library.Find("focusball"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
}

TEST(AnimatorWithoutLibrary, HoldsStateOnly) {
    SceneObject o("o");
    Animator& a = o.AddAnimator();
    a.Play("Jelly Effect");
    UpdateTree(o, 2.0, 2.0);
    EXPECT_EQ(a.state(), "Jelly Effect");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
    // A start that is not a number counts as 0.
    a.Play("Jelly Effect", NAN);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
}

}  // namespace
}  // namespace berrova::engine
