/*
 * Plays script commands against a HeadlessGame and writes the trace. Execute maps commands to
 * touches, button presses, waits or dumps, and game time advances only through Frame, which runs a
 * frame, counts it and writes its events. UntilTouchRead builds on Frame to hold a touch until
 * physics has stepped, before the next one is sent. The frame count gives both the time limit and
 * the trace's times. Running into the limit is a normal end with a final record; a failed command
 * ends the run through Fail without one.
 */
#include "app/headless/headless_runner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "engine/log.h"

namespace berrova::headless {
namespace {

// A touch is normally read within two frames (physics steps every 0.02 s, frames every 1/60 s).
// A game whose clock stands still never reads it; give up after a second of frames.
constexpr int kMaxFramesPerTouch = kFramesPerSecond;

float DistanceSquared(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

HeadlessRunner::HeadlessRunner(HeadlessGame& game, std::ostream& out, std::ostream& err, RunSettings settings)
    : game_(&game), trace_(out), err_(&err), settings_(settings) {
    if (settings_.secondsLimit) {
        // At 60 frames a second, 1.5 seconds become 90 frames; a negative limit is raised to 0,
        // which stops the run before its first command.
        frameLimit_ = std::llround(std::max(0.0, *settings_.secondsLimit) * kFramesPerSecond);
    }
}

bool HeadlessRunner::LimitReached() const { return frameLimit_ && frames_ >= *frameLimit_; }

int HeadlessRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (LimitReached()) break;
        std::string error;
        if (!Execute(command, error)) return Fail(command.line, error);
    }
    return Finish();
}

int HeadlessRunner::RunInteractive(std::istream& in) {
    std::string text;
    int lineNumber = 0;
    // The limit is tested before getline, so a run that is over does not block waiting for more
    // input.
    while (!LimitReached() && std::getline(in, text)) {
        ++lineNumber;
        ParsedLine parsed = ParseScriptLine(text, lineNumber);
        if (parsed.IsError()) return Fail(lineNumber, parsed.error);
        // A line with neither an error nor a command is passed over but still counted, which keeps
        // later error messages on the right line.
        if (!parsed.command) continue;
        std::string error;
        if (!Execute(*parsed.command, error)) return Fail(lineNumber, error);
    }
    return Finish();
}

int HeadlessRunner::Fail(int line, const std::string& error) {
    *err_ << "berrova: " << ScriptErrorMessage(line, error) << std::endl;
    return kExitScriptError;
}

int HeadlessRunner::Finish() {
    FinalTrace final;
    final.stage = settings_.stage;
    final.seed = settings_.seed;
    final.time = static_cast<double>(frames_) / kFramesPerSecond;
    final.counters = game_->Final();
    final.balls = game_->LiveBalls();
    final.result = game_->Result();
    trace_.WriteFinal(final);
    return kExitOk;
}

// Returns false, without running a frame, once the limit is reached. Progress events are taken
// from the game even when they are not written, so they do not turn up later.
bool HeadlessRunner::Frame() {
    if (LimitReached()) return false;
    game_->RunFrame();
    ++frames_;
    for (const TraceEvent& event : game_->TakeEvents()) {
        if (event.kind == TraceEvent::Kind::Progress && !settings_.goalLines) continue;
        trace_.WriteEvent(event);
    }
    return true;
}

// The step count is noted before the first frame, and frames run until it has grown. Only the time
// limit gives false: a touch that was never read still gives true, and the script goes on.
bool HeadlessRunner::UntilTouchRead() {
    const int64_t before = game_->FixedStepCount();
    for (int i = 0; i < kMaxFramesPerTouch; ++i) {
        if (!Frame()) return false;
        if (game_->FixedStepCount() > before) return true;
    }
    return true;
}

// Copes with several balls of one number: near picks the closest, and on a tie the earlier in the
// list stays. Without near the first match is returned.
std::optional<BallView> HeadlessRunner::FindBall(int num, const std::optional<engine::Vec2>& near) const {
    std::optional<BallView> best;
    for (const BallView& ball : game_->LiveBalls()) {
        if (ball.num != num) continue;
        if (!near) return ball;
        if (!best || DistanceSquared(ball.world, *near) < DistanceSquared(best->world, *near)) best = ball;
    }
    return best;
}

bool HeadlessRunner::Execute(const ScriptCommand& command, std::string& error) {
    switch (command.kind) {
        case CommandKind::Wait: {
            // Rounded to the nearest frame: 0.5 seconds run 30 frames, 0.005 seconds run none.
            const int64_t frames = std::llround(command.seconds * kFramesPerSecond);
            for (int64_t i = 0; i < frames && Frame(); ++i) {
            }
            return true;
        }
        case CommandKind::Down:
            game_->TouchDown(command.point);
            // The result can be ignored: if the limit was reached, Run or RunInteractive stops
            // before the next command.
            UntilTouchRead();
            return true;
        case CommandKind::Move:
            game_->TouchMove(command.point);
            UntilTouchRead();
            return true;
        case CommandKind::Up:
            game_->TouchUp();
            UntilTouchRead();
            return true;
        case CommandKind::Chain:
            return Chain(command.balls, error);
        case CommandKind::Bomb:
            return Bomb(command.balls.front(), error);
        case CommandKind::Jump:
            game_->Jump();
            Frame();
            return true;
        case CommandKind::Press:
            // A name no active button has is passed over, as in a game without a UI.
            if (game_->Press(command.name)) Frame();
            return true;
        case CommandKind::Item:
            return UseItem(command, error);
        case CommandKind::Dump:
            trace_.WriteDump(static_cast<double>(frames_) / kFramesPerSecond, game_->LiveBalls());
            return true;
    }
    return true;
}

bool HeadlessRunner::Chain(const std::vector<int>& nums, std::string& error) {
    // Every ball must be on the field before the finger goes down: a bad number changes nothing.
    for (const int num : nums) {
        if (!FindBall(num, std::nullopt)) {
            error = "'chain': no live ball has spawn number " + std::to_string(num);
            return false;
        }
    }
    std::optional<engine::Vec2> previous;
    for (size_t i = 0; i < nums.size(); ++i) {
        // Looked up afresh for each ball, since frames have run since the last touch; previous
        // steers a repeated number to the ball nearest the finger.
        const std::optional<BallView> ball = FindBall(nums[i], previous);
        if (!ball) {
            // Burst while the chain was being drawn (a bomb or a lesson); lift and report it.
            game_->TouchUp();
            UntilTouchRead();
            error = "'chain': ball " + std::to_string(nums[i]) + " was gone before the finger reached it";
            return false;
        }
        if (i == 0) {
            game_->TouchDown(ball->world);
        } else {
            game_->TouchMove(ball->world);
        }
        previous = ball->world;
        if (!UntilTouchRead()) return true;  // the time limit ends the run mid-chain
    }
    game_->TouchUp();
    UntilTouchRead();
    return true;
}

bool HeadlessRunner::UseItem(const ScriptCommand& command, std::string& error) {
    const bool onBall = !command.balls.empty();
    const int num = onBall ? command.balls.front() : 0;
    if (onBall && !FindBall(num, std::nullopt)) {
        error = "'item': no live ball has spawn number " + std::to_string(num);
        return false;
    }
    // An item that is already armed is not pressed again when a ball is named; without a ball the
    // button is pressed either way.
    if (!onBall || game_->ArmedItem() != command.item) {
        game_->Press(ItemButtonName(command.item));
        if (!Frame()) return true;
    }
    // Not armed (an empty stock opened its refill, the rainbow's hint shows first, play refused
    // it): the trace says which, and the ball is not touched.
    if (!onBall || game_->ArmedItem() != command.item) return true;
    // The frame after the press may have moved or removed the ball, so the earlier check does not
    // settle where to touch.
    const std::optional<BallView> ball = FindBall(num, std::nullopt);
    if (!ball) {
        error = "'item': ball " + std::to_string(num) + " was gone before the finger reached it";
        return false;
    }
    game_->TouchDown(ball->world);
    if (!UntilTouchRead()) return true;
    game_->TouchUp();
    UntilTouchRead();
    return true;
}

bool HeadlessRunner::Bomb(int num, std::string& error) {
    std::optional<BallView> bomb;
    // FindBall would return the first ball with this number whatever its kind; this search goes on
    // until one is a bomb.
    for (const BallView& ball : game_->LiveBalls()) {
        if (ball.num == num && ball.kind == DataMaster::BallType::Bomb) {
            bomb = ball;
            break;
        }
    }
    if (!bomb) {
        // The second lookup only chooses the message: a live ball of another kind, or no such ball
        // at all.
        error = FindBall(num, std::nullopt) ? "'bomb': ball " + std::to_string(num) + " is not a bomb"
                                            : "'bomb': no live bomb has spawn number " + std::to_string(num);
        return false;
    }
    // Select, rest on it for one step (its area lights up), then release.
    game_->TouchDown(bomb->world);
    if (!UntilTouchRead() || !UntilTouchRead()) return true;
    game_->TouchUp();
    UntilTouchRead();
    return true;
}

}  // namespace berrova::headless
