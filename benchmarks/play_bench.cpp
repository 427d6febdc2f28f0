// What play costs on a real, settled field of the shipped stage table (seeded): one frame, one
// physics step with the play hooks, the group search behind the continuation glow, the link
// rule, resolving chains of 3, 6 and 15 until the field is at rest again, building the play
// scene and starting a stage.
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "play_rig.h"
#include "engine/audio_sink.h"
#include "engine/physics.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "profile/player_info_manager.h"
#include "scene/play_scene_builder.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "stage_data/db_manager.h"

namespace berrova::bench {

namespace {

constexpr uint64_t kSeed = 7;

bool StartOrSkip(StageRig& rig, benchmark::State& state, int stage = kThreeColourStage, uint64_t seed = kSeed) {
    if (rig.Start(stage, seed)) return true;
    state.SkipWithError("the stage never became playable and settled");
    return false;
}

// --- One frame and one physics step -------------------------------------------------------

void BM_FrameSettledField(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state, static_cast<int>(state.range(0)))) return;
    state.counters["balls"] = static_cast<double>(rig.Views().size());
    const uint64_t before = AllocationCount();
    for (auto _ : state) rig.Frame();
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameSettledField)->Arg(kThreeColourStage)->Arg(35)->ArgName("stage");

// The physics step, its events and the two play hooks (balls follow their bodies, the
// controller reads the touch), without the frame update.
void StepWithHooks(StageRig& rig, PlayField& field) {
    engine::PhysicsWorld& physics = rig.scene().GetPhysics();
    physics.Step(static_cast<float>(engine::MainLoop::kFixedStep));
    physics.DispatchEvents();
    field.FollowBodies();
    rig.gm().OnFixedStep();
}

void BM_FixedStepIdle(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state)) return;
    PlayField* field = rig.scene().Find<PlayField>();
    const uint64_t before = AllocationCount();
    for (auto _ : state) StepWithHooks(rig, *field);
    ReportAllocations(state, before);
}
BENCHMARK(BM_FixedStepIdle);

// The finger held on the first ball of a chain of two; every 20 steps the held ball's group is
// searched again for the glow.
void BM_FixedStepFingerHeld(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state)) return;
    const std::vector<Ball*> chain = rig.ChainOf(2);
    if (chain.empty() || !rig.DragTo(chain)) {
        state.SkipWithError("no chain to hold");
        return;
    }
    PlayField* field = rig.scene().Find<PlayField>();
    const uint64_t before = AllocationCount();
    for (auto _ : state) StepWithHooks(rig, *field);
    ReportAllocations(state, before);
    state.counters["chain"] = static_cast<double>(rig.gm().checkList.size());
}
BENCHMARK(BM_FixedStepFingerHeld);

// The finger moving to and fro between the second and third ball of a chain: every step adds
// the third ball or drags back off it (marks, focus, the glow search, the link line).
void BM_FixedStepFingerDragging(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state)) return;
    const std::vector<Ball*> chain = rig.ChainOf(3);
    if (chain.empty() || !rig.DragTo(chain)) {
        state.SkipWithError("no chain to drag");
        return;
    }
    PlayField* field = rig.scene().Find<PlayField>();
    engine::Input& input = rig.scene().GetInput();
    const engine::Camera& camera = rig.scene().GetCamera();
    Ball* second = chain[1];
    Ball* third = chain[2];
    bool onThird = true;
    int64_t links = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        onThird = !onThird;
        input.Move(camera.WorldToScreen((onThird ? third : second)->WorldPosition()));
        input.Sample();
        StepWithHooks(rig, *field);
        links += static_cast<int64_t>(rig.gm().checkList.size());
    }
    ReportAllocations(state, before);
    state.counters["chain"] = benchmark::Counter(static_cast<double>(links), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FixedStepFingerDragging);

// --- The group search and the link rule -----------------------------------------------------

