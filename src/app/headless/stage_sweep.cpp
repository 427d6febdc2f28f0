#include "app/headless/stage_sweep.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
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
#include "engine/temporary_folder.h"
#include "definitions/data_master.h"
#include "stage_data/db_manager.h"
#include "engine/log.h"

namespace berrova::headless {
namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr int kExitFailures = 1;
constexpr int kExitBadCommandLine = 2;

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
        return false;
    }
}

double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

StageOutcome Unplayed(int stage, const std::string& result, const std::string& why) {
    StageOutcome outcome;
    outcome.stage = stage;
    outcome.result = result;
    outcome.firstError = why;
    return outcome;
}

// Writes all of `text` to a pipe, across short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A worker process: it is handed one stage at a time through its own pipe and answers each with
// one line, so every worker plays until the shared queue is empty, however long its stages take.
struct Worker {
    pid_t pid = -1;
    int toWorker = -1;         // stage numbers, one a line
    int fromWorker = -1;       // outcome lines
    std::optional<int> stage;  // the stage being played
    std::string buffer;        // text read but not yet a whole line
    Clock::time_point handedOut;

    bool Running() const { return fromWorker >= 0; }
};

// Reads the next stage number from the parent; nothing once the parent has closed the pipe.
std::optional<int> NextStage(FILE* in) {
    int stage = 0;
    if (std::fscanf(in, "%d", &stage) != 1) return std::nullopt;
    return stage;
}

[[noreturn]] void RunWorker(const SweepTable& table, const SweepOptions& options, int in, int out) {
    FILE* stages = fdopen(in, "r");
    if (stages == nullptr) _exit(3);
    bool leaked = false;
    while (const std::optional<int> stage = NextStage(stages)) {
        StageOutcome outcome;
        try {
            outcome = SweepStage(*stage, options, table);
        } catch (const std::exception& e) {
            outcome = Unplayed(*stage, "crashed", std::string("exception: ") + e.what());
        }
        // A leak shows once: later checks would report the same memory again.
        if (options.leakCheck && !leaked && LeaksFoundNow()) {
            leaked = true;
            if (outcome.errors++ == 0) outcome.firstError = "LeakSanitizer found leaks after this stage";
        }
        if (!WriteAll(out, OutcomeLine(outcome) + "\n")) _exit(3);
    }
    close(out);
    _exit(0);
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool StartWorker(Worker& worker, const SweepTable& table, const SweepOptions& options, const std::vector<Worker>& others) {
    int down[2];
    int up[2];
    if (pipe(down) != 0) return false;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        for (const int fd : {down[0], down[1], up[0], up[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        for (const Worker& other : others) {
            if (other.toWorker >= 0) close(other.toWorker);
            if (other.fromWorker >= 0) close(other.fromWorker);
        }
        RunWorker(table, options, down[0], up[1]);
    }
    close(down[0]);
    close(up[1]);
    worker.pid = pid;
    worker.toWorker = down[1];
    worker.fromWorker = up[0];
    worker.stage.reset();
    worker.buffer.clear();
    return true;
}

// A worker that died leaves its pipe without a reader: while the sweep runs, writing to it fails
// rather than ending the sweep with SIGPIPE.
class IgnoreBrokenPipes {
public:
    IgnoreBrokenPipes() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &before_);
    }
    ~IgnoreBrokenPipes() { sigaction(SIGPIPE, &before_, nullptr); }
    IgnoreBrokenPipes(const IgnoreBrokenPipes&) = delete;
    IgnoreBrokenPipes& operator=(const IgnoreBrokenPipes&) = delete;

private:
    struct sigaction before_ {};
};

std::string ExitReason(int status) {
    if (WIFSIGNALED(status)) return "worker killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "worker exited with status " + std::to_string(WEXITSTATUS(status));
    return "worker ended";
}

// Prints the outcomes that follow the last printed one without a gap, so lines come in stage
// order whatever order the workers finish in.
class OrderedPrinter {
public:
    OrderedPrinter(std::vector<int> order, std::ostream& out) : order_(std::move(order)), out_(&out) {}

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

void WriteSummary(const std::map<int, StageOutcome>& outcomes, const SweepOptions& options, std::ostream& out) {
    std::map<std::string, int> byResult{{"won", 0}, {"lost", 0}, {"unfinished", 0},
                                        {"crashed", 0}, {"hung", 0}, {"failed", 0}};
    int withErrors = 0;
    int expected = 0;
    std::vector<int> failing;
    for (const auto& [stage, outcome] : outcomes) {
        ++byResult[outcome.result];
        if (outcome.errors > 0) ++withErrors;
        const bool isExpected = IsExpectedUnfinished(options, stage);
        if (isExpected && outcome.result == "unfinished") ++expected;
        if (outcome.IsFailure(isExpected)) failing.push_back(stage);
    }
    Json summary;
    summary["stages"] = outcomes.size();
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

bool StageOutcome::IsFailure() const { return errors > 0 || (result != "won" && result != "lost"); }

bool StageOutcome::IsFailure(bool expectedUnfinished) const {
    if (!expectedUnfinished) return IsFailure();
    return errors > 0 || result != "unfinished";
}

bool IsSweepCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const std::string_view arg(argv[i]);
        if (arg == "--sweep" || arg.rfind("--sweep=", 0) == 0) return true;
    }
    return false;
}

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        return fail(OptionErrorText(e.what()));
    }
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
    if (options.first < 1 || options.last > DataMaster::stageCount || options.first > options.last) {
        return fail("--sweep: " + QuoteArgument(range) + " is not a range of stages within 1-" +
                    std::to_string(DataMaster::stageCount));
    }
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
    for (int stage = options.first; stage <= options.last; stage += std::max(options.every, 1)) stages.push_back(stage);
    return stages;
}

