#pragma once
// Every stage of a range played by the greedy bot until it reaches a result:
//   berrova --sweep FIRST-LAST [--seed S] [--jobs N] [--every K] [--seconds T] [--moves M]
//           [--stage-timeout R] [--stage-table FILE] [--expect-unfinished N,N,...] [--leak-check]
//           [--items N]
// Each stage starts on a fresh profile in a temporary folder and is capped at T game seconds
// (600) and M moves (200). The profile holds no items unless --items gives each stage N of each,
// which the bot then uses on goals it is stuck on; without it, balance is measured without items.
// Stages are independent, so N worker processes play them side by side, each taking the next
// stage of one shared queue when it has reported the last, so none stands idle while stages are
// left; the table is read once, before the workers start. A worker that
// dies or spends more than R real seconds (300) on one stage is replaced and that stage reported
// as crashed or hung. One JSON line per stage, in stage order:
//   {"stage":12,"result":"won","score":4410,"stars":2,"time":74.35,"moves":11,"limitLeft":4,"errors":0}
// result: won, lost, unfinished (the cap came first), crashed, hung, or failed (could not start);
// "error" carries the first error logged, when one was. Then a summary line:
//   {"summary":{"stages":2000,"won":..,"lost":..,"unfinished":..,"crashed":..,"hung":..,
//               "failed":..,"withErrors":..},"failing":[stage numbers]}
// The exit status is 1 when any stage crashed, hung, failed, logged an error or never reached a
// result; 2 after a bad command line; 0 otherwise. Stages named by --expect-unfinished are known
// not to reach a result yet: they fail the sweep only when they do reach one (then the list is
// out of date), or when they crash or log an error. With --leak-check (a build with
// -DBERROVA_SANITIZE=ON) each worker asks LeakSanitizer after every stage, and the first stage
// after which it finds leaks counts an error (the report goes to standard error).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/bot_player.h"
#include "engine/log.h"

namespace berrova {
class DBManager;
}  // namespace berrova

namespace berrova::headless {

struct SweepOptions {
    int first = 1;
    int last = 1;
    uint64_t seed = 1;
    int jobs = 1;
    int every = 1;                  // every Kth stage of the range, from FIRST
    double seconds = 600.0;         // game seconds per stage
    int moves = 200;                // bot moves per stage
    double stageTimeoutSeconds = 300.0;  // real seconds one stage may take in a worker
    std::filesystem::path stageTable;    // empty: the table shipped with the game
    std::vector<int> expectUnfinished;   // stages known not to reach a result yet
    bool leakCheck = false;              // workers run LeakSanitizer's check after each stage
    int items = 0;                       // each item's stock on every stage's fresh profile
};

struct ParsedSweepOptions {
    std::optional<SweepOptions> options;
    int exitCode = 0;  // when there are no options: 0 after --help, 2 after a bad command line
};

bool IsSweepCommandLine(int argc, const char* const* argv);
// Stage numbers and ranges separated by commas ("3,10-12"); false when the text is not that.
bool ParseStageList(const std::string& text, std::vector<int>& stages);
ParsedSweepOptions ParseSweepOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

struct StageOutcome {
    int stage = 0;
    std::string result;  // won, lost, unfinished, crashed, hung, failed
    int score = 0;
    int stars = 0;
    double time = 0.0;  // game seconds played
    int moves = 0;
    int limitLeft = 0;
    int errors = 0;          // error lines logged while the stage ran
    std::string firstError;  // the first of them, or why the stage failed, crashed or hung

    // Crashed, hung, failed, logged an error, or never reached a result.
    bool IsFailure() const;
    // As IsFailure, for a stage known not to reach a result when `expectedUnfinished`.
    bool IsFailure(bool expectedUnfinished) const;
};

// The stage numbers a sweep plays, in order.
std::vector<int> SweepStages(const SweepOptions& options);

// The stage table of a sweep, read once for all its stages.
struct SweepTable {
    std::filesystem::path file;
    std::shared_ptr<const DBManager> parsed;  // null when the file could not be read
    std::string error;                  // why it could not
    // What reading it logged; it counts towards every stage, as if each stage had read it.
    std::vector<engine::LogCapture::Line> log;
};
SweepTable ReadSweepTable(const SweepOptions& options);

// Plays one stage in this process, from the table read already or (first form) read for it.
StageOutcome SweepStage(int stage, const SweepOptions& options);
StageOutcome SweepStage(int stage, const SweepOptions& options, const SweepTable& table);

// One play of a stage by a bot on a fresh profile in a temporary folder, in this process, capped
// at `seconds` game seconds, the profile holding `items` of each item: how it ended and the error
// lines it logged (the table's reading's first). `failure` says why it could not start; then
// nothing else is set.
struct BotPlay {
    std::string failure;
    ResultView result;
    FinalView final;
    BotSummary played;
    double seconds = 0.0;  // game seconds played
    int errors = 0;
    std::string firstError;
};
BotPlay PlayStageWithBot(int stage, uint64_t seed, double seconds, const BotLimits& limits, const SweepTable& table,
                         int items = 0);

std::string OutcomeLine(const StageOutcome& outcome);
std::optional<StageOutcome> ParseOutcomeLine(const std::string& line);

// Runs the whole sweep in worker processes and prints the lines; returns the exit status.
int RunSweep(const SweepOptions& options, std::ostream& out, std::ostream& err);

int RunSweepMain(int argc, const char* const* argv);

}  // namespace berrova::headless
