#pragma once
// Plays a touch script (the headless script language) into a windowed or screenshot run, one
// frame at a time: waits count frames, and each press, move or lift holds the script until the
// play controller has read it in a physics step. `chain` drags through balls by spawn number and
// lifts; `bomb` taps a bomb; `dump` is for headless runs and is skipped here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/headless/script.h"
#include "engine/vec2.h"

namespace berrova::engine {
class Scene;
}  // namespace berrova::engine

namespace berrova {

class ScriptPlayer {
public:
    // World position of the live ball with a spawn number (nearest `near` when given), if any.
    using BallFinder = std::function<std::optional<engine::Vec2>(int spawnNum, std::optional<engine::Vec2> near)>;

    ScriptPlayer(std::vector<headless::ScriptCommand> commands, BallFinder findBall);

    // Before each frame: feeds the scene's input with whatever is due now.
    void BeforeFrame(engine::Scene& scene);
    // Every command has been played (and its touch read).
    bool Finished() const;

private:
    void Touch(engine::Scene& scene, int kind, engine::Vec2 world);
    bool ContinueChain(engine::Scene& scene);

    std::vector<headless::ScriptCommand> commands_;
    BallFinder findBall_;
    std::size_t next_ = 0;
    int64_t waitFrames_ = 0;
    std::optional<int64_t> untilStepAfter_;  // hold until the fixed step count passes this
    // A chain or bomb being played: the balls still to reach and where the finger is.
    const headless::ScriptCommand* gesture_ = nullptr;
    std::size_t gestureStep_ = 0;
    std::optional<engine::Vec2> finger_;
};

}  // namespace berrova
