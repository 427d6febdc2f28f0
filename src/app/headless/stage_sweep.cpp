/*
 * Plays a range of stages with the greedy bot in worker processes and prints one JSON line per
 * stage, then a summary. RunSweepMain parses the options and hands them to RunSweep, which reads
 * the stage table once, gives stage numbers to the worker pool as text and gets outcome lines
 * back. In a worker SweepStage calls PlayStageWithBot and reduces the play to a StageOutcome; the
 * sweeping process parses the line again and passes it through OrderedPrinter. OutcomeLine and
 * ParseOutcomeLine are thus two ends of one format and must change together.
 */
#include "app/headless/stage_sweep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <string_view>

// GCC 12 reports a null dereference inside CLI11's inlined string splitting (a false alarm in
// the library); silence that one warning for this file only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/headless/bot_player.h"
#include "app/headless/game_master_session.h"
#include "app/headless/headless_runner.h"
#include "app/headless/leak_check.h"
#include "app/headless/option_values.h"
#include "app/headless/worker_pool.h"
#include "engine/temporary_folder.h"
#include "definitions/data_master.h"
#include "stage_data/db_manager.h"
#include "engine/log.h"

namespace berrova::headless {
namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// Returned when a stage failed or has no outcome; a bad command line gives a different status, so
// a caller can tell the two apart.
constexpr int kExitFailures = 1;
constexpr int kExitBadCommandLine = 2;

// The first '-' splits the text. "-5" has an empty first half, for which stoi throws; "5 -7" fails
// because stoi used one character of the two before the dash. The order of the ends is not
// checked: "7-5" returns true, and callers must compare `first` and `last` themselves. On false
// either may already have been changed.
bool ParseRange(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    try {
        size_t used = 0;
        first = std::stoi(text.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? text.size() : dash)) return false;
        if (dash == std::string::npos) {
            last = first;
            return true;
        }
        const std::string rest = text.substr(dash + 1);
        last = std::stoi(rest, &used);
        return used == rest.size();
    } catch (const std::exception&) {
        // stoi throws for text that holds no number and for a number too large for int; both are
        // just a bad range here.
        return false;
    }
}

// Three decimals: 12.34567 becomes 12.346.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// An outcome for a stage with no play to describe: fields not set here keep their defaults, and
// the reason goes where the first logged error would otherwise be.
StageOutcome Unplayed(int stage, const std::string& result, const std::string& why) {
    StageOutcome outcome;
    outcome.stage = stage;
    outcome.result = result;
    outcome.firstError = why;
    return outcome;
}

// Prints the outcomes that follow the last printed one without a gap, so lines come in stage
// order whatever order the workers finish in.
class OrderedPrinter {
public:
    OrderedPrinter(std::vector<int> order, std::ostream& out) : order_(std::move(order)), out_(&out) {}

    // With the order 1, 2, 3 and answers arriving as 2, 1, 3, stage 2 is held back, the arrival of
    // 1 prints both 1 and 2, and 3 is printed at once. A stage without an outcome holds back the
    // lines of those after it, so each job has to end in an Add, even when its worker was lost.
    void Add(const StageOutcome& outcome) {
        outcomes_[outcome.stage] = outcome;
        while (next_ < order_.size()) {
            const auto it = outcomes_.find(order_[next_]);
            if (it == outcomes_.end()) break;
            *out_ << OutcomeLine(it->second) << std::endl;
            ++next_;
        }
    }
    const std::map<int, StageOutcome>& Outcomes() const { return outcomes_; }

private:
    std::vector<int> order_;
    std::ostream* out_;
    std::map<int, StageOutcome> outcomes_;
    size_t next_ = 0;
};

bool IsExpectedUnfinished(const SweepOptions& options, int stage) {
    return std::find(options.expectUnfinished.begin(), options.expectUnfinished.end(), stage) !=
           options.expectUnfinished.end();
}

