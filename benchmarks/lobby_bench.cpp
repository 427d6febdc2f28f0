// The lobby's costs: the main scene built (as the title's load builds it, step by step), and the
// map's page refresh while the player scrolls, where every slot of the page is set up again
// (a star lookup and the step-0 lookups of its stage each).
#include <string>

#include <benchmark/benchmark.h>

#include "engine/scene.h"
#include "engine/temporary_folder.h"
#include "lobby/menu_manager.h"
#include "scene/main_scene.h"
#include "scene/play_session.h"

namespace berrova::bench {
namespace {

PlaySessionOptions MapOptions(const engine::TemporaryFolder& folder) {
    PlaySessionOptions options;
    options.dataDir = folder.Path();
    options.stageTableFile = PlaySession::DefaultStageTable();
    options.start = SessionStart::Map;
    return options;
}

void BM_MainSceneLoad(benchmark::State& state) {
    engine::TemporaryFolder folder("berrova-bench-lobby");
    const PlaySessionOptions options = MapOptions(folder);
    for (auto _ : state) {
        MainScene main;
        std::string error;
        if (!main.Start(options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(main.scene());
    }
}
BENCHMARK(BM_MainSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MapPageRefresh(benchmark::State& state) {
    engine::TemporaryFolder folder("berrova-bench-lobby");
    PlaySession session;
    std::string error;
    if (!session.Start(MapOptions(folder), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MenuManager& menu = *session.scene()->Find<MenuManager>();
    // Two pages far apart, so every refresh sets up a new page.
    int page = 0;
    for (auto _ : state) {
        menu.InitScrollSlotPos(page == 0 ? 500 : 1500);
        page = 1 - page;
    }
}
BENCHMARK(BM_MapPageRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace berrova::bench
