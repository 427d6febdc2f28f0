// Cost of a whole window frame (play, then drawing every sprite, picture and text of the stage
// and its HUD) in the software renderer the headless runs use, against the same frame without
// drawing. The window on a desktop draws through the GPU instead; this is the slow path.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "engine/main_loop.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<App> StartWindow(const fs::path& dir, int width, int height) {
    AppOptions options;
    options.assetsDir = BERROVA_ASSETS_DIR;
    options.dataDir = dir;
    // A screenshot path makes the window headless: offscreen, software drawing, the fixed date.
    options.screenshotPath = (dir / "unused.png").string();
    options.stage = 35;
    options.seed = 1;
    options.windowWidth = width;
    options.windowHeight = height;
    auto app = std::make_unique<App>(std::move(options));
    if (!app->Start()) return nullptr;
    // Past ready/go and the mission card, balls at rest.
    for (int i = 0; i < 360; ++i) app->RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, false);
    return app;
}

void BM_WindowFrame(benchmark::State& state) {
    const engine::TemporaryFolder folder("berrova-render-bench");
    const fs::path& dir = folder.Path();
    const bool draw = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    std::unique_ptr<App> app = StartWindow(dir, width, width * 16 / 9);
    if (!app) {
        state.SkipWithError("the window could not start");
        return;
    }
    for (auto _ : state) app->RunOneFrame(engine::MainLoop::kDefaultFrameSeconds, draw);
    app.reset();
}
// Five seconds of play on a live field (a time stage of 90 s): the stage must not end inside
// the measurement, so the count of frames is fixed.
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 1}, {450, 720}})
    ->ArgNames({"draw", "width"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace berrova
