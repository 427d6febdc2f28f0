#pragma once
// Runs a script against a started stage and writes the trace: events as they happen, a dump
// where the script asks for one, and the final state at the end of the script or when the
// time limit is reached.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/headless_game.h"
#include "app/headless/script.h"
#include "app/headless/trace_writer.h"

namespace berrova::headless {

inline constexpr int kFramesPerSecond = 60;
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptError = 2;

struct RunSettings {
    int stage = 1;
    uint64_t seed = 0;
    std::optional<double> secondsLimit;  // game seconds; the run stops there
    bool goalLines = false;              // write the goals, goal and mission lines
};

class HeadlessRunner {
public:
    // `game` must already be started. Errors go to `err` as "berrova: line N: ...".
    HeadlessRunner(HeadlessGame& game, std::ostream& out, std::ostream& err, RunSettings settings);

    // Runs commands already read; returns the exit status (0, or 2 on a bad command).
    int Run(const std::vector<ScriptCommand>& commands);
    // Reads and runs one line at a time as the run goes, so another program can answer a dump
    // before it sends the next line. Stops reading once the time limit is reached.
    int RunInteractive(std::istream& in);

    int64_t FramesRun() const { return frames_; }
    bool LimitReached() const;

    // For players other than a script (bots): one command, one frame, and the final state.
    // Perform is false with a reason when the command asked for something impossible; Advance
    // is false once the time limit stops the run; Finish writes the final line.
    bool Perform(const ScriptCommand& command, std::string& error) { return Execute(command, error); }
    bool Advance() { return Frame(); }
    int Finish();

private:
    // Runs one command; false with a reason when the script asked for something impossible.
    bool Execute(const ScriptCommand& command, std::string& error);
    // One frame and the events it produced; false once the time limit stops the run.
    bool Frame();
    // Runs frames until a physics step has read the touch state just set.
    bool UntilTouchRead();
    // The live ball with this spawn number nearest `near` (the first one listed when `near` is
    // not given), or none.
    std::optional<BallView> FindBall(int num, const std::optional<engine::Vec2>& near) const;
    bool Chain(const std::vector<int>& nums, std::string& error);
    bool Bomb(int num, std::string& error);
    bool UseItem(const ScriptCommand& command, std::string& error);
    int Fail(int line, const std::string& error);

    HeadlessGame* game_;
    TraceWriter trace_;
    std::ostream* err_;
    RunSettings settings_;
    std::optional<int64_t> frameLimit_;
    int64_t frames_ = 0;
};

}  // namespace berrova::headless
