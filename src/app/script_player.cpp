#include "app/script_player.h"

#include <cmath>

#include "engine/log.h"
#include "engine/main_loop.h"
#include "engine/scene.h"
#include "play/game_master.h"

namespace berrova {
namespace {

enum TouchKind { kDown, kMove, kUp };
constexpr double kFramesPerSecond = 1.0 / engine::MainLoop::kDefaultFrameSeconds;

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<headless::ScriptCommand> commands, BallFinder findBall)
    : commands_(std::move(commands)), findBall_(std::move(findBall)) {}

bool ScriptPlayer::Finished() const {
    return next_ >= commands_.size() && gesture_ == nullptr && waitFrames_ == 0 && !untilStepAfter_;
}

void ScriptPlayer::Touch(engine::Scene& scene, int kind, engine::Vec2 world) {
    engine::Input& input = scene.GetInput();
    const engine::Vec2 screen = scene.GetCamera().WorldToScreen(world);
    if (kind == kDown) input.Begin(screen);
    if (kind == kMove) input.Move(screen);
    if (kind == kUp) input.End();
    untilStepAfter_ = scene.GetClock().fixedStepCount;
}

bool ScriptPlayer::ContinueChain(engine::Scene& scene) {
    const headless::ScriptCommand& command = *gesture_;
    const std::size_t step = gestureStep_++;
    if (command.kind == headless::CommandKind::Bomb) {
        // Press, rest on it for one step (its area lights up), then release.
        if (step == 0) {
            const std::optional<engine::Vec2> at = findBall_ ? findBall_(command.balls.front(), std::nullopt) : std::nullopt;
            if (!at) {
                engine::Log().warn("script line {}: no live ball {} to touch", command.line, command.balls.front());
                gesture_ = nullptr;
                return false;
            }
            Touch(scene, kDown, *at);
        } else if (step == 1) {
            untilStepAfter_ = scene.GetClock().fixedStepCount;
        } else {
            Touch(scene, kUp, {});
            gesture_ = nullptr;
        }
        return true;
    }
    if (step < command.balls.size()) {
        const std::optional<engine::Vec2> at = findBall_ ? findBall_(command.balls[step], finger_) : std::nullopt;
        if (at) {
            Touch(scene, step == 0 ? kDown : kMove, *at);
            finger_ = at;
            return true;
        }
        engine::Log().warn("script line {}: no live ball {} to drag over", command.line, command.balls[step]);
        if (step == 0) {
            gesture_ = nullptr;
            return false;
        }
    }
    Touch(scene, kUp, {});
    gesture_ = nullptr;
    finger_.reset();
    return true;
}

void ScriptPlayer::BeforeFrame(engine::Scene& scene) {
    for (;;) {
        if (waitFrames_ > 0) {
            --waitFrames_;
            return;
        }
        if (untilStepAfter_) {
            if (scene.GetClock().fixedStepCount <= *untilStepAfter_) return;
            untilStepAfter_.reset();
        }
        if (gesture_ != nullptr) {
            if (ContinueChain(scene)) return;
            continue;
        }
        if (next_ >= commands_.size()) return;
        const headless::ScriptCommand& command = commands_[next_++];
        switch (command.kind) {
            case headless::CommandKind::Wait:
                waitFrames_ = std::llround(command.seconds * kFramesPerSecond);
                break;
            case headless::CommandKind::Down:
                Touch(scene, kDown, command.point);
                return;
            case headless::CommandKind::Move:
                Touch(scene, kMove, command.point);
                return;
            case headless::CommandKind::Up:
                Touch(scene, kUp, {});
                return;
            case headless::CommandKind::Chain:
            case headless::CommandKind::Bomb:
                gesture_ = &command;
                gestureStep_ = 0;
                finger_.reset();
                break;
            case headless::CommandKind::Jump:
                if (GameMaster* gm = scene.Find<GameMaster>()) gm->OnClickedAddForceButton(true);
                return;
            case headless::CommandKind::Dump:
                break;
        }
    }
}

}  // namespace berrova
