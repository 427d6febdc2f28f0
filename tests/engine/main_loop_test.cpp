/*
 * Checks how the main loop turns frame lengths into clock time, fixed steps and hook calls. The
 * fixture puts a counter in place of the physics step; the last test leaves the scene's real
 * physics world connected. Frame time is scaled to game time, and game time is paid out in steps
 * of 0.02 seconds, with the remainder kept for later frames. The order of stages in a frame is
 * checked through one log to which the hooks append.
 */
#include "engine/main_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"

namespace berrova::engine {
namespace {

// A scene and its loop, with the physics step replaced by a counter.
struct LoopFixture : ::testing::Test {
    // Declared before the loop, which is built from it.
    Scene scene;
    MainLoop loop{scene};
    int physicsSteps = 0;
    float lastStepDt = 0;

    LoopFixture() {
        loop.SetPhysicsHook([this](float dt) {
            ++physicsSteps;
            lastStepDt = dt;
        });
    }
};

struct StepCase {
    const char* name;
    double frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
    double expectedGameTime;
};

class FixedStepCount : public LoopFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepCount, TakesTheStepsTheGameTimeOwes) {
    const StepCase& c = GetParam();
    scene.GetClock().timeScale = c.timeScale;
    loop.RunFrames(c.frames, c.frameSeconds);
    EXPECT_EQ(physicsSteps, c.expectedSteps);
    EXPECT_EQ(scene.GetClock().fixedStepCount, c.expectedSteps);
    EXPECT_EQ(scene.GetClock().frameCount, c.frames);
    EXPECT_NEAR(scene.GetClock().gameTime, c.expectedGameTime, 1e-9);
    // Real time takes the full frame length even where game time is capped: one frame of 1 second
    // gives 1.0 here and 0.25 above.
    EXPECT_NEAR(scene.GetClock().realTime, c.frameSeconds * c.frames, 1e-9);
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(lastStepDt, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepCount,
    ::testing::Values(StepCase{"sixtieth_six_frames", 1.0 / 60, 6, 1.0f, 5, 0.1},
                      StepCase{"sixtieth_one_minute", 1.0 / 60, 3600, 1.0f, 3000, 60.0},
                      StepCase{"sixtieth_five_frames", 1.0 / 60, 5, 1.0f, 4, 5.0 / 60},
                      StepCase{"exact_step_frames", 0.02, 10, 1.0f, 10, 0.2},
                      StepCase{"thirtieth", 1.0 / 30, 3, 1.0f, 5, 0.1},
                      StepCase{"hundred_twentieth", 1.0 / 120, 12, 1.0f, 5, 0.1},
                      StepCase{"half_speed", 1.0 / 60, 60, 0.5f, 25, 0.5},
                      StepCase{"double_speed", 1.0 / 60, 6, 2.0f, 10, 0.2},
                      StepCase{"paused", 1.0 / 60, 60, 0.0f, 0, 0.0},
                      StepCase{"long_frame_capped", 1.0, 1, 1.0f, 12, 0.25},
                      StepCase{"two_long_frames_carry_the_remainder", 1.0, 2, 1.0f, 25, 0.5}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

TEST_F(LoopFixture, BadFrameLengthsAdvanceNothing) {
    // NaN compares false with any number, so a plain test for zero or less would let it through.
    for (double bad : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        loop.RunFrame(bad);
    }
    EXPECT_EQ(physicsSteps, 0);
    EXPECT_EQ(scene.GetClock().gameTime, 0.0);
    EXPECT_EQ(scene.GetClock().realTime, 0.0);
    loop.RunFrame(std::numeric_limits<double>::infinity());
    EXPECT_EQ(physicsSteps, 12) << "an endless frame counts as the capped one";
    EXPECT_TRUE(std::isfinite(scene.GetClock().realTime));
}

TEST_F(LoopFixture, EachFrameRunsItsStagesInOrder) {
    std::vector<std::string> log;
    // Takes the place of the fixture's counter.
    loop.SetPhysicsHook([&](float) { log.push_back("physics"); });
    loop.SetTriggerEventsHook([&] { log.push_back("triggers"); });
    loop.AddFixedStepHook([&] { log.push_back(scene.GetInput().Began() ? "fixed A sees touch" : "fixed A"); });
    loop.AddFixedStepHook([&] { log.push_back("fixed B"); });
    loop.AddFrameUpdateHook([&](const Clock& c) { log.push_back("frame " + std::to_string(c.frameCount)); });
    loop.SetRenderHook([&] { log.push_back("render"); });
    // The coroutine reaches its captures through the lambda object, so seq must stay alive while
    // the sequence runs. It waits before it logs, so the entry comes from a resume in the frame
    // and not from Start.
    auto seq = [&]() -> Sequence {
        for (;;) {
            co_await NextFrame();
            log.push_back("sequence");
        }
    };
    scene.GetSequencer().Start(this, seq());

    scene.GetInput().Begin({1, 1});
    // 0.04 seconds owe two steps, so the fixed stages run twice and both times see the same touch
    // as begun, before the stages that run once a frame.
    loop.RunFrame(0.04);
    EXPECT_EQ(log, (std::vector<std::string>{"physics", "triggers", "fixed A sees touch", "fixed B", "physics",
                                             "triggers", "fixed A sees touch", "fixed B", "sequence", "frame 1",
                                             "render"}));
}

TEST_F(LoopFixture, HooksCanBeRemovedAndAddedWhileRunning) {
    std::vector<std::string> log;
    // Declared first because the hook captures its own id by reference and reads it when it runs,
    // after the assignment below.
    MainLoop::HookId selfRemoving = 0;
    selfRemoving = loop.AddFixedStepHook([&] {
        log.push_back("once");
        loop.RemoveFixedStepHook(selfRemoving);
        loop.AddFixedStepHook([&] { log.push_back("added"); });
    });
    const MainLoop::HookId frameHook = loop.AddFrameUpdateHook([&](const Clock&) { log.push_back("frame"); });
    // The hook removes itself and adds another while the hooks are being run. The new one waits
    // for the next step, so this frame logs once and frame, and the second logs just added.
    loop.RunFrame(0.02);
    loop.RemoveFrameUpdateHook(frameHook);
    loop.RunFrame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "frame", "added"}));
}

TEST_F(LoopFixture, PauseStopsGameTimeButNotRealTimeSequences) {
    int gameResumes = 0, realResumes = 0;
    auto onGame = [&]() -> Sequence {
        co_await WaitGame(0.5);
        ++gameResumes;
    };
    auto onReal = [&]() -> Sequence {
        co_await WaitReal(0.5);
        ++realResumes;
    };
    scene.GetClock().timeScale = 0;
    scene.GetSequencer().Start(this, onGame());
    scene.GetSequencer().Start(this, onReal());
    // Sixty frames are one second of real time, twice the wait of onReal, while game time stays at
    // 0.
    loop.RunFrames(60);
    EXPECT_EQ(gameResumes, 0);
    EXPECT_EQ(realResumes, 1);
    EXPECT_EQ(physicsSteps, 0);
    scene.GetClock().timeScale = 1;
    // The game wait starts to count here, and 30 frames of 1/60 are just its 0.5 seconds.
    loop.RunFrames(30);
    EXPECT_EQ(gameResumes, 1);
}

TEST_F(LoopFixture, RunForGameSeconds) {
    loop.RunForGameSeconds(1.0);
    EXPECT_EQ(scene.GetClock().frameCount, 60);
    EXPECT_EQ(physicsSteps, 50);

    LogCapture capture;
    scene.GetClock().timeScale = 0;
    loop.RunForGameSeconds(1.0);
    EXPECT_EQ(scene.GetClock().frameCount, 60) << "a paused clock would never get there";
    EXPECT_TRUE(capture.Contains("paused"));
}

TEST_F(LoopFixture, AdvancesTheObjectTreeInGameTime) {
    SceneObject& obj = scene.Root().CreateChild("mover");
    bool finished = false;
    obj.TweenPosition({10, 0}, 0.5, Easing::Linear, [&] { finished = true; });
    // Fifteen frames are 0.25 seconds, half of the tween, so x is at 5 of 10.
    loop.RunFrames(15);
    EXPECT_NEAR(obj.localPosition().x, 5.0f, 1e-3f);
    scene.GetClock().timeScale = 0;
    loop.RunFrames(60);
    EXPECT_NEAR(obj.localPosition().x, 5.0f, 1e-3f) << "game-time tweens stop while paused";
    scene.GetClock().timeScale = 1;
    // Fifteen frames would finish the tween; the five extra ones show that it stops on the target
    // and does not run past it.
    loop.RunFrames(20);
    EXPECT_TRUE(finished);
    EXPECT_EQ(obj.localPosition(), (Vec2{10, 0}));
}

TEST(MainLoopPhysics, DrivesTheScenePhysicsWorldByDefault) {
    Scene scene;
    MainLoop loop(scene);
    BodyDef def;
    def.position = {0, 10};
    Body* body = scene.GetPhysics().CreateBody(def);
    ASSERT_NE(body, nullptr);
    body->AddCircle(0.4f);
    // No physics hook is set, so the steps go to the scene's own world. Half a second is 25 steps
    // and a fall of about 1.28.
    loop.RunFrames(30);
    EXPECT_LT(body->Position().y, 10.0f);
}

}  // namespace
}  // namespace berrova::engine
