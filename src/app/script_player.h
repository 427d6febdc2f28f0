#pragma once
// Plays a touch script (the headless script language) into a windowed or screenshot run, one
// frame at a time, through the window's own mouse path: every press, move and lift is pushed as
// an SDL mouse event in window points, so the app handles it exactly as it handles a real mouse
// (viewport mapping, UI button targeting, the click on release). Waits count frames; each press,
// move or lift holds the script until the play controller has read it in a physics step.
// `chain` drags through balls by spawn number and lifts; `bomb` taps a bomb; `press` and `jump`
// tap a named UI button; `item` taps an item's button and then, once the item is armed, its
// ball; `dump` is for headless runs and is skipped here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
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

    // What the player needs to know of the window it plays into.
    struct Window {
        BallFinder findBall;
        // Window point (SDL mouse coordinates) where a field point shows.
        std::function<engine::Vec2(engine::Vec2 world)> worldToWindow;
        // Window point at the centre of the active button with this object name, if any.
        std::function<std::optional<engine::Vec2>(std::string_view name)> findButton;
        uint32_t windowId = 0;
    };

    ScriptPlayer(std::vector<headless::ScriptCommand> commands, Window window);

    // Before each frame's events are handled: pushes whatever is due now onto the SDL queue.
    void BeforeFrame(engine::Scene& scene);
    // Every command has been played (and its touch read).
    bool Finished() const;

    // A touch normally reaches a physics step within two frames; a game whose clock stands
    // still never reads it, so a hold gives up after this many frames.
    static constexpr int kMaxFramesPerTouch = 60;

private:
    enum class Pointer { Down, Move, Up };
    void Send(engine::Scene& scene, Pointer kind, std::optional<engine::Vec2> windowPoint);
    void TouchWorld(engine::Scene& scene, Pointer kind, engine::Vec2 world);
    bool ContinueGesture(engine::Scene& scene);
    bool ContinueChain(engine::Scene& scene);
    bool ContinueBomb(engine::Scene& scene);
    bool ContinuePress(engine::Scene& scene);
    bool ContinueItem(engine::Scene& scene);
    bool Holding(const engine::Scene& scene);

    std::vector<headless::ScriptCommand> commands_;
    Window window_;
    std::size_t next_ = 0;
    int64_t waitFrames_ = 0;
    std::optional<int64_t> untilStepAfter_;  // hold until the fixed step count passes this
    int heldFrames_ = 0;
    // The mouse's last window point: a lift without a place of its own happens there.
    engine::Vec2 mouse_;
    // A chain, bomb or button press being played: its step and, for a chain, where the finger is.
    const headless::ScriptCommand* gesture_ = nullptr;
    std::size_t gestureStep_ = 0;
    std::optional<engine::Vec2> finger_;
    std::optional<engine::Vec2> pressAt_;
};

}  // namespace berrova
