/*
 * Command line of the playtest tool: parses one of the commands run, check, report and calibrate
 * and turns its outcome into an exit code. For run and check, AddRunOptions and FinishRunOptions
 * fill a RunOptions before anything is played; report and calibrate work from play lines already
 * written. The check command joins both halves in memory, passing its own play lines through the
 * same reader and report builder that report uses.
 */
#include "playtest/playtest_tool.h"

#include <fstream>
#include <iostream>
#include <string_view>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/headless/option_values.h"
#include "app/headless/stage_sweep.h"
#include "playtest/calibrate.h"
#include "playtest/playtest_report.h"
#include "playtest/playtest_run.h"
#include "stage_data/whole_file.h"
#include "stage_generator/stage_generator.h"

namespace berrova::playtest {
namespace {

// Plays that went wrong or stages beyond their band give 1; bad arguments and play, report or
// calibration files that cannot be read or written give 2. An unreadable stage table also ends as
// 1, because that code comes from RunPlaytest.
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;

// Values kept as text while the command line is parsed, since they need more than a range check.
// The defaults are text as well and go through the same conversion in FinishRunOptions as typed
// values.
struct RunFlags {
    std::string stages;
    std::string model = "average";
    std::string shard = "1/1";
    std::string seed = "1";
    std::string stageTable;
    bool quiet = false;
};

// The parser keeps references to both structs and writes through them when it parses, so they must
// outlive it. The shard option is absent because only run offers it; check keeps the default
// "1/1", which is the whole run.
void AddRunOptions(CLI::App& command, RunOptions& options, RunFlags& flags) {
    command.add_option("--stages", flags.stages, "Stages to play: A-B, or numbers and ranges as 1-20,100,250-260")->required();
    command.add_option("--plays", options.plays, "Plays of each stage")->check(CLI::Range(1, 1000000))->capture_default_str();
    command.add_option("--model", flags.model, fmt::format("Player model: {}", headless::PlayerModelNames()))->capture_default_str();
    command.add_option("--jobs", options.jobs, "Worker processes playing side by side")->check(CLI::Range(1, 256))->capture_default_str();
    command.add_option("--seed", flags.seed, "Seed of each stage's first play; play j has seed S + j")->capture_default_str();
    command.add_option("--continues", options.continues, "Continues a model takes before it gives up")
        ->check(CLI::Range(0, 20))->capture_default_str();
    command.add_option("--seconds", options.seconds, "Game seconds a play may last")->check(CLI::Range(1.0, 86400.0))->capture_default_str();
    command.add_option("--moves", options.moves, "Moves a play may last")->check(CLI::Range(1, 100000))->capture_default_str();
    command.add_option("--play-timeout", options.playTimeoutSeconds, "Real seconds one play may take")
        ->check(CLI::Range(1.0, 86400.0))->capture_default_str();
    command.add_option("--stage-table", flags.stageTable, "Stage table file (default: the game's own)");
    command.add_flag("--quiet", flags.quiet, "No progress line on standard error");
}

// The run options from their flags; the reason when one is wrong.
std::string FinishRunOptions(RunOptions& options, const RunFlags& flags) {
    options.stages.clear();
    if (!headless::ParseStageList(flags.stages, options.stages)) {
        return "--stages: expected stage numbers and ranges separated by commas, got " + headless::QuoteArgument(flags.stages);
    }
    // The first stage out of range ends the conversion, so the message names one stage and the
    // options are left partly filled; callers must not play with them after a reason is returned.
    for (const int stage : options.stages) {
        if (stage < 1 || stage > DataMaster::stageCount) return fmt::format("--stages: stage {} is not within 1-{}", stage, DataMaster::stageCount);
    }
    const std::optional<headless::PlayerModel> model = headless::ParsePlayerModel(flags.model);
    if (!model) return fmt::format("--model: unknown model {} (known: {})", headless::QuoteArgument(flags.model), headless::PlayerModelNames());
    options.model = *model;
    const std::optional<uint64_t> seed = headless::ParseSeed(flags.seed);
    if (!seed) return headless::SeedError(flags.seed);
    options.seed = *seed;
    int shard = 0, shards = 0;
    char slash = 0;
    std::istringstream shardText(flags.shard);
    // "2/4" is read up to the end, which sets eof; "2/4x" leaves the x unread and is refused, as
    // are "0/4" and "5/4". ShardJobs relies on these limits: it takes a remainder by the shard
    // count and subtracts 1 from the shard.
    if (!(shardText >> shard >> slash >> shards) || slash != '/' || !shardText.eof() || shards < 1 || shard < 1 || shard > shards) {
        return "--shard: expected I/K with 1 <= I <= K, got " + headless::QuoteArgument(flags.shard);
    }
    options.shard = shard;
    options.shards = shards;
    if (!flags.stageTable.empty()) options.stageTable = flags.stageTable;
    options.progress = !flags.quiet;
    // An empty reason means that the options are complete.
    return {};
}

int Usage(std::ostream& err, const std::string& why) {
    err << "berrova-playtest: " << why << "\nRun 'berrova-playtest --help' for the commands and their options.\n";
    return kExitUsage;
}

// Passes on RunPlaytest's code, unless the output file fails, which gives 2 however the plays
// went.
int RunCommand(const RunOptions& options, const std::string& outFile, std::ostream& out, std::ostream& err) {
    if (outFile.empty()) return RunPlaytest(options, out, err);
    // Opened before playing, so a path that cannot be written ends the command before time is
    // spent on plays. An existing file is emptied at this point.
    std::ofstream file(outFile, std::ios::binary | std::ios::trunc);
    if (!file) {
        err << "berrova-playtest: cannot write " << outFile << "\n";
        return kExitUsage;
    }
    const int code = RunPlaytest(options, file, err);
    // Closing pushes out the last buffered bytes, so a full disk shows up in the test that
    // follows, as do write errors the stream recorded earlier.
    file.close();
    if (!file) {
        err << "berrova-playtest: cannot write " << outFile << "\n";
        return kExitUsage;
    }
    return code;
}

// The rows outside their band by more than their interval allows, one a line; true when there are none.
bool Judge(const Report& report, std::ostream& out) {
    for (const StageStats& s : report.stages) {
        // Rows without a band get no line, but they still count in the total of stages printed at
        // the end.
        if (!s.band) continue;
        // "near" means that the rate is outside the band while its interval still reaches it.
        // Against a band of 0.50-0.70, 3 wins in 10 (0.11-0.60) are near and 0 in 10 (0.00-0.28)
        // are OUTSIDE.
        out << fmt::format("{} stage {}: won {} of {} ({:.2f}, 95 % {:.2f}-{:.2f}), band {:.2f}-{:.2f}: {}\n", s.model,
                           s.stage, s.wins, s.plays, s.winRate, s.interval.low, s.interval.high, s.band->low, s.band->high,
                           s.BeyondInterval() ? "OUTSIDE" : s.Verdict() == "in" ? "in" : "near");
    }
    const auto beyond = report.BeyondIntervals();
    out << fmt::format("{} of {} stages outside their band by more than their interval allows\n", beyond.size(),
                       report.stages.size());
    // A single broken play fails the judgement too, even when no stage lies outside its band.
    return beyond.empty() && report.broken == 0;
}

}  // namespace

int RunPlaytestTool(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App app{"Player models play stages many times; their plays become per-stage tables, charts and a calibration.",
                 "berrova-playtest"};
    // Exactly one command is required, so the code after the run, check and report branches can
    // take calibrate for granted.
    app.require_subcommand(1);

    RunOptions runOptions;
    RunFlags runFlags;
    std::string runOut;
    CLI::App* run = app.add_subcommand("run", "Play stages and write one JSON line per play.");
    AddRunOptions(*run, runOptions, runFlags);
    run->add_option("--shard", runFlags.shard, "Play shard I of K of the run's plays")->capture_default_str();
    run->add_option("--out", runOut, "File of play lines (default: standard output)");

    std::vector<std::string> reportFiles;
    std::string reportDir;
    bool reportCheck = false;
    CLI::App* report = app.add_subcommand("report", "Merge play lines into per-stage tables and charts.");
    report->add_option("FILES", reportFiles, "Play-line files of any shards and models ('-': standard input)")->required();
    report->add_option("--out", reportDir, "Report folder")->required();
    report->add_flag("--check", reportCheck, "Exit 1 when a stage lies outside its band by more than its interval allows");

    // Separate from run's options and flags, because both commands are bound to their variables
    // before it is known which one was given.
    RunOptions checkOptions;
    RunFlags checkFlags;
    std::string checkDir;
    CLI::App* check = app.add_subcommand("check", "Play stages and judge them against their bands at once.");
    AddRunOptions(*check, checkOptions, checkFlags);
    check->add_option("--out", checkDir, "Also write the report into this folder");

    std::vector<std::string> calibrateFiles;
    std::string calibrateModel = "average";
    // Input and output default to the same file. This depends on the order below: the old
    // calibration is read before the new one is written over it.
    std::string previousFile = stagegen::CommittedCalibrationFile().string();
    std::string calibrateOut = stagegen::CommittedCalibrationFile().string();
    std::string designSeed = std::to_string(stagegen::kDefaultStageSeed);
    CLI::App* calibrate = app.add_subcommand("calibrate", "Turn plays into the stage calibration the generator reads.");
    calibrate->add_option("FILES", calibrateFiles, "Play-line files ('-': standard input)")->required();
    calibrate->add_option("--model", calibrateModel, "The model whose plays the curve is set by")->capture_default_str();
    calibrate->add_option("--calibration", previousFile, "The calibration the plays were played with")->capture_default_str();
    calibrate->add_option("--out", calibrateOut, "Calibration file to write")->capture_default_str();
    calibrate->add_option("--design-seed", designSeed, "The stage table's design seed")->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        // Some parse exceptions are requests that the parser answers itself; they carry exit code
        // 0, and app.exit prints their text.
        if (e.get_exit_code() == 0) {
            app.exit(e, out, err);
            return 0;
        }
        return Usage(err, headless::OptionErrorText(e.what()));
    }

