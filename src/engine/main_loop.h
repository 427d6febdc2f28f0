#pragma once
// The frame loop of a scene. Each RunFrame does, in order:
//  1. input: Input::Sample();
//  2. fixed steps of kFixedStep game seconds, as many as the accumulated game
//     time owes (the accumulator gains min(realDelta, kMaxFrameDelta) x timeScale;
//     a paused clock takes no steps). Each step: physics step, trigger events
//     (then contact events), then the fixed-step hooks in the order they were added;
//  3. frame update: the clock advances (game time by the capped delta x
//     timeScale, real time by the uncapped delta, frameCount + 1), the sequences
//     are ticked, the scene's object tree advances its tweens and animators,
//     then the frame-update hooks run in the order they were added;
//  4. the render hook, if any (window only).
// Hooks may add or remove hooks while running: an added hook first runs on the
// next pass, a removed one never runs again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"

namespace berrova::engine {

class Scene;

class MainLoop {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameDelta = 0.25;
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    using HookId = uint64_t;  // 0 is never a valid id

    explicit MainLoop(Scene& scene);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    void RunFrame(double realDeltaSeconds);
    void RunFrames(int n, double frameSeconds = kDefaultFrameSeconds);
    // Runs frames until the game clock has advanced by `seconds`. Does nothing
    // (and logs) while the clock is paused, which would never end.
    void RunForGameSeconds(double seconds, double frameSeconds = kDefaultFrameSeconds);

    HookId AddFixedStepHook(std::function<void()> hook);
    void RemoveFixedStepHook(HookId id);
    HookId AddFrameUpdateHook(std::function<void(const Clock&)> hook);
    void RemoveFrameUpdateHook(HookId id);

    // The physics step and trigger dispatch of a fixed step. By default they
    // drive the scene's physics world; set them to replace it (empty = skip).
    void SetPhysicsHook(std::function<void(float dt)> hook);
    void SetTriggerEventsHook(std::function<void()> hook);
    void SetRenderHook(std::function<void()> hook);

    Scene& GetScene() const { return *scene_; }
    double Accumulator() const { return accumulator_; }

private:
    template <typename Fn>
    struct Hook {
        HookId id;
        Fn fn;
        bool removed = false;
    };
    template <typename Fn>
    using HookList = std::vector<std::shared_ptr<Hook<Fn>>>;

    void FixedStep();
    template <typename Fn, typename... Args>
    static void RunHooks(HookList<Fn>& hooks, Args&... args);
    template <typename Fn>
    static void RemoveHook(HookList<Fn>& hooks, HookId id);

    Scene* scene_;
    double accumulator_ = 0;
    HookId nextHookId_ = 1;
    HookList<std::function<void()>> fixedHooks_;
    HookList<std::function<void(const Clock&)>> frameHooks_;
    std::function<void(float)> physicsHook_;
    std::function<void()> triggerHook_;
    std::function<void()> renderHook_;
};

}  // namespace berrova::engine
