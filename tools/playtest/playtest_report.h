#pragma once
// The report of a playtest: any number of play-line files (shards of one run, runs of several
// models) merged into one table per model and stage. The same plays give the same report
// whatever files they came in and in whatever order: plays are keyed by (model, stage, seed), a
// play found twice counts once.
//
// Written into the report folder:
//   stages.csv      one row per model and stage: plays, wins, the win rate with its 95 % Wilson
//                   interval, the target band and where the rate lies, means of stars, moves,
//                   limit left, continues and game seconds, and what ended the failed attempts
//   histogram.csv   stages per win-rate bin (0.05 wide), per model
//   funnel.csv      the share of starting players who reach each stage and who quit there
//   summary.txt     per model: stages in, below and above the band; the stages outside it by more
//                   than their interval allows; the steepest funnel drops; plays that went wrong
//   winrate.png/.svg, histogram.png/.svg, funnel.png/.svg   charts drawn by gnuplot from
//                   charts.gp and the data in plot/ (run gnuplot charts.gp there to redraw them)
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "playtest/play_record.h"
#include "playtest/player_funnel.h"
#include "stage_generator/difficulty_target.h"

namespace berrova::playtest {

struct Interval {
    double low = 0.0;
    double high = 1.0;
};
// The 95 % Wilson score interval of `wins` in `plays` (0-1 for no plays).
Interval WilsonInterval(int wins, int plays);

struct StageStats {
    std::string model;
    int stage = 0;
    int plays = 0;
    int wins = 0;
    int cleared = 0;
    int broken = 0;
    double winRate = 0.0;
    Interval interval;
    std::optional<stagegen::WinBand> band;
    double meanStars = 0.0;      // over won and cleared plays alike (0 for the others)
    double meanMoves = 0.0;
    double meanLimitLeft = 0.0;  // over cleared plays
    double meanContinues = 0.0;  // over cleared plays
    double meanSeconds = 0.0;
    std::map<std::string, int> causes;  // what ended the failed attempts

    // "in", "below" or "above" the band by the win rate itself; "none" without a band.
    std::string Verdict() const;
    // Outside the band by more than the interval allows: the whole interval lies beside it.
    bool BeyondInterval() const;
};

struct Report {
    std::vector<StageStats> stages;  // by model, then stage
    std::vector<FunnelPoint> funnel;
    int plays = 0;
    int duplicates = 0;  // plays found more than once
    int broken = 0;      // plays that crashed, hung, could not start or logged an error

    const StageStats* Find(const std::string& model, int stage) const;
    // Rows outside their band by more than the interval allows.
    std::vector<const StageStats*> BeyondIntervals() const;
};

Report BuildReport(const std::vector<PlayRecord>& plays);

// Reads play lines from files ("-": standard input). A line that is not a play line is named on
// `err` and skipped; false when a file cannot be read.
bool ReadPlays(const std::vector<std::string>& files, std::vector<PlayRecord>& plays, std::istream& in, std::ostream& err);

std::string StagesCsv(const Report& report);
std::string HistogramCsv(const Report& report);
std::string FunnelCsv(const Report& report);
std::string SummaryText(const Report& report);

// Writes every file of the report into `folder` (created if missing) and draws the charts;
// false, with the reason on `err`, when a file cannot be written or gnuplot fails.
bool WriteReport(const Report& report, const std::filesystem::path& folder, std::ostream& err);

}  // namespace berrova::playtest