// The ball whose group (by the link rule) is largest on the field.
Ball* LargestGroupStart(GameMaster& gm, size_t& size) {
    Ball* best = nullptr;
    size = 0;
    const GameMaster::BallList balls = gm.ballList;
    for (Ball* ball : balls) {
        if (ball == nullptr || !ball->IsActive() || !ball->IsColorBall()) continue;
        gm.FindMatchBalls(ball, false);
        if (gm.recommandList.size() > size) {
            size = gm.recommandList.size();
            best = ball;
        }
    }
    gm.recommandList.clear();
    return best;
}

void BM_GroupSearch(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state)) return;
    GameMaster& gm = rig.gm();
    size_t size = 0;
    Ball* start = LargestGroupStart(gm, size);
    if (start == nullptr) {
        state.SkipWithError("no colour ball on the field");
        return;
    }
    const bool glow = state.range(0) != 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        gm.FindMatchBalls(start, glow);
        benchmark::DoNotOptimize(gm.recommandList.data());
    }
    ReportAllocations(state, before);
    state.counters["group"] = static_cast<double>(size);
    gm.HideAllGlowBall();
}
BENCHMARK(BM_GroupSearch)->Arg(0)->Arg(1)->ArgName("glow");

// Pairs of balls on the field whose centres are within the search distance.
std::vector<std::pair<Ball*, Ball*>> NeighbourPairs(const GameMaster& gm) {
    std::vector<std::pair<Ball*, Ball*>> pairs;
    constexpr float reach = DataMaster::connectDistance * 2.0f;
    for (Ball* a : gm.ballList) {
        if (a == nullptr || !a->IsActive()) continue;
        for (Ball* b : gm.ballList) {
            if (b == nullptr || b == a || !b->IsActive()) continue;
            if ((a->LocalPosition() - b->LocalPosition()).LengthSquared() <= reach * reach) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

// The rule on prepared pieces, as the greedy player and the stuck-field check use it.
void BM_LinkRulePieces(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state)) return;
    std::vector<std::pair<LinkPiece, LinkPiece>> pieces;
    for (const auto& [a, b] : NeighbourPairs(rig.gm())) pieces.emplace_back(LinkPieceOf(*a), LinkPieceOf(*b));
    ChainStart chain;
    chain.length = 1;
    for (auto _ : state) {
        int allowed = 0;
        for (const auto& [last, touched] : pieces) {
            chain.first = last;
            allowed += MayFollow(last, touched, chain) ? 1 : 0;
        }
        benchmark::DoNotOptimize(allowed);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pieces.size()));
    state.counters["pairs"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_LinkRulePieces);

// The rule on balls, as touch linking and the group search use it (pieces read every call).
void BM_LinkRuleBalls(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state)) return;
    const auto pairs = NeighbourPairs(rig.gm());
    std::vector<Ball*> chain(1);
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        int allowed = 0;
        for (const auto& [last, touched] : pairs) {
            chain[0] = last;
            allowed += MayFollow(*last, *touched, chain) ? 1 : 0;
        }
        benchmark::DoNotOptimize(allowed);
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
    state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_LinkRuleBalls);

// --- Resolving a chain ----------------------------------------------------------------------