SweepTable ReadSweepTable(const SweepOptions& options) {
    SweepTable table;
    table.file = options.stageTable.empty() ? GameMasterSession::DefaultStageTable() : options.stageTable;
    std::ifstream in(table.file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        table.error = "cannot read the stage table '" + table.file.string() + "'";
        return table;
    }
    engine::LogCapture log;
    auto parsed = std::make_shared<DBManager>(std::move(text).str());
    parsed->InitAdv();
    table.parsed = std::move(parsed);
    table.log = log.Lines();
    return table;
}

StageOutcome SweepStage(int stage, const SweepOptions& options) { return SweepStage(stage, options, ReadSweepTable(options)); }

StageOutcome SweepStage(int stage, const SweepOptions& options, const SweepTable& table) {
    if (!table.parsed) return Unplayed(stage, "failed", table.error);
    StageOutcome outcome;
    outcome.stage = stage;
    engine::LogCapture log;
    {
        engine::TemporaryFolder folder("berrova-sweep");
        if (folder.Path().empty()) return Unplayed(stage, "failed", "cannot create a temporary folder");
        GameMasterSession session(folder.Path(), table.file, table.parsed.get());
        std::string error;
        if (!session.Start(stage, options.seed, error)) return Unplayed(stage, "failed", error);
        if (options.items > 0) session.SetItemStock(options.items);

        std::ostream discard(nullptr);  // the trace is not kept: only the outcome is
        HeadlessRunner runner(session, discard, discard, RunSettings{stage, options.seed, options.seconds, false});
        BotSummary played;
        PlayGreedyBot(session, runner, BotLimits{options.moves}, &played);

        const FinalView final = session.Final();
        const ResultView result = session.Result().value_or(ResultView{});
        outcome.result = result.won ? "won" : result.ended ? "lost" : "unfinished";
        outcome.score = final.score;
        outcome.stars = result.stars;
        outcome.time = static_cast<double>(runner.FramesRun()) / kFramesPerSecond;
        outcome.moves = played.moves;
        outcome.limitLeft = result.limitLeft;
    }  // the stage is ended and its store closed here: errors on the way out count too
    // What reading the table logged counts for every stage, first, as it did when each stage
    // read the table at its start.
    std::vector<engine::LogCapture::Line> lines = table.log;
    for (engine::LogCapture::Line& line : log.Lines()) lines.push_back(std::move(line));
    for (const engine::LogCapture::Line& line : lines) {
        if (line.level < spdlog::level::err || line.level == spdlog::level::off) continue;
        if (outcome.errors++ == 0) outcome.firstError = line.text;
    }
    return outcome;
}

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
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("stage") || !j.contains("result")) return std::nullopt;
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
    const IgnoreBrokenPipes ignoreBrokenPipes;

    const size_t jobs = std::clamp<size_t>(static_cast<size_t>(std::max(options.jobs, 1)), 1, std::max<size_t>(stages.size(), 1));
    std::vector<Worker> workers(jobs);
    std::deque<int> queue(stages.begin(), stages.end());

    // Gives the worker the next stage of the queue; a worker with nothing left to play is told
    // so by the end of its pipe and exits. False when the worker cannot be reached.
    auto handOut = [&](Worker& worker) {
        worker.stage.reset();
        if (queue.empty()) {
            CloseIfOpen(worker.toWorker);
            return true;
        }
        if (!WriteAll(worker.toWorker, std::to_string(queue.front()) + "\n")) return false;
        worker.stage = queue.front();
        queue.pop_front();
        worker.handedOut = Clock::now();
        return true;
    };
    // A worker that has died or has been stopped: its stage gets `result`, and a new worker
    // takes its place while stages are left.
    auto retire = [&](Worker& worker, const std::string& result, const std::string& why) {
        CloseIfOpen(worker.toWorker);
        CloseIfOpen(worker.fromWorker);
        int status = 0;
        if (worker.pid > 0) waitpid(worker.pid, &status, 0);
        worker.pid = -1;
        if (worker.stage) printer.Add(Unplayed(*worker.stage, result, why.empty() ? ExitReason(status) : why));
        worker.stage.reset();
        while (!queue.empty()) {
            if (StartWorker(worker, table, options, workers)) {
                if (handOut(worker)) return;
                CloseIfOpen(worker.toWorker);
                CloseIfOpen(worker.fromWorker);
                kill(worker.pid, SIGKILL);
                waitpid(worker.pid, &status, 0);
                worker.pid = -1;
            }
            printer.Add(Unplayed(queue.front(), "failed", "cannot start a worker process"));
            queue.pop_front();
        }
    };
    for (Worker& worker : workers) retire(worker, "", "");

    const auto timeout = std::chrono::duration<double>(options.stageTimeoutSeconds);
    while (std::any_of(workers.begin(), workers.end(), [](const Worker& w) { return w.Running(); })) {
        std::vector<pollfd> polls;
        std::vector<Worker*> polled;
        for (Worker& worker : workers) {
            if (!worker.Running()) continue;
            polls.push_back(pollfd{worker.fromWorker, POLLIN, 0});
            polled.push_back(&worker);
        }
        const int wait = static_cast<int>(std::clamp(options.stageTimeoutSeconds * 1000.0, 1.0, 1000.0));
        const int ready = poll(polls.data(), polls.size(), wait);
        if (ready < 0 && errno != EINTR) break;
        for (size_t i = 0; i < polls.size(); ++i) {
            Worker& worker = *polled[i];
            if (ready > 0 && (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char chunk[4096];
                const ssize_t n = read(worker.fromWorker, chunk, sizeof chunk);
                if (n > 0) {
                    worker.buffer.append(chunk, static_cast<size_t>(n));
                    for (size_t end; (end = worker.buffer.find('\n')) != std::string::npos;) {
                        const std::string line = worker.buffer.substr(0, end);
                        worker.buffer.erase(0, end + 1);
                        const std::optional<StageOutcome> outcome = ParseOutcomeLine(line);
                        if (!outcome || !worker.stage) continue;
                        printer.Add(*outcome);
                        if (!handOut(worker)) {
                            // Unreachable: it died after its last line; retire() reaps it.
                            retire(worker, "crashed", "");
                            break;
                        }
                    }
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                // End of the pipe: the worker is done, or died part-way through a stage.
                retire(worker, "crashed", "");
                continue;
            }
            if (worker.stage && Clock::now() - worker.handedOut > timeout) {
                kill(worker.pid, SIGKILL);
                retire(worker, "hung", "no result after " + std::to_string(options.stageTimeoutSeconds) + " s");
            }
        }
    }

    WriteSummary(printer.Outcomes(), options, out);
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    err << "berrova: swept " << stages.size() << " stages in " << Rounded(wall) << " s with " << jobs
        << (jobs == 1 ? " worker" : " workers") << std::endl;
    const auto& outcomes = printer.Outcomes();
    const bool anyFailure = outcomes.size() != stages.size() ||
                            std::any_of(outcomes.begin(), outcomes.end(), [&](const auto& o) {
                                return o.second.IsFailure(IsExpectedUnfinished(options, o.first));
                            });
    return anyFailure ? kExitFailures : 0;
}

int RunSweepMain(int argc, const char* const* argv) {
    const ParsedSweepOptions parsed = ParseSweepOptions(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    return RunSweep(*parsed.options, std::cout, std::cerr);
}

}  // namespace berrova::headless
