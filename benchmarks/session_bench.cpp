// A whole stage played by the greedy player through the headless session: each time the field
// is open and at rest it sets off the largest bomb or draws the best chain, one physics step per
// touch, and gives up at the continue popup. Reports how many game seconds are simulated per
// wall second, and how much of the wall time the player's own chain search takes.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_count.h"

#include "app/headless/bot_player.h"
#include "app/headless/game_master_session.h"
#include "engine/temporary_folder.h"
#include "play_rig.h"

namespace berrova::bench {
namespace {

using headless::BallView;
using headless::BotMove;
using headless::GameMasterSession;

constexpr uint64_t kSeed = 11;
constexpr float kRestDistance = 0.004f;  // a ball moving less than this per frame is at rest
constexpr int kMaxSettleFrames = 180;
constexpr int kIdleFrames = 30;
constexpr int kMaxFrames = 60 * 60 * 10;  // ten game minutes

bool AtRest(const std::vector<BallView>& before, const std::vector<BallView>& now) {
    if (before.size() != now.size()) return false;
    for (size_t i = 0; i < now.size(); ++i) {
        const engine::Vec2 d = now[i].local - before[i].local;
        if (d.LengthSquared() > kRestDistance * kRestDistance) return false;
    }
    return true;
}

void UntilStep(GameMasterSession& game, int& frames) {
    const int64_t before = game.FixedStepCount();
    while (game.FixedStepCount() == before) {
        game.RunFrame();
        ++frames;
    }
}

struct PlayedStage {
    int moves = 0;
    int frames = 0;
    double chooseSeconds = 0;  // wall time of the greedy player's search
    bool ended = false;
};

PlayedStage PlayGreedy(GameMasterSession& game, int maxMoves) {
    PlayedStage played;
    std::vector<BallView> previous;
    int unsettled = 0;
    while (played.moves < maxMoves && played.frames < kMaxFrames) {
        const headless::PlayState state = game.State();
        if (state.result.ended) {
            played.ended = true;
            break;
        }
        if (state.continueOffered) game.GiveUp();
        if (!state.playable || state.busy) {
            previous.clear();
            game.RunFrame();
            ++played.frames;
            continue;
        }
        std::vector<BallView> balls = game.LiveBalls();
        const bool atRest = AtRest(previous, balls);
        previous = balls;
        if (!atRest && ++unsettled < kMaxSettleFrames) {
            game.RunFrame();
            ++played.frames;
            continue;
        }
        unsettled = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const std::optional<BotMove> move = headless::ChooseGreedyMove(balls, game.Goals());
        played.chooseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!move) {
            for (int i = 0; i < kIdleFrames; ++i) game.RunFrame();
            played.frames += kIdleFrames;
            continue;
        }
        game.TouchDown(balls[move->balls.front()].world);
        UntilStep(game, played.frames);
        for (size_t i = 1; i < move->balls.size(); ++i) {
            game.TouchMove(balls[move->balls[i]].world);
            UntilStep(game, played.frames);
        }
        game.TouchUp();
        UntilStep(game, played.frames);
        ++played.moves;
        previous.clear();
    }
    return played;
}

// Arguments: the stage, and the most moves (chains or bombs) played before the run stops.
// The session's start is untimed (BM_StartStage measures it).
void BM_GreedyStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const int maxMoves = static_cast<int>(state.range(1));
    double gameSeconds = 0;
    double chooseSeconds = 0;
    int64_t moves = 0;
    int64_t ended = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        state.PauseTiming();
        engine::TemporaryFolder folder;
        auto game = std::make_unique<GameMasterSession>(folder.Path(), GameMasterSession::DefaultStageTable());
        std::string error;
        if (!game->Start(stage, kSeed, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double startTime = game->GameTime();
        state.ResumeTiming();
        const PlayedStage played = PlayGreedy(*game, maxMoves);
        state.PauseTiming();
        gameSeconds += game->GameTime() - startTime;
        chooseSeconds += played.chooseSeconds;
        moves += played.moves;
        ended += played.ended ? 1 : 0;
        game.reset();
        state.ResumeTiming();
    }
    using benchmark::Counter;
    state.counters["game_s_per_s"] = Counter(gameSeconds, Counter::kIsRate);
    state.counters["game_s"] = Counter(gameSeconds, Counter::kAvgIterations);
    state.counters["moves"] = Counter(static_cast<double>(moves), Counter::kAvgIterations);
    state.counters["search_s"] = Counter(chooseSeconds, Counter::kAvgIterations);
    state.counters["ended"] = Counter(static_cast<double>(ended), Counter::kAvgIterations);
    state.counters["allocs"] = Counter(static_cast<double>(AllocationCount() - before), Counter::kAvgIterations);
    state.SetLabel("allocs include the untimed start and teardown");
}
BENCHMARK(BM_GreedyStage)
    ->Args({kThreeColourStage, 4})
    ->Args({kThreeColourStage, 40})
    ->Args({35, 40})
    ->ArgNames({"stage", "moves"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace berrova::bench
