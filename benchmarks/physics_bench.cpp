// One physics step of a full field: 60 balls, each a solid circle (0.4) with a touch circle
// (0.5), in a walled field 7 wide; settled (asleep), while falling, and falling through a trigger
// band over the floor whose events are delivered every step (as a bomb's area or the drop sensor
// gets them). "allocs" counts heap allocations per step.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_count.h"

#include "engine/physics.h"

namespace berrova::engine {
namespace {

using bench::AllocationCount;
using bench::ReportAllocations;

constexpr float kStep = 0.02f;
constexpr int kBallCount = 60;

Vec2 StartOf(int ball) {
    const int row = ball / 8;
    return {-3.0f + 0.8f * static_cast<float>(ball % 8) + 0.1f * static_cast<float>(row % 2),
            1.5f + 0.85f * static_cast<float>(row)};
}

// The balls in rows above the floor. With `triggerEvents`, a trigger band 1 high over the floor
// counts the events it is given.
std::vector<Body*> BuildField(PhysicsWorld& world, int64_t* triggerEvents = nullptr) {
    BodyDef wallDef;
    wallDef.type = BodyDef::Type::Static;
    const std::vector<Vec2> walls{{-3.5f, 0}, {3.5f, 0}, {3.5f, 12}, {-3.5f, 12}};
    Body* frame = world.CreateBody(wallDef);
    frame->AddEdgeChain(walls, true, kLayerWall);
    if (triggerEvents != nullptr) {
        Collider* band = frame->AddBox({3.4f, 0.5f}, {0.0f, 0.5f}, 0.0f, true, kLayerDefault);
        band->SetTriggerCallback([triggerEvents](const TriggerEvent&) { ++*triggerEvents; });
    }
    std::vector<Body*> balls;
    for (int i = 0; i < kBallCount; ++i) {
        BodyDef def;
        def.position = StartOf(i);
        Body* ball = world.CreateBody(def);
        ball->AddCircle(0.4f, {}, false, kLayerBall);
        ball->AddCircle(0.5f, {}, false, kLayerTouch);
        balls.push_back(ball);
    }
    return balls;
}

void BM_StepSettledField(benchmark::State& state) {
    PhysicsWorld world;
    BuildField(world);
    for (int i = 0; i < 1000; ++i) world.Step(kStep);  // 20 s: everything asleep
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        world.Step(kStep);
        world.DispatchEvents();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_StepSettledField);

// Every timed step has balls falling and landing, never a settled pile: every 25 steps the balls
// go back to their rows (untimed).
constexpr int kStepsPerDrop = 25;

void BM_StepFallingField(benchmark::State& state) {
    // The field is rebuilt for each drop. Allocations are counted over the timed steps only.
    auto world = std::make_unique<PhysicsWorld>();
    BuildField(*world);
    int steps = 0;
    uint64_t allocations = 0;
    uint64_t before = AllocationCount();
    for (auto _ : state) {
        world->Step(kStep);
        world->DispatchEvents();
        if (++steps == kStepsPerDrop) {
            state.PauseTiming();
            allocations += AllocationCount() - before;
            world = std::make_unique<PhysicsWorld>();
            BuildField(*world);
            steps = 0;
            before = AllocationCount();
            state.ResumeTiming();
        }
    }
    allocations += AllocationCount() - before;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepFallingField);

// The same world throughout (the balls are put back for each drop), with the trigger band: what
// a step costs and allocates once its event buffers have grown.
void BM_StepFallingThroughTriggerBand(benchmark::State& state) {
    int64_t events = 0;
    PhysicsWorld world;
    const std::vector<Body*> balls = BuildField(world, &events);
    int steps = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        world.Step(kStep);
        world.DispatchEvents();
        if (++steps == kStepsPerDrop) {
            state.PauseTiming();
            for (int i = 0; i < kBallCount; ++i) {
                balls[static_cast<size_t>(i)]->SetPosition(StartOf(i));
                balls[static_cast<size_t>(i)]->SetVelocity({});
            }
            steps = 0;
            state.ResumeTiming();
        }
    }
    ReportAllocations(state, before);
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepFallingThroughTriggerBand);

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