void WriteSummary(const std::map<int, StageOutcome>& outcomes, const SweepOptions& options, std::ostream& out) {
    std::map<std::string, int> byResult{{"won", 0}, {"lost", 0}, {"unfinished", 0},
                                        {"crashed", 0}, {"hung", 0}, {"failed", 0}};
    int withErrors = 0;
    int expected = 0;
    std::vector<int> failing;
    for (const auto& [stage, outcome] : outcomes) {
        ++byResult[outcome.result];
        // Counts stages that logged errors, not the errors themselves.
        if (outcome.errors > 0) ++withErrors;
        const bool isExpected = IsExpectedUnfinished(options, stage);
        // A stage listed as unfinished is counted here even when it logged errors, so it can also
        // appear in `failing`.
        if (isExpected && outcome.result == "unfinished") ++expected;
        // The map is sorted by stage, so the failing stages are listed in ascending order.
        if (outcome.IsFailure(isExpected)) failing.push_back(stage);
    }
    Json summary;
    summary["stages"] = outcomes.size();
    // Fixes the order of the keys and prints zeros too. A result word outside this list would be
    // counted in `byResult` but not printed.
    for (const char* result : {"won", "lost", "unfinished", "crashed", "hung", "failed"}) {
        summary[result] = byResult[result];
    }
    summary["withErrors"] = withErrors;
    summary["expectedUnfinished"] = expected;
    Json j;
    j["summary"] = std::move(summary);
    j["failing"] = failing;
    out << j.dump() << std::endl;
}

}  // namespace

// "1,3,5-7" gives 1, 3, 5, 6, 7. An empty item between commas is refused, since it holds no
// number. The stages are not held against the number of stages in the game, and on false those
// read before the bad item stay in the list.
bool ParseStageList(const std::string& text, std::vector<int>& stages) {
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ',')) {
        int first = 0;
        int last = 0;
        if (!ParseRange(item, first, last) || first > last) return false;
        for (int stage = first; stage <= last; ++stage) stages.push_back(stage);
    }
    return !stages.empty();
}

// A lost stage is no failure: the sweep asks whether a stage reaches a result without errors, not
// whether the bot wins.
bool StageOutcome::IsFailure() const { return errors > 0 || (result != "won" && result != "lost"); }

// A stage expected to stay unfinished fails when it does reach a result, so the list has to be
// shortened once such a stage starts to work.
bool StageOutcome::IsFailure(bool expectedUnfinished) const {
    if (!expectedUnfinished) return IsFailure();
    return errors > 0 || result != "unfinished";
}

bool IsSweepCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const std::string_view arg(argv[i]);
        // Takes the bare word or the form with '='; a longer option that merely begins with
        // --sweep does not count.
        if (arg == "--sweep" || arg.rfind("--sweep=", 0) == 0) return true;
    }
    return false;
}

// Gives either options to run with, or none and an exit status: 0 after help, 2 after a bad
// command line. CLI11 checks the plain numbers; the seed, the ranges and the stage list come in as
// text and are parsed after it.
ParsedSweepOptions ParseSweepOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    SweepOptions options;
    std::string range;
    std::string stageTable;
    std::string seed;
    CLI::App cli{"Berrova stage sweep: the greedy bot plays every stage of a range to its result."};
    cli.add_option("--sweep", range, "Stages to play: FIRST-LAST, or one stage number")->required();
    cli.add_option("--seed", seed, "Seed of every stage's random generator (a whole number from 0)");
    cli.add_option("--jobs", options.jobs, "Worker processes playing stages side by side")->check(CLI::Range(1, 256));
    cli.add_option("--every", options.every, "Play every Kth stage of the range, from FIRST")->check(CLI::Range(1, 10000));
    cli.add_option("--seconds", options.seconds, "Game seconds a stage may last")->check(CLI::Range(0.0, 86400.0));
    cli.add_option("--moves", options.moves, "Bot moves a stage may last")->check(CLI::Range(0, 100000));
    cli.add_option("--items", options.items, "Stock of each item every stage starts with (the bot uses them when stuck)")
        ->check(CLI::Range(0, kMaxItemStock));
    cli.add_option("--stage-timeout", options.stageTimeoutSeconds, "Real seconds one stage may take")
        ->check(CLI::Range(1.0, 86400.0));
    cli.add_option("--stage-table", stageTable, "Stage table file (default: the game's own)");
    std::string expectUnfinished;
    cli.add_option("--expect-unfinished", expectUnfinished,
                   "Stages known not to reach a result yet, as N,N,FIRST-LAST");
    cli.add_flag("--leak-check", options.leakCheck,
                 "Let LeakSanitizer check each worker after every stage (a build with -DBERROVA_SANITIZE=ON)");

    auto fail = [&err](const std::string& why) {
        err << "berrova: " << why << "\nRun 'berrova --sweep 1 --help' for the options.\n";
        return ParsedSweepOptions{std::nullopt, kExitBadCommandLine};
    };
    // CLI11's CallForHelp is itself a ParseError, so its handler must come first, or asking for
    // help would be reported as a mistake.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        return fail(OptionErrorText(e.what()));
    }
    // Asks whether the option was given, not whether the text is empty, so an explicitly empty
    // seed is an error instead of quietly becoming the default.
    if (cli.count("--seed") > 0) {
        const std::optional<uint64_t> chosen = ParseSeed(seed);
        if (!chosen) return fail(SeedError(seed));
        options.seed = *chosen;
    }
    // A range check lets a value that is not a number through: every comparison with it is false.
    if (!std::isfinite(options.seconds)) return fail("--seconds: expected a number of game seconds from 0 to 86400");
    if (!std::isfinite(options.stageTimeoutSeconds)) {
        return fail("--stage-timeout: expected a number of real seconds from 1 to 86400");
    }
    if (!ParseRange(range, options.first, options.last)) {
        return fail("--sweep: expected FIRST-LAST or a stage number, got " + QuoteArgument(range));
    }
    // ParseRange leaves the order unchecked, so a reversed range such as 7-5 is refused here,
    // along with stages the game does not have.
    if (options.first < 1 || options.last > DataMaster::stageCount || options.first > options.last) {
        return fail("--sweep: " + QuoteArgument(range) + " is not a range of stages within 1-" +
                    std::to_string(DataMaster::stageCount));
    }
    // In a build without LeakSanitizer the check answers false each time, and the sweep would pass
    // as free of leaks; hence the refusal.
    if (options.leakCheck && !LeakCheckAvailable()) {
        return fail("--leak-check needs a build with LeakSanitizer (-DBERROVA_SANITIZE=ON)");
    }
    if (!stageTable.empty()) options.stageTable = stageTable;
    if (cli.count("--expect-unfinished") > 0 && !ParseStageList(expectUnfinished, options.expectUnfinished)) {
        return fail("--expect-unfinished: expected stage numbers and ranges separated by commas, got " +
                    QuoteArgument(expectUnfinished));
    }
    return {options, 0};
}

