#pragma once
// The smallest real field for the ball tests: a scene with its loop, a field object and a pool of
// balls that follow their bodies every physics step. No play controller: a burst ball simply
// deactivates.
#include <gtest/gtest.h>

#include <memory>

#include "engine/main_loop.h"
#include "engine/object_pool.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"

namespace berrova::testing {

struct BallField {
    explicit BallField(int ballCount = 4) {
        for (int i = 0; i < ballCount; ++i) {
            pool.Add(std::make_unique<Ball>(field, scene.GetPhysics(), scene.GetSequencer()));
        }
        loop.AddFixedStepHook([this] {
            for (Ball* ball : pool.members()) ball->FixedUpdate();
        });
    }
    ~BallField() {
        // The balls' sequences capture them: stop them before the balls go.
        scene.GetSequencer().Clear();
    }

    void NoGravity() { scene.GetPhysics().SetGravity({0.0f, 0.0f}); }
    void Run(double seconds) { loop.RunForGameSeconds(seconds); }
    void Frames(int count) { loop.RunFrames(count); }

    engine::Scene scene;
    engine::MainLoop loop{scene};
    engine::SceneObject& field = scene.Root().CreateChild("Field");
    engine::ObjectPool<Ball> pool;
};

}  // namespace berrova::testing
