#pragma once
// Command line of a headless run:
//   berrova --headless --stage N [--seed S] --script FILE|- [--data-dir DIR] [--seconds T] [--goals]
//           [--items N]
//   berrova --headless --stage N [--seed S] --bot MODEL [--continues C] [--data-dir DIR] [--seconds T]
//           [--items N]
// --goals adds the goal lines to the trace (trace_writer.h); bot runs always have them. --items sets
// the profile's stock of each item to N (stored) before play; the greedy bot uses items it holds
// on a goal it is stuck on, the player models never do.
// A bot (greedy, novice, average or expert: player_models.h) plays without a script; it takes up
// to C continues (0) and its run stops at the stage's result, after 200 moves, or after
// --seconds (600 game seconds when not given). With the same stage, seed, model and continues it
// plays what a playtest's play line of them shows.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace berrova::headless {

struct HeadlessOptions {
    int stage = 1;
    uint64_t seed = 1;
    std::string script;                  // a file, or "-" for standard input
    std::optional<std::string> dataDir;  // the profile store's folder; a temporary one when unset
    std::optional<double> seconds;       // game seconds after which the run stops
    std::optional<std::string> bot;      // a bot plays instead of a script ("greedy", "average", ...)
    int continues = 0;                   // continues the bot takes
    bool goalLines = false;              // the trace has the goal lines (always with a bot)
    std::optional<int> items;            // each item's stock, set before play
    bool ReadsStdin() const { return !bot && script == "-"; }
};

struct ParsedHeadlessOptions {
    std::optional<HeadlessOptions> options;  // set when the run should go ahead
    int exitCode = 0;                        // otherwise: 0 after --help, 2 after a bad command line
};

// Game seconds a bot run lasts at most when --seconds is not given.
inline constexpr double kBotDefaultSeconds = 600.0;

// Whether the command line asks for a headless run (it holds --headless) or a sweep of stages
// (it holds --sweep).
bool IsHeadlessCommandLine(int argc, const char* const* argv);

// Reads the command line of a headless run. Help goes to `out`; a bad flag or value gets a
// one-line reason on `err`.
ParsedHeadlessOptions ParseHeadlessOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace berrova::headless
