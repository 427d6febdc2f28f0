#pragma once
// The scene's clocks. Game time is scaled by timeScale (0 = paused); real time
// always runs. Headless runs advance both by the frame length, so they are
// virtual and a run is reproducible.
#include <cstdint>

namespace berrova::engine {

struct Clock {
    double gameTime = 0;       // seconds of scaled time since the scene started
    double realTime = 0;       // seconds of unscaled time since the scene started
    double deltaTime = 0;      // game seconds the last frame advanced
    double realDeltaTime = 0;  // real seconds the last frame advanced
    float timeScale = 1;       // 0 pauses game time, sequences waiting on it and physics
    int64_t frameCount = 0;    // frames completed
    int64_t fixedStepCount = 0;  // fixed (physics) steps taken

    bool IsPaused() const { return timeScale <= 0.0f; }
};

}  // namespace berrova::engine
