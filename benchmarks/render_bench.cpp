// Cost of a whole window frame (play, then drawing every sprite, picture and text of the stage
// and its HUD) in the software renderer the headless runs use, against the same frame without
// drawing. Every drawn frame is flushed to the window's pixels (a headless window flushes each
// frame it draws), so the figure is the drawing itself, not the queuing of its commands. The
// window on a desktop draws through the GPU instead; this is the slow path a machine without one
// takes. Besides the mean, each run reports the median and the 99th percentile of its frames.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/field_chains.h"
#include "app/renderer.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/main_loop.h"
#include "engine/temporary_folder.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "scene/main_scene.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using FrameClock = std::chrono::steady_clock;

// A time stage of 90 s (the stage must not end inside the measurement) and a turn stage of three
// colours, where long chains are common.
constexpr int kTimeStage = 35;
constexpr int kChainStage = 3;
// Past ready/go and the mission card, balls at rest.
constexpr int kSettleFrames = 360;
constexpr int kMeasuredFrames = 300;

std::unique_ptr<App> StartWindow(const fs::path& dir, int stage, int width, int height) {
    AppOptions options;
    options.assetsDir = BERROVA_ASSETS_DIR;
    options.dataDir = dir;
    // A screenshot path makes the window headless: offscreen, software drawing, the fixed date.
    options.screenshotPath = (dir / "unused.png").string();
    options.stage = stage;
    options.seed = 1;
    options.windowWidth = width;
    options.windowHeight = height;
    auto app = std::make_unique<App>(std::move(options));
    if (!app->Start()) return nullptr;
    for (int i = 0; i < kSettleFrames; ++i) app->RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, false);
    return app;
}

// Runs frames until a physics step has read the touch just given.
void RunUntilStepped(App& app) {
    engine::Scene& scene = *app.mainScene()->scene();
    const int64_t step = scene.GetClock().fixedStepCount;
    for (int i = 0; i < 10 && scene.GetClock().fixedStepCount <= step; ++i) {
        app.RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, false);
    }
}

// Puts the finger on three balls of a run of six and keeps it there: the chain's link lines, the
// glowing continuation and the dimmed field all show. False when the field has no such run.
bool HoldChain(App& app) {
    const MainScene& main = *app.mainScene();
    engine::Scene& scene = *main.scene();
    const std::vector<const Ball*> run = FindChain(*main.session().gameMaster(), 6);
    if (run.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vec2 at = scene.GetCamera().WorldToScreen(run[i]->WorldPosition());
        if (i == 0) {
            scene.GetInput().Begin(at);
        } else {
            scene.GetInput().Move(at);
        }
        RunUntilStepped(app);
    }
    // The glow and the dimming fade in.
    for (int i = 0; i < 30; ++i) app.RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, false);
    return main.session().gameMaster()->isTouched;
}

// Runs the measured frames, reporting the median and 99th percentile of their times.
void MeasureFrames(benchmark::State& state, App& app, bool draw) {
    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    const std::uint64_t bakedBefore = app.renderer()->bakedLooks().Made();
    for (auto _ : state) {
        const auto start = FrameClock::now();
        app.RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, draw);
        frames.push_back(std::chrono::duration<double, std::milli>(FrameClock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    auto percentile = [&frames](double p) {
        const auto index = static_cast<std::size_t>(p * static_cast<double>(frames.size() - 1) + 0.5);
        return frames[std::min(index, frames.size() - 1)];
    };
    if (!frames.empty()) {
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["max_ms"] = frames.back();
        state.counters["bakes"] = benchmark::Counter(
            static_cast<double>(app.renderer()->bakedLooks().Made() - bakedBefore) / static_cast<double>(frames.size()));
    }
}

void BM_WindowFrame(benchmark::State& state) {
    const engine::TemporaryFolder folder("berrova-render-bench");
    const fs::path& dir = folder.Path();
    const bool draw = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    std::unique_ptr<App> app = StartWindow(dir, kTimeStage, width, width * 16 / 9);
    if (!app) {
        state.SkipWithError("the window could not start");
        return;
    }
    MeasureFrames(state, *app, draw);
    app.reset();
}
// Five seconds of play on a live field: the count of frames is fixed.
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 1}, {450, 720}})
    ->ArgNames({"draw", "width"})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

// A full field at 720 x 1280 with a chain held and the HUD shown: the heaviest ordinary frame.
void BM_WindowFrameChainHeld(benchmark::State& state) {
    const engine::TemporaryFolder folder("berrova-render-bench-chain");
    const fs::path& dir = folder.Path();
    const bool draw = state.range(0) != 0;
    std::unique_ptr<App> app = StartWindow(dir, kChainStage, 720, 1280);
    if (!app) {
        state.SkipWithError("the window could not start");
        return;
    }
    if (!HoldChain(*app)) {
        state.SkipWithError("no chain could be held on the field");
        return;
    }
    MeasureFrames(state, *app, draw);
    app.reset();
}
BENCHMARK(BM_WindowFrameChainHeld)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("draw")
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace berrova