    if (*run) {
        if (const std::string why = FinishRunOptions(runOptions, runFlags); !why.empty()) return Usage(err, why);
        return RunCommand(runOptions, runOut, out, err);
    }
    if (*check) {
        if (const std::string why = FinishRunOptions(checkOptions, checkFlags); !why.empty()) return Usage(err, why);
        std::ostringstream lines;
        // The play lines go to memory, which leaves the output stream to the verdicts; progress
        // still goes to the error stream.
        const int played = RunPlaytest(checkOptions, lines, err);
        std::vector<PlayRecord> plays;
        std::istringstream back(lines.str());
        // The name "-" makes ReadPlays take the stream it is given, so these lines are parsed like
        // those of a file. It returns false only for a named file it cannot read, so the result
        // needs no test here.
        ReadPlays({"-"}, plays, back, err);
        const Report built = BuildReport(plays);
        // Comes before judging, so a report that cannot be written ends the command with 2 and no
        // verdicts.
        if (!checkDir.empty() && !WriteReport(built, checkDir, err)) return kExitUsage;
        // Called before the exit code is worked out, so the verdicts are printed even when the run
        // itself already reported a problem.
        const bool inBands = Judge(built, out);
        return played != 0 || !inBands ? kExitProblems : 0;
    }
    if (*report) {
        std::vector<PlayRecord> plays;
        if (!ReadPlays(reportFiles, plays, in, err)) return kExitUsage;
        const Report built = BuildReport(plays);
        if (!WriteReport(built, reportDir, err)) return kExitUsage;
        out << SummaryText(built);
        // Without the check flag the exit code is 0 whatever the win rates. With it, only stages
        // beyond their interval count; broken plays do not, unlike in the check command.
        return reportCheck && !built.BeyondIntervals().empty() ? kExitProblems : 0;
    }
    // calibrate
    const std::optional<uint64_t> seed = headless::ParseSeed(designSeed);
    if (!seed) return Usage(err, headless::SeedError(designSeed));
    std::string error;
    // A previous calibration that cannot be read is treated as a usage error and ends the command
    // before any play line is read.
    const std::optional<stagegen::StageCalibration> previous = stagegen::ReadCalibrationFile(previousFile, error);
    if (!previous) return Usage(err, error);
    std::vector<PlayRecord> plays;
    if (!ReadPlays(calibrateFiles, plays, in, err)) return kExitUsage;
    const CalibrationOutcome outcome = Calibrate(plays, calibrateModel, *previous, *seed);
    // Printed before the file is written, so the list appears even if the write then fails. Limits
    // always show their sign, as in "limit +2 -> -1".
    for (const CalibrationChange& c : outcome.changes) {
        out << fmt::format("stage {}: won {:.2f}, aim {:.2f}: limit {:+d} -> {:+d}, goals {} -> {} permille\n", c.stage,
                           c.winRate, c.aim, c.before.limit, c.after.limit, c.before.goalPermille, c.after.goalPermille);
    }
    const std::string comment =
        "Stage calibration: turns or seconds added to each mission step's limit, and goal sizes in\n"
        "permille of the design, as playtests found each stage needs to sit in its target band.\n"
        "Written by berrova-playtest calibrate; read by berrova-stages generate.";
    if (!WriteWholeFile(calibrateOut, outcome.calibration.Text(comment), error)) {
        err << "berrova-playtest: " << error << "\n";
        return kExitUsage;
    }
    out << fmt::format("{} stages changed; {} stages calibrated in all; written to {}\n", outcome.changes.size(),
                       outcome.calibration.Stages().size(), calibrateOut);
    return 0;
}

}  // namespace berrova::playtest
