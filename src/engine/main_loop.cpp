/*
 * Drives a scene frame by frame, turning variable frame lengths into fixed-size simulation steps
 * plus one variable update. Game time owed collects in an accumulator, and what is left after the
 * whole steps carries over to the next frame. The other run methods just repeat RunFrame, and
 * hooks registered by id run inside its fixed-step and update phases.
 */
#include "engine/main_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace berrova::engine {

namespace {
// Allowance for rounding: 1/60 s frames owe exactly 5 steps per 6 frames.
constexpr double kStepEpsilon = 1e-9;
}

MainLoop::MainLoop(Scene& scene) : scene_(&scene) {
    physicsHook_ = [this](float dt) { scene_->GetPhysics().Step(dt); };
    triggerHook_ = [this] { scene_->GetPhysics().DispatchEvents(); };
}

MainLoop::~MainLoop() = default;

void MainLoop::RunFrame(double realDeltaSeconds) {
    // A negative or NaN frame length (a clock glitch) counts as an empty frame.
    const double realDelta = std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0 ? realDeltaSeconds
                             : realDeltaSeconds > 0 ? kMaxFrameDelta
                                                    : 0.0;
    Clock& clock = scene_->GetClock();
    const double scale = std::max(0.0, static_cast<double>(clock.timeScale));
    // The cap applies before the scale: a 1 s frame at timeScale 2 yields 0.25 x 2 = 0.5 game
    // seconds, which is 25 steps.
    const double gameDelta = std::min(realDelta, kMaxFrameDelta) * scale;

    scene_->GetInput().Sample();

    accumulator_ += gameDelta;
    while (accumulator_ >= kFixedStep - kStepEpsilon) {
        accumulator_ -= kFixedStep;
        FixedStep();
    }
    // The epsilon lets a step run when the accumulator is a hair short of it, which can leave a
    // tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;

    // The clock moves after the fixed steps, so fixed-step hooks still read the previous frame's
    // gameTime and deltaTime.
    clock.deltaTime = gameDelta;
    clock.realDeltaTime = realDelta;
    clock.gameTime += gameDelta;
    clock.realTime += realDelta;
    ++clock.frameCount;
    scene_->GetSequencer().Tick(clock);
    UpdateTree(scene_->Root(), gameDelta, realDelta);
    RunHooks(frameHooks_, std::as_const(clock));

    if (renderHook_) renderHook_();
}

void MainLoop::FixedStep() {
    if (physicsHook_) physicsHook_(static_cast<float>(kFixedStep));
    if (triggerHook_) triggerHook_();
    // Counted before the hooks run, so they see a count that includes the current step.
    ++scene_->GetClock().fixedStepCount;
    RunHooks(fixedHooks_);
}

void MainLoop::RunFrames(int n, double frameSeconds) {
    for (int i = 0; i < n; ++i) RunFrame(frameSeconds);
}

void MainLoop::RunForGameSeconds(double seconds, double frameSeconds) {
    // The negated comparison also rejects NaN, which would count as an empty frame and keep the
    // loop below from ending.
    if (!(frameSeconds > 0) || !std::isfinite(frameSeconds)) {
        Log().error("RunForGameSeconds: frame length {} is not a positive time", frameSeconds);
        return;
    }
    Clock& clock = scene_->GetClock();
    const double end = clock.gameTime + seconds;
    // Whole frames are run, so the clock may pass the target: 1 s in frames of 0.3 s, each capped
    // to 0.25 s, takes 4 frames at timeScale 1. Zero or negative seconds run none.
    while (clock.gameTime < end - kStepEpsilon) {
        // Tested before every frame, because a hook or sequence may pause the clock midway.
        if (clock.IsPaused()) {
            Log().warn("RunForGameSeconds: the game clock is paused; stopped at {:.3f} s", clock.gameTime);
            return;
        }
        RunFrame(frameSeconds);
    }
}

template <typename Fn, typename... Args>
void MainLoop::RunHooks(HookList<Fn>& hooks, Args&... args) {
    // Only the hooks present at the start run; each is held by a shared_ptr
    // copy so that removing it (even from inside itself) is safe.
    const size_t count = hooks.size();
    // The size is checked again because a hook that runs a nested frame can cause erasures that
    // shorten the list.
    for (size_t i = 0; i < count && i < hooks.size(); ++i) {
        std::shared_ptr<Hook<Fn>> hook = hooks[i];
        if (!hook->removed && hook->fn) hook->fn(args...);
    }
    // Erasing waits until the pass is over, so indexes do not shift under the loop above.
    std::erase_if(hooks, [](const auto& h) { return h->removed; });
}

template <typename Fn>
void MainLoop::RemoveHook(HookList<Fn>& hooks, HookId id) {
    // Only marked here: the list may be in the middle of a run.
    for (auto& h : hooks) {
        // A hook marked during a pass is skipped if its turn has not come; its callable and
        // captures live on until a pass erases it.
        if (h->id == id) h->removed = true;
    }
}

MainLoop::HookId MainLoop::AddFixedStepHook(std::function<void()> hook) {
    // Both hook lists draw from this one counter, so an id given to the wrong remove method
    // matches nothing.
    const HookId id = nextHookId_++;
    fixedHooks_.push_back(std::make_shared<Hook<std::function<void()>>>(Hook<std::function<void()>>{id, std::move(hook)}));
    return id;
}

void MainLoop::RemoveFixedStepHook(HookId id) { RemoveHook(fixedHooks_, id); }

MainLoop::HookId MainLoop::AddFrameUpdateHook(std::function<void(const Clock&)> hook) {
    using Fn = std::function<void(const Clock&)>;
    const HookId id = nextHookId_++;
    frameHooks_.push_back(std::make_shared<Hook<Fn>>(Hook<Fn>{id, std::move(hook)}));
    return id;
}

void MainLoop::RemoveFrameUpdateHook(HookId id) { RemoveHook(frameHooks_, id); }

void MainLoop::SetPhysicsHook(std::function<void(float)> hook) { physicsHook_ = std::move(hook); }
void MainLoop::SetTriggerEventsHook(std::function<void()> hook) { triggerHook_ = std::move(hook); }
void MainLoop::SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

}  // namespace berrova::engine