// Timed: the release of a drawn chain of `length` and every frame until the field is open and
// at rest again (the bursts, the refill falling in), or until the chain ended the stage (goals
// met or the last turn used: counted as `ended`, the clear or game-over sequence untimed). Untimed: finding and drawing the chain, and
// a fresh start (next seed) when the field has no chain that long or few turns are left.
void BM_ResolveChain(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    constexpr int kMaxResolveFrames = 1200;
    StageRig rig;
    uint64_t seed = kSeed;
    bool started = false;
    int64_t frames = 0;
    int64_t restarts = 0;
    int64_t unresolved = 0;
    int64_t ended = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Ball*> chain;
        for (int attempt = 0; attempt < 200 && chain.empty(); ++attempt) {
            if (!started || !rig.Settled() || rig.gm().leftTurn < 2) {
                started = rig.Start(kThreeColourStage, seed++);
                ++restarts;
                if (!started) continue;
            }
            chain = rig.ChainOf(length);
            if (chain.empty()) started = false;
        }
        if (chain.empty() || !rig.DragTo(chain)) {
            state.SkipWithError("no chain of that length found");
            break;
        }
        const int resolvedBefore = rig.chainsResolved;
        state.ResumeTiming();
        frames += rig.Release();
        frames += rig.RunUntilResolved(kMaxResolveFrames);
        state.PauseTiming();
        if (rig.chainsResolved == resolvedBefore) ++unresolved;
        if (rig.Ended()) ++ended;
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["game_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["unresolved"] = static_cast<double>(unresolved);
    state.counters["ended"] = static_cast<double>(ended);
}
BENCHMARK(BM_ResolveChain)->Arg(3)->Arg(6)->Arg(15)->ArgName("chain")->Iterations(40)->Unit(benchmark::kMillisecond);

// --- Start-up -------------------------------------------------------------------------------

std::string ReadStageTable() {
    std::ifstream in(PlaySession::DefaultStageTable(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene, the loop, the controllers play reaches and the play scene (field, frames, pools of
// 100 balls, 60 sparks and the effects, bomb areas, clips). The store is opened and the table
// read once, outside.
void BM_BuildPlayScene(benchmark::State& state) {
    engine::TemporaryFolder folder;
    engine::Preferences prefs((folder.Path() / "prefs.db").string());
    engine::MemoryPlatform platform;
    engine::RecordingAudioSink audio;
    const std::string table = ReadStageTable();
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>(&prefs, &platform, &audio);
        auto loop = std::make_unique<engine::MainLoop>(*scene);
        scene->Emplace<PlayerInfoManager>(prefs, scene->GetSequencer(), &platform).Init();
        scene->Emplace<DBManager>(table, folder.Path()).InitAdv();
        scene->Emplace<UIManager>();
        scene->Emplace<MenuManager>(scene->GetSequencer());
        scene->Emplace<AnalyticsManager>();
        scene->Emplace<AudioManager>(*scene).Init();
        benchmark::DoNotOptimize(&BuildPlayScene(*scene, *loop));
        state.PauseTiming();
        scene.reset();
        loop.reset();
        state.ResumeTiming();
    }
    ReportAllocations(state, before);
    state.SetLabel("allocs include the untimed teardown");
}
BENCHMARK(BM_BuildPlayScene)->Unit(benchmark::kMillisecond);

// The whole start of a stage: the session (store, table, controllers, play scene), StartGame,
// and frames until the field is playable and at rest.
void BM_StartStage(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<StageRig>();
        state.ResumeTiming();
        if (!rig->Start(kThreeColourStage, kSeed)) {
            state.SkipWithError("the stage never became playable and settled");
            break;
        }
        frames += rig->startFrames;
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["game_s"] =
        benchmark::Counter(static_cast<double>(frames) * kFrameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartStage)->Unit(benchmark::kMillisecond);

// Only StartGame and the frames until playable and at rest, on a session already built (a retry).
void BM_StartGameUntilPlayable(benchmark::State& state) {
    StageRig rig;
    if (!StartOrSkip(rig, state)) return;
    int64_t frames = 0;
    for (auto _ : state) {
        rig.session().profile()->InitStageInfo(kThreeColourStage);
        rig.gm().rand.Seed(kSeed);
        rig.gm().StartGame();
        rig.Frame();
        frames += 1 + rig.RunUntilSettled(2000);
        if (!rig.Settled()) {
            state.SkipWithError("the stage never became playable and settled");
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["balls"] = static_cast<double>(rig.Views().size());
}
BENCHMARK(BM_StartGameUntilPlayable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace berrova::bench
