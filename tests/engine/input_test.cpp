/*
 * Checks that touch state changes in Sample and not when raw events arrive. Begin, Move and End
 * wait between samples, and a Sample turns them into one state with a down flag, began and ended
 * marks and a position. A PhaseCase lists, frame by frame, the raw calls and the state expected
 * after the sample, and one parameterised test replays the list on a fresh Input. The single tests
 * cover stability between samples, the over-UI flag and Reset.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace berrova::engine {
namespace {

// One frame of a touch script: raw events, then the state Sample() must give.
struct FrameStep {
    // Empty for a frame in which no raw event arrives.
    std::function<void(Input&)> events;
    bool down, began, ended;
    Vec2 position;
};

struct PhaseCase {
    const char* name;
    std::vector<FrameStep> frames;
};

class InputPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(InputPhaseTest, SampledStateFollowsTheScript) {
    Input input;
    int frame = 0;
    for (const FrameStep& step : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        // Calling an empty std::function would throw, so a frame written with nullptr goes
        // straight to Sample.
        if (step.events) step.events(input);
        input.Sample();
        const Touch& t = input.Current();
        EXPECT_EQ(t.down, step.down);
        EXPECT_EQ(t.Began(), step.began);
        EXPECT_EQ(t.Ended(), step.ended);
        EXPECT_EQ(t.screenPosition, step.position);
    }
}

// Three different points, so an expected position tells which raw call it came from. At namespace
// scope the lambdas below can use them without a capture.
const Vec2 kA{10, 20};
const Vec2 kB{30, 40};
const Vec2 kC{50, 60};

INSTANTIATE_TEST_SUITE_P(
    Scripts, InputPhaseTest,
    ::testing::Values(
        PhaseCase{"press_hold_move_release",
                  {{[](Input& i) { i.Begin(kA); }, true, true, false, kA},
                   {nullptr, true, false, false, kA},
                   {[](Input& i) { i.Move(kB); }, true, false, false, kB},
                   {[](Input& i) { i.End(kC); }, false, false, true, kC},
                   {nullptr, false, false, false, kC}}},
        PhaseCase{"tap_within_one_frame_is_kept_for_a_frame",
                  {{[](Input& i) {
                        // The first sample stops at the press and keeps kA although the move and
                        // the end have arrived; the next one reports the end at kB. Otherwise a
                        // quick tap would never be seen as down.
                        i.Begin(kA);
                        i.Move(kB);
                        i.End(kB);
                    },
                    true, true, false, kA},
                   {nullptr, false, false, true, kB},
                   {nullptr, false, false, false, kB}}},
        PhaseCase{"release_and_press_again_within_one_frame",
                  {{[](Input& i) { i.Begin(kA); }, true, true, false, kA},
                   {[](Input& i) {
                        // One sample reports one change of phase: the release comes first, at kA,
                        // and the new press waits for the following frame.
                        i.End(kA);
                        i.Begin(kC);
                    },
                    false, false, true, kA},
                   {nullptr, true, true, false, kC},
                   {nullptr, true, false, false, kC}}},
        PhaseCase{"move_and_end_without_a_press_are_ignored",
                  {{[](Input& i) {
                        // No press is open, so both calls are dropped and the position keeps its
                        // initial value.
                        i.Move(kA);
                        i.End(kB);
                    },
                    false, false, false, Vec2{}},
                   {nullptr, false, false, false, Vec2{}}}},
        PhaseCase{"second_begin_is_a_move",
                  {{[](Input& i) { i.Begin(kA); }, true, true, false, kA},
                   {[](Input& i) { i.Begin(kB); }, true, false, false, kB}}},
        PhaseCase{"end_without_position_keeps_the_last_one",
                  {{[](Input& i) { i.Begin(kA); }, true, true, false, kA},
                   {[](Input& i) {
                        // End without an argument takes the last known point, here kB from the
                        // move just before it.
                        i.Move(kB);
                        i.End();
                    },
                    false, false, true, kB}}}),
    [](const ::testing::TestParamInfo<PhaseCase>& param) { return std::string(param.param.name); });

TEST(Input, StateIsStableUntilTheNextSample) {
    Input input;
    input.Begin(kA);
    EXPECT_FALSE(input.IsDown()) << "nothing changes before Sample";
    input.Sample();
    input.Move(kB);
    input.End(kB);
    EXPECT_TRUE(input.IsDown());
    EXPECT_TRUE(input.Began());
    EXPECT_EQ(input.ScreenPosition(), kA);
}

TEST(Input, OverUiFlagIsSampledWithTheTouch) {
    Input input;
    input.SetOverUi(true);
    EXPECT_FALSE(input.IsOverUi());
    input.Sample();
    EXPECT_TRUE(input.IsOverUi());
    input.SetOverUi(false);
    input.Sample();
    EXPECT_FALSE(input.IsOverUi());
}

TEST(Input, ResetDropsPendingAndSampledState) {
    Input input;
    input.Begin(kA);
    input.Sample();
    // At the reset one press is sampled, and a release and a new press are waiting. If any of that
    // survived, the Sample below would report down, began or ended.
    input.End(kB);
    input.Begin(kC);
    input.Reset();
    input.Sample();
    EXPECT_FALSE(input.IsDown());
    EXPECT_FALSE(input.Began());
    EXPECT_FALSE(input.Ended());
}

}  // namespace
}  // namespace berrova::engine
