/*
 * Turns a list of touch commands into SDL mouse events, deciding once per frame what is due.
 * BeforeFrame checks in a fixed order: a running wait, a touch still held, the next step of a
 * gesture, then a new command. Multi-step commands become a gesture, whose Continue method runs
 * one step per call, counted by gestureStep_. Touches go out through Send, which also starts the
 * hold that Holding later ends, so two events do not land in the same physics step unless the hold
 * gives up. BeforeFrame must run once per frame, because waits and the hold limit count its calls.
 */
#include "app/script_player.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "app/headless/option_values.h"
#include "engine/log.h"
#include "engine/main_loop.h"
#include "engine/scene.h"
#include "play/game_master.h"

namespace berrova {
namespace {

// Converts a wait in seconds to a count of default-length frames, so a wait follows the number of
// frames and not the wall clock.
constexpr double kFramesPerSecond = 1.0 / engine::MainLoop::kDefaultFrameSeconds;
// The jump button's object in the HUD.
constexpr std::string_view kJumpButton = "buttonForce";

Sint32 ToPoint(float value) { return static_cast<Sint32>(std::lround(value)); }

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<headless::ScriptCommand> commands, Window window)
    : commands_(std::move(commands)), window_(std::move(window)) {}

// next_ moves on as soon as a command is taken, so reaching the end of the list is not enough: the
// last gesture, wait or hold may still be running.
bool ScriptPlayer::Finished() const {
    return next_ >= commands_.size() && gesture_ == nullptr && waitFrames_ == 0 && !untilStepAfter_;
}

// Queues one mouse event and starts its hold. Without a point of its own the event happens at
// mouse_, which is how a lift lands where the last touch was.
void ScriptPlayer::Send(engine::Scene& scene, Pointer kind, std::optional<engine::Vec2> windowPoint) {
    const engine::Vec2 at = windowPoint.value_or(mouse_);
    SDL_Event event{};
    if (kind == Pointer::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window_.windowId;
        event.motion.which = 0;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = ToPoint(at.x);
        event.motion.y = ToPoint(at.y);
        // The step is the difference of the rounded points, so it agrees with the positions
        // reported: from 10.4 to 10.6 the pointer goes from 10 to 11 and xrel is 1, where rounding
        // the raw 0.2 would give 0.
        event.motion.xrel = ToPoint(at.x) - ToPoint(mouse_.x);
        event.motion.yrel = ToPoint(at.y) - ToPoint(mouse_.y);
    } else {
        event.type = kind == Pointer::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window_.windowId;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = kind == Pointer::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = ToPoint(at.x);
        event.button.y = ToPoint(at.y);
    }
    if (SDL_PushEvent(&event) < 0) engine::Log().warn("the script's touch was not queued: {}", SDL_GetError());
    // Must come after the event is filled in, as xrel and yrel need the previous point.
    mouse_ = at;
    // Remembers the step count at the time of the push: with 120 stored here, the hold ends once
    // the clock shows 121.
    untilStepAfter_ = scene.GetClock().fixedStepCount;
    heldFrames_ = 0;
}

// Takes a field point, unlike Send, which takes window points. Without a converter the field point
// is used as the window point unchanged.
void ScriptPlayer::TouchWorld(engine::Scene& scene, Pointer kind, engine::Vec2 world) {
    Send(scene, kind, window_.worldToWindow ? window_.worldToWindow(world) : world);
}

// Runs the next step of the current gesture, so gesture_ must be set. True means the frame is used
// up; false means the gesture was dropped and BeforeFrame may go on to the next command in the
// same frame.
bool ScriptPlayer::ContinueGesture(engine::Scene& scene) {
    switch (gesture_->kind) {
        case headless::CommandKind::Bomb: return ContinueBomb(scene);
        case headless::CommandKind::Press:
        case headless::CommandKind::Jump: return ContinuePress(scene);
        case headless::CommandKind::Item: return ContinueItem(scene);
        default: return ContinueChain(scene);
    }
}

bool ScriptPlayer::ContinueBomb(engine::Scene& scene) {
    const headless::ScriptCommand& command = *gesture_;
    const std::size_t step = gestureStep_++;
    // Press, rest on it for one step (its area lights up), then release.
    if (step == 0) {
        // The command must name at least one ball; a bomb tap uses just the first.
        const int num = command.balls.front();
        const std::optional<engine::Vec2> at = window_.findBall ? window_.findBall(num, std::nullopt) : std::nullopt;
        if (!at) {
            engine::Log().warn("script line {}: no live ball {} to touch", command.line, num);
            gesture_ = nullptr;
            return false;
        }
        TouchWorld(scene, Pointer::Down, *at);
    } else if (step == 1) {
        // No event is sent here: restarting the hold by hand keeps the finger down for one more
        // physics step before the lift.
        untilStepAfter_ = scene.GetClock().fixedStepCount;
        heldFrames_ = 0;
    } else {
        Send(scene, Pointer::Up, std::nullopt);
        gesture_ = nullptr;
    }
    return true;
}

// One ball per step, then a lift: balls 4, 7, 9 give down on 4, move to 7, move to 9, up. If 7 is
// gone, step 1 lifts the finger at 4 instead and 9 is not tried.
bool ScriptPlayer::ContinueChain(engine::Scene& scene) {
    const headless::ScriptCommand& command = *gesture_;
    const std::size_t step = gestureStep_++;
    if (step < command.balls.size()) {
        const int num = command.balls[step];
        // finger_ is the field position of the previous ball, so among balls sharing a number the
        // one nearest the drag is chosen. It is empty for the first ball.
        const std::optional<engine::Vec2> at = window_.findBall ? window_.findBall(num, finger_) : std::nullopt;
        if (at) {
            TouchWorld(scene, step == 0 ? Pointer::Down : Pointer::Move, *at);
            finger_ = at;
            return true;
        }
        engine::Log().warn("script line {}: no live ball {} to drag over", command.line, num);
        // Nothing is pressed yet at step 0, so there is nothing to lift. Later misses fall through
        // to the release below, which keeps the button from staying down.
        if (step == 0) {
            gesture_ = nullptr;
            return false;
        }
    }
    Send(scene, Pointer::Up, std::nullopt);
    gesture_ = nullptr;
    finger_.reset();
    return true;
}

bool ScriptPlayer::ContinuePress(engine::Scene& scene) {
    const headless::ScriptCommand& command = *gesture_;
    const std::size_t step = gestureStep_++;
    const bool isJump = command.kind == headless::CommandKind::Jump;
    if (step == 0) {
        const std::string_view name = isJump ? kJumpButton : std::string_view(command.name);
        // The point is looked up once and kept for the release, so both halves of the click hit
        // the same place even if the button moves or is hidden meanwhile.
        pressAt_ = window_.findButton ? window_.findButton(name) : std::nullopt;
        if (!pressAt_) {
            gesture_ = nullptr;
            if (isJump) {
                // A HUD without the jump button still shakes the field, as the headless run does.
                if (GameMaster* gm = scene.Find<GameMaster>()) gm->OnClickedAddForceButton(true);
                return true;
            }
            engine::Log().warn("script line {}: no active button {} to press", command.line, headless::QuoteArgument(command.name));
            return false;
        }
        Send(scene, Pointer::Down, pressAt_);
        return true;
    }
    // The click happens on the release, over the same button.
    Send(scene, Pointer::Up, pressAt_);
    gesture_ = nullptr;
    pressAt_.reset();
    return true;
}

bool ScriptPlayer::ContinueItem(engine::Scene& scene) {
    // Steps: 0 press the item's button, 1 release it (the click), 2 touch the ball, 3 lift.
    const headless::ScriptCommand& command = *gesture_;
    const GameMaster* gm = scene.Find<GameMaster>();
    // Reads the game's state at each call, so step 2 sees what the click in steps 0 and 1 brought
    // about.
    const auto isArmed = [&] { return gm != nullptr && gm->isUseItemMode && gm->itemType == command.item; };
    const bool onBall = !command.balls.empty();
    // The item to use on a ball may be armed already: then its button is left alone.
    if (gestureStep_ == 0 && onBall && isArmed()) gestureStep_ = 2;
    const std::size_t step = gestureStep_++;
    switch (step) {
        case 0:
            pressAt_ = window_.findButton ? window_.findButton(headless::ItemButtonName(command.item)) : std::nullopt;
            // A break from this switch leads to the shared ending below, which drops the gesture
            // with no finger down.
            if (!pressAt_) break;
            Send(scene, Pointer::Down, pressAt_);
            return true;
        case 1:
            Send(scene, Pointer::Up, pressAt_);
            pressAt_.reset();
            return true;
        case 2: {
            // Not armed (its refill or the rainbow's hint opened instead): the ball is left alone.
            if (!onBall || !isArmed()) break;
            const int num = command.balls.front();
            const std::optional<engine::Vec2> at = window_.findBall ? window_.findBall(num, std::nullopt) : std::nullopt;
            if (!at) {
                engine::Log().warn("script line {}: no live ball {} to use the item on", command.line, num);
                break;
            }
            TouchWorld(scene, Pointer::Down, *at);
            return true;
        }
        default:
            Send(scene, Pointer::Up, std::nullopt);
            gesture_ = nullptr;
            return true;
    }
    if (step == 0) {
        engine::Log().warn("script line {}: the item button of {} is not shown", command.line,
                           DataMaster::ItemTypeName(command.item));
    }
    gesture_ = nullptr;
    return false;
}

// Tells whether the last touch still waits for a physics step. The frame counter goes up only
// while no step has passed: 60 calls can hold, and the 61st lets the script go on.
bool ScriptPlayer::Holding(const engine::Scene& scene) {
    if (!untilStepAfter_) return false;
    if (scene.GetClock().fixedStepCount > *untilStepAfter_ || ++heldFrames_ > kMaxFramesPerTouch) {
        untilStepAfter_.reset();
        return false;
    }
    return true;
}

void ScriptPlayer::BeforeFrame(engine::Scene& scene) {
    for (;;) {
        // The frame that reads a wait counts as its first: a wait of 30 frames returns on 30
        // calls, and the next command plays on the 31st. A wait that rounds to 0 costs no frame.
        if (waitFrames_ > 0) {
            --waitFrames_;
            return;
        }
        // Comes before a new command is read, so a wait written after a touch starts counting only
        // when that touch's hold has ended.
        if (Holding(scene)) return;
        if (gesture_ != nullptr) {
            if (ContinueGesture(scene)) return;
            continue;
        }
        if (next_ >= commands_.size()) return;
        const headless::ScriptCommand& command = commands_[next_++];
        switch (command.kind) {
            case headless::CommandKind::Wait:
                waitFrames_ = std::llround(command.seconds * kFramesPerSecond);
                break;
            case headless::CommandKind::Down:
                TouchWorld(scene, Pointer::Down, command.point);
                return;
            case headless::CommandKind::Move:
                TouchWorld(scene, Pointer::Move, command.point);
                return;
            case headless::CommandKind::Up:
                Send(scene, Pointer::Up, std::nullopt);
                return;
            case headless::CommandKind::Chain:
            case headless::CommandKind::Bomb:
            case headless::CommandKind::Press:
            case headless::CommandKind::Jump:
            case headless::CommandKind::Item:
                // Points into commands_, which is not changed after construction, so the pointer
                // stays good for the whole gesture. The loop then runs step 0 in this same frame.
                gesture_ = &command;
                gestureStep_ = 0;
                finger_.reset();
                break;
            case headless::CommandKind::Dump:
                break;
        }
    }
}

}  // namespace berrova
