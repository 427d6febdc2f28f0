// Cost of a whole window frame (play, then drawing every sprite, picture and text of the stage
// and its HUD) in the software renderer the headless runs use, against the same frame without
// drawing. Every drawn frame is flushed to the window's pixels (a headless window flushes each
// frame it draws), so the figure is the drawing itself, not the queuing of its commands. The
// window on a desktop draws through the GPU instead; this is the slow path a machine without one
// takes. Besides the mean, each run reports the median and the 99th percentile of its frames and
// the heap allocations per frame.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "allocation_count.h"

#include "app/app.h"
#include "app/baked_looks.h"
#include "app/field_chains.h"
#include "app/picture_catalog.h"
#include "app/picture_raster.h"
#include "app/renderer.h"
#include "app/texture_cache.h"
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

// Times of drawn frames, reported as their median, 99th percentile and longest: the wall time,
// and the processor time of the drawing thread (cpu_), which on a shared machine leaves out the
// time other processes held the core.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t expected) {
        frames_.reserve(expected);
        cpuFrames_.reserve(expected);
    }

    // Runs one frame of the window and keeps its time.
    void Run(App& app, bool draw) {
        const double cpuStart = ThreadSeconds();
        const auto start = FrameClock::now();
        app.RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, draw);
        frames_.push_back(std::chrono::duration<double, std::milli>(FrameClock::now() - start).count());
        cpuFrames_.push_back((ThreadSeconds() - cpuStart) * 1000.0);
    }

    void Report(benchmark::State& state) {
        if (frames_.empty()) return;
        for (auto* times : {&frames_, &cpuFrames_}) std::sort(times->begin(), times->end());
        auto percentile = [](const std::vector<double>& times, double p) {
            const auto index = static_cast<std::size_t>(std::lround(p * static_cast<double>(times.size() - 1)));
            return times[std::min(index, times.size() - 1)];
        };
        state.counters["p50_ms"] = percentile(frames_, 0.50);
        state.counters["p99_ms"] = percentile(frames_, 0.99);
        state.counters["max_ms"] = frames_.back();
        state.counters["cpu_p50_ms"] = percentile(cpuFrames_, 0.50);
        state.counters["cpu_p99_ms"] = percentile(cpuFrames_, 0.99);
    }
    std::size_t count() const { return frames_.size(); }

    // Baked copies and rasters made per frame since the counts given.
    void ReportMade(benchmark::State& state, const App& app, std::uint64_t bakedBefore,
                    std::uint64_t rasterisedBefore) const {
        const double count = static_cast<double>(std::max<std::size_t>(frames_.size(), 1));
        state.counters["bakes"] = static_cast<double>(app.renderer()->bakedLooks().Made() - bakedBefore) / count;
        state.counters["rasters"] = static_cast<double>(app.textures()->RasterisedCount() - rasterisedBefore) / count;
    }

private:
    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    std::vector<double> frames_;
    std::vector<double> cpuFrames_;
};

// Runs the measured frames, reporting their times and the baked copies made per frame.
void MeasureFrames(benchmark::State& state, App& app, bool draw) {
    FrameTimes frames(kMeasuredFrames);
    const std::uint64_t bakedBefore = app.renderer()->bakedLooks().Made();
    const std::uint64_t rasterisedBefore = app.textures()->RasterisedCount();
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) frames.Run(app, draw);
    bench::ReportAllocations(state, allocationsBefore);
    frames.Report(state);
    frames.ReportMade(state, app, bakedBefore, rasterisedBefore);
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

