// One physics step of a full field: 60 balls, each a solid circle (0.4) with a touch circle
// (0.5), in a walled field 7 wide; settled (asleep) and while falling.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics.h"

namespace berrova::engine {
namespace {

constexpr float kStep = 0.02f;
constexpr int kBallCount = 60;

void BuildField(PhysicsWorld& world) {
    BodyDef wallDef;
    wallDef.type = BodyDef::Type::Static;
    const std::vector<Vec2> walls{{-3.5f, 0}, {3.5f, 0}, {3.5f, 12}, {-3.5f, 12}};
    world.CreateBody(wallDef)->AddEdgeChain(walls, true, kLayerWall);
    for (int i = 0; i < kBallCount; ++i) {
        BodyDef def;
        const int row = i / 8;
        def.position = {-3.0f + 0.8f * static_cast<float>(i % 8) + 0.1f * static_cast<float>(row % 2),
                        1.5f + 0.85f * static_cast<float>(row)};
        Body* ball = world.CreateBody(def);
        ball->AddCircle(0.4f, {}, false, kLayerBall);
        ball->AddCircle(0.5f, {}, false, kLayerTouch);
    }
}

void BM_StepSettledField(benchmark::State& state) {
    PhysicsWorld world;
    BuildField(world);
    for (int i = 0; i < 1000; ++i) world.Step(kStep);  // 20 s: everything asleep
    for (auto _ : state) {
        world.Step(kStep);
        world.DispatchEvents();
    }
}
BENCHMARK(BM_StepSettledField);

void BM_StepFallingField(benchmark::State& state) {
    // The balls start in rows above the floor; the field is rebuilt (untimed) every 25 steps
    // so every timed step has balls falling and landing, never a settled pile.
    constexpr int kStepsPerDrop = 25;
    auto world = std::make_unique<PhysicsWorld>();
    BuildField(*world);
    int steps = 0;
    for (auto _ : state) {
        world->Step(kStep);
        world->DispatchEvents();
        if (++steps == kStepsPerDrop) {
            state.PauseTiming();
            world = std::make_unique<PhysicsWorld>();
            BuildField(*world);
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepFallingField);

void BM_OverlapPointTouchLayer(benchmark::State& state) {
    PhysicsWorld world;
    BuildField(world);
    for (int i = 0; i < 1000; ++i) world.Step(kStep);
    std::vector<Collider*> found;
    float x = -3.0f;
    for (auto _ : state) {
        world.OverlapPoint({x, 1.0f}, LayerMask(kLayerTouch), found);
        benchmark::DoNotOptimize(found.data());
        x = x > 3.0f ? -3.0f : x + 0.05f;
    }
}
BENCHMARK(BM_OverlapPointTouchLayer);

void BM_OverlapCircleBallLayer(benchmark::State& state) {
    PhysicsWorld world;
    BuildField(world);
    for (int i = 0; i < 1000; ++i) world.Step(kStep);
    std::vector<Collider*> found;
    for (auto _ : state) {
        world.OverlapCircle({0.0f, 1.5f}, 1.5f, LayerMask(kLayerBall), found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_OverlapCircleBallLayer);

}  // namespace
}  // namespace berrova::engine