std::vector<int> SweepStages(const SweepOptions& options) {
    std::vector<int> stages;
    // From 1 to 10 with every 4 gives 1, 5, 9. The step is held to at least 1 because a step of 0
    // would never end the loop.
    for (int stage = options.first; stage <= options.last; stage += std::max(options.every, 1)) stages.push_back(stage);
    return stages;
}

// When the file cannot be read, the table comes back with `error` set and `parsed` null;
// PlayStageWithBot then reports that error for the stage it was asked to play.
SweepTable ReadSweepTable(const SweepOptions& options) {
    SweepTable table;
    table.file = options.stageTable.empty() ? GameMasterSession::DefaultStageTable() : options.stageTable;
    std::ifstream in(table.file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open leaves failbit set on `in`, and the copy does not clear it, so it is still
    // seen here.
    if (!in) {
        table.error = "cannot read the stage table '" + table.file.string() + "'";
        return table;
    }
    // Must exist before the parsing starts, so that the lines logged by it are kept with the
    // table.
    engine::LogCapture log;
    auto parsed = std::make_shared<DBManager>(std::move(text).str());
    parsed->InitAdv();
    table.parsed = std::move(parsed);
    table.log = log.Lines();
    return table;
}

// Reads the table anew on each call; a caller with many stages passes its own reading to the other
// overload, as RunSweep does.
StageOutcome SweepStage(int stage, const SweepOptions& options) { return SweepStage(stage, options, ReadSweepTable(options)); }

// The early returns leave a reason in `failure`, and a caller must look there first: nothing was
// played then. The table must outlive the call, since the session works on a plain pointer to the
// parsed data.
BotPlay PlayStageWithBot(int stage, uint64_t seed, double seconds, const BotLimits& limits, const SweepTable& table,
                         int items) {
    BotPlay play;
    if (!table.parsed) {
        play.failure = table.error;
        return play;
    }
    // Declared outside the block so that it outlives the session and still records what its
    // teardown logs.
    engine::LogCapture log;
    {
        // Declared before the session and so destroyed after it: the session's store can close
        // while its folder is still there.
        engine::TemporaryFolder folder("berrova-sweep", engine::TemporaryFolder::Backing::Memory);
        if (folder.Path().empty()) {
            play.failure = "cannot create a temporary folder";
            return play;
        }
        GameMasterSession session(folder.Path(), table.file, table.parsed.get());
        if (!session.Start(stage, seed, play.failure)) {
            // The text must not stay empty, because SweepStage takes an empty failure to mean that
            // the stage was played.
            if (play.failure.empty()) play.failure = "the stage did not start";
            return play;
        }
        if (items > 0) session.SetItemStock(items);
        // A stream without a buffer is in a failed state from the start, so what is written to it
        // goes nowhere and takes no memory.
        std::ostream discard(nullptr);  // the trace is not kept: only the outcome is
        HeadlessRunner runner(session, discard, discard, RunSettings{stage, seed, seconds, false});
        PlayGreedyBot(session, runner, limits, &play.played);
        // The results are copied out here because the session is gone once the block ends.
        play.final = session.Final();
        play.result = session.Result().value_or(ResultView{});
        // Game time, not real time: 1800 frames at 60 per second are 30 seconds, however fast they
        // ran. The cast keeps the fraction that integer division would drop.
        play.seconds = static_cast<double>(runner.FramesRun()) / kFramesPerSecond;
    }  // the stage is ended and its store closed here: errors on the way out count too
    // What reading the table logged counts for every play, first, as it did when each play read
    // the table at its start.
    std::vector<engine::LogCapture::Line> lines = table.log;
    for (engine::LogCapture::Line& line : log.Lines()) lines.push_back(std::move(line));
    for (const engine::LogCapture::Line& line : lines) {
        // spdlog's levels rise with severity, but `off` lies above them all, so it has to be left
        // out by name.
        if (line.level < spdlog::level::err || line.level == spdlog::level::off) continue;
        // The count is compared before it goes up, so the first error gives the text and later
        // ones only add to the number.
        if (play.errors++ == 0) play.firstError = line.text;
    }
    return play;
}

StageOutcome SweepStage(int stage, const SweepOptions& options, const SweepTable& table) {
    const BotPlay play = PlayStageWithBot(stage, options.seed, options.seconds, BotLimits{options.moves}, table, options.items);
    if (!play.failure.empty()) return Unplayed(stage, "failed", play.failure);
    StageOutcome outcome;
    outcome.stage = stage;
    // A stage that ended without a win is lost; one that was stopped before it ended is
    // unfinished.
    outcome.result = play.result.won ? "won" : play.result.ended ? "lost" : "unfinished";
    outcome.score = play.final.score;
    outcome.stars = play.result.stars;
    outcome.time = play.seconds;
    outcome.moves = play.played.moves;
    outcome.limitLeft = play.result.limitLeft;
    outcome.errors = play.errors;
    outcome.firstError = play.firstError;
    return outcome;
}

// ordered_json keeps the order of insertion, so the keys print as they are set here. The time is
// rounded, so the sweeping process works with milliseconds at best.
std::string OutcomeLine(const StageOutcome& outcome) {
    Json j;
    j["stage"] = outcome.stage;
    j["result"] = outcome.result;
    j["score"] = outcome.score;
    j["stars"] = outcome.stars;
    j["time"] = Rounded(outcome.time);
    j["moves"] = outcome.moves;
    j["limitLeft"] = outcome.limitLeft;
    j["errors"] = outcome.errors;
    if (!outcome.firstError.empty()) j["error"] = outcome.firstError;
    return j.dump();
}

std::optional<StageOutcome> ParseOutcomeLine(const std::string& line) {
    // The last argument turns exceptions off for the parse: text that is not JSON gives a
    // discarded value, tested in the next line.
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("stage") || !j.contains("result")) return std::nullopt;
    // Only the stage and the result are required; the other fields fall back to zero or empty
    // text. A field of the wrong type, such as a score given as text, throws and refuses the whole
    // line.
    try {
        StageOutcome outcome;
        outcome.stage = j.at("stage").get<int>();
        outcome.result = j.at("result").get<std::string>();
        outcome.score = j.value("score", 0);
        outcome.stars = j.value("stars", 0);
        outcome.time = j.value("time", 0.0);
        outcome.moves = j.value("moves", 0);
        outcome.limitLeft = j.value("limitLeft", 0);
        outcome.errors = j.value("errors", 0);
        outcome.firstError = j.value("error", std::string());
        return outcome;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

int RunSweep(const SweepOptions& options, std::ostream& out, std::ostream& err) {
    const std::vector<int> stages = SweepStages(options);
    const auto started = Clock::now();
    OrderedPrinter printer(stages, out);
    out.flush();  // nothing buffered may be written twice by a worker's copy of the stream
    // Read once here: every worker starts from this reading (copy-on-write after the fork).
    const SweepTable table = ReadSweepTable(options);

    std::vector<std::string> jobs;
    for (const int stage : stages) jobs.push_back(std::to_string(stage));
    bool leaked = false;  // in a worker: a leak shows once, later checks would report it again
    WorkerPoolCalls calls;
    // Runs in a worker process: what it changes, such as `leaked`, stays in that process, and only
    // the returned line gets back.
    calls.work = [&](const std::string& job) {
        const int stage = std::stoi(job);
        StageOutcome outcome;
        // An exception costs this one stage: it becomes an outcome like the others, and the worker
        // can go on to its next job.
        try {
            outcome = SweepStage(stage, options, table);
        } catch (const std::exception& e) {
            outcome = Unplayed(stage, "crashed", std::string("exception: ") + e.what());
        }
        if (options.leakCheck && !leaked && LeaksFoundNow()) {
            leaked = true;
            // A leak counts as an error, which makes the stage fail, but an error logged during
            // the play keeps its place as the first.
            if (outcome.errors++ == 0) outcome.firstError = "LeakSanitizer found leaks after this stage";
        }
        return OutcomeLine(outcome);
    };
    calls.answered = [&](const std::string& job, const std::string& line) {
        std::optional<StageOutcome> outcome = ParseOutcomeLine(line);
        // Even an unreadable answer has to give an outcome, or the printer would wait at this
        // stage. The stage number then comes from the job's own text.
        printer.Add(outcome ? *outcome : Unplayed(std::stoi(job), "crashed", "unreadable answer: " + line));
    };
    calls.lost = [&](const std::string& job, const std::string& lost, const std::string& why) {
        printer.Add(Unplayed(std::stoi(job), lost, why));
    };
    WorkerPoolSettings settings;
    settings.workers = options.jobs;
    settings.jobTimeoutSeconds = options.stageTimeoutSeconds;
    const WorkerPoolReport report = RunWorkerPool(jobs, settings, calls);

    // Held to at least one, so the figures below have a sensible divisor even when the pool
    // reports no workers.
    const size_t workers = std::max<size_t>(report.workers, 1);
    WriteSummary(printer.Outcomes(), options, out);
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    const auto& outcomes = printer.Outcomes();
    // How much of the workers' time went into playing stages (the rest waited for the last
    // stages to end, or went into starting), and the game time played for each second of a
    // worker's wall time: how many times real time one core plays, starts and waits included.
    const double workerSeconds = wall * static_cast<double>(workers);
    // Two workers over 50 s make 100 worker seconds; 80 of them busy give 0.8, printed as 80 %.
    const double used = workerSeconds > 0.0 ? std::min(1.0, report.busySeconds / workerSeconds) : 1.0;
    double played = 0.0;
    for (const auto& entry : outcomes) played += entry.second.time;
    // With the same 100 worker seconds, stages adding up to 3000 game seconds give 30 times real
    // time.
    const double realTimes = workerSeconds > 0.0 ? played / workerSeconds : 0.0;
    // Goes to `err`, so `out` carries nothing but JSON lines and can be read by a program.
    err << "berrova: swept " << stages.size() << " stages in " << Rounded(wall) << " s with " << workers
        << (workers == 1 ? " worker" : " workers") << ", busy " << std::lround(used * 100.0) << " % of the time, "
        << std::lround(realTimes) << " times real time per worker" << std::endl;
    // Fewer outcomes than stages means that some stage was not reported at all. The summary cannot
    // name it, as it lists only stages with an outcome, but the exit status still shows the
    // failure.
    const bool anyFailure = outcomes.size() != stages.size() ||
                            std::any_of(outcomes.begin(), outcomes.end(), [&](const auto& o) {
                                return o.second.IsFailure(IsExpectedUnfinished(options, o.first));
                            });
    return anyFailure ? kExitFailures : 0;
}

int RunSweepMain(int argc, const char* const* argv) {
    const ParsedSweepOptions parsed = ParseSweepOptions(argc, argv, std::cout, std::cerr);
    // No options means that help was printed or the command line was bad; the parser has already
    // written the text for either.
    if (!parsed.options) return parsed.exitCode;
    return RunSweep(*parsed.options, std::cout, std::cerr);
}

}  // namespace berrova::headless