// From nothing to the first frame drawn: SDL, the window and its renderer, the pictures found,
// the stage built and started, and its first frame rasterised and drawn in software at 720 x
// 1280, on a fresh profile each time. The program's own start (loading its libraries) and exit
// come on top: farm-bench on `berrova --screenshot shot.png --frames 1` times the whole process.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const engine::TemporaryFolder folder("berrova-render-bench-start");
        AppOptions options;
        options.assetsDir = BERROVA_ASSETS_DIR;
        options.dataDir = folder.Path();
        options.screenshotPath = (folder.Path() / "unused.png").string();
        options.stage = kTimeStage;
        options.seed = 1;
        options.windowWidth = 720;
        options.windowHeight = 1280;
        const auto start = FrameClock::now();
        auto app = std::make_unique<App>(std::move(options));
        if (!app->Start()) {
            state.SkipWithError("the window could not start");
            return;
        }
        app->RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, true);
        state.SetIterationTime(std::chrono::duration<double>(FrameClock::now() - start).count());
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// One baked copy of a ball (its fruit with the eyes laid over) at the size it shows at 720 x
// 1280, turned by an angle that is no quarter turn: the work a rolling ball costs each frame
// it turns by more than the copies held allow.
void BM_BakeTurnedBall(benchmark::State& state) {
    SDL_Surface* under = RasteriseSvg(SvgTextOf({"ball", "", {}, fs::path(BERROVA_ASSETS_DIR) / "balls/blue_b.svg"}), 124, 124);
    SDL_Surface* over = RasteriseSvg(SvgTextOf({"eyes", "", {}, fs::path(BERROVA_ASSETS_DIR) / "balls/eyes_open.svg"}), 124, 124);
    PictureRaster ball;  // the pixels and what they show, without a texture
    if (SDL_Surface* stacked = under && over ? StackPixels(*under, *over) : nullptr) MakeRaster(nullptr, stacked, ball);
    if (!ball.pixels) {
        state.SkipWithError("the ball did not rasterise");
    } else {
        const Look look{37.5f, false, false, {255, 255, 255, 255}};
        int width = 0, height = 0;
        BakedSize(ball.pixelWidth, ball.pixelHeight, look, width, height);
        std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (auto _ : state) {
            benchmark::DoNotOptimize(BakeLook(*ball.pixels, look, pixels.data(), width * 4, width, height, &ball.content));
            benchmark::ClobberMemory();
        }
    }
    ReleaseRaster(ball);
    for (SDL_Surface* surface : {under, over}) {
        if (surface) SDL_FreeSurface(surface);
    }
}
BENCHMARK(BM_BakeTurnedBall)->Unit(benchmark::kMicrosecond);

// Clicks the active button whose object has this name through the window's mouse path.
bool Click(App& app, std::string_view name) {
    const std::optional<engine::Vec2> at = app.ButtonCentreInWindow(name);
    if (!at) return false;
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(app.window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(at->x);
        event.button.y = static_cast<int>(at->y);
        SDL_PushEvent(&event);
    }
    return true;
}

// A stage played in the window with every frame drawn: chains of three to six drawn and burst,
// the pause popup opened and closed every few moves, on to the stage's result. Reports the
// frames' times, the baked copies and rasters made per frame, the pictures held at the end
// (rasters and baked copies) and the process's peak memory, which is the window's when this
// benchmark runs alone (--benchmark_filter=BM_WindowSession).
void BM_WindowSession(benchmark::State& state) {
    const engine::TemporaryFolder folder("berrova-render-bench-session");
    std::unique_ptr<App> app = StartWindow(folder.Path(), kChainStage, 720, 1280);
    if (!app) {
        state.SkipWithError("the window could not start");
        return;
    }
    const MainScene& main = *app->mainScene();
    const GameMaster& gm = *main.session().gameMaster();
    engine::Scene& scene = *main.scene();
    FrameTimes frames(6000);
    const std::uint64_t bakedBefore = app->renderer()->bakedLooks().Made();
    const std::uint64_t rasterisedBefore = app->textures()->RasterisedCount();
    auto run = [&](int count) {
        for (int i = 0; i < count; ++i) frames.Run(*app, true);
    };
    for (auto _ : state) {
        for (int move = 0; move < 40 && gm.isGameMode; ++move) {
            if (move % 8 == 7 && Click(*app, "buttonPause")) {
                run(60);
                Click(*app, "buttonResume");
                run(60);
            }
            std::vector<const Ball*> chain;
            for (const std::size_t length : {6, 4, 3}) {
                if (chain.empty()) chain = FindChain(gm, length);
            }
            if (chain.empty()) {
                run(60);
                continue;
            }
            for (std::size_t i = 0; i < chain.size(); ++i) {
                const engine::Vec2 at = scene.GetCamera().WorldToScreen(chain[i]->WorldPosition());
                if (i == 0) {
                    scene.GetInput().Begin(at);
                } else {
                    scene.GetInput().Move(at);
                }
                run(2);
            }
            scene.GetInput().End();
            run(120);  // the burst, the refill, the field settling
        }
        run(240);  // the result popup
    }
    frames.Report(state);
    frames.ReportMade(state, *app, bakedBefore, rasterisedBefore);
    const std::size_t held = app->textures()->RasterBytes() + app->renderer()->bakedLooks().Bytes();
    state.counters["held_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    app.reset();
}
BENCHMARK(BM_WindowSession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace berrova
