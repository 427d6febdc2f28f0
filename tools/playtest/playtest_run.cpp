/*
 * Plays one shard of a playtest in worker processes and writes a play line for each job. ShardJobs
 * picks the jobs and RunPlaytest sends them to the pool as text; a worker turns the text back into
 * a job, plays it with PlayOnce and answers with a play line, which is parsed and written out. A
 * job without a usable answer gets a record made from its text, so it still appears in the output.
 * The stage counts and the exit code are kept by the callbacks that receive the answers, not by
 * the workers.
 */
#include "playtest/playtest_run.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <ostream>

#include <fmt/format.h>

#include "app/headless/stage_sweep.h"
#include "app/headless/worker_pool.h"
#include "playtest/play_record.h"
#include "stage_data/db_manager.h"

namespace berrova::playtest {
namespace {

using Clock = std::chrono::steady_clock;

PlayRecord PlayOnce(const PlayJob& job, const RunOptions& options, const headless::SweepTable& table) {
    PlayRecord record;
    record.stage = job.stage;
    record.seed = job.seed;
    record.model = headless::PlayerModelName(options.model);
    if (table.parsed) record.timed = table.parsed->GetLimitType(job.stage, 0) == DataMaster::LimitType::Time;
    // Built from the job and the run options alone, so it does not depend on which worker plays.
    // The limits hold a raw pointer to it, so it must live until PlayStageWithBot returns.
    const std::unique_ptr<headless::MovePolicy> policy =
        headless::MakeMovePolicy(options.model, job.stage, job.seed, options.continues);
    headless::BotLimits limits;
    limits.moves = options.moves;
    limits.policy = policy.get();
    const headless::BotPlay play = headless::PlayStageWithBot(job.stage, job.seed, options.seconds, limits, table);
    // There is no result to copy in this case, so stars, moves and the like keep the record's
    // defaults.
    if (!play.failure.empty()) {
        record.cause = "failed";
        record.error = play.failure;
        return record;
    }
    record.cleared = play.result.won;
    // A stage cleared with continues is cleared but not won, so it still gets a cause below: the
    // reported loss cause, or "unfinished" when there is none.
    record.won = play.result.won && play.played.continues == 0;
    record.stars = play.result.stars;
    record.limitLeft = play.result.limitLeft;
    record.continues = play.played.continues;
    record.moves = play.played.moves;
    record.seconds = play.seconds;
    if (!record.won) record.cause = play.played.lossCause.empty() ? "unfinished" : play.played.lossCause;
    record.errors = play.errors;
    record.error = play.firstError;
    return record;
}

std::string JobText(const PlayJob& job) { return fmt::format("{} {}", job.stage, job.seed); }

// Undoes JobText: "12 7" becomes stage 12, seed 7. The format is not checked, so the text must
// come from JobText.
PlayJob JobOf(const std::string& text) {
    PlayJob job;
    const size_t space = text.find(' ');
    job.stage = std::stoi(text.substr(0, space));
    job.seed = std::stoull(text.substr(space + 1));
    return job;
}

// Rounds before choosing the unit, so 59.6 gives "1m00s" and not "60s"; 3725 gives "1h02m".
std::string Duration(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    if (total >= 3600) return fmt::format("{}h{:02}m", total / 3600, total / 60 % 60);
    if (total >= 60) return fmt::format("{}m{:02}s", total / 60, total % 60);
    return fmt::format("{}s", total);
}

// "berrova-playtest: 1200/4000 plays, 11/40 stages, 41.5 plays/s, 1m07s left": redrawn in place
// on a terminal, a line every ten seconds otherwise.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, size_t plays, size_t stages)
        : err_(err), plays_(plays), stages_(stages), started_(Clock::now()), tty_(isatty(STDERR_FILENO) == 1) {}

    void Show(size_t done, size_t stagesDone, bool last) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - started_).count();
        if (!last && !tty_ && elapsed - shownAt_ < 10.0) return;
        shownAt_ = elapsed;
        const double rate = elapsed > 0.0 ? static_cast<double>(done) / elapsed : 0.0;
        // Assumes the rest runs at the average rate so far: 1200 of 4000 plays done at 40 a second
        // leave 2800/40 = 70 s. Before the first play is done the rate is 0 and so is the time
        // shown.
        const double left = rate > 0.0 ? static_cast<double>(plays_ - done) / rate : 0.0;
        const std::string text = fmt::format("berrova-playtest: {}/{} plays, {}/{} stages, {:.1f} plays/s, {} {}",
                                             done, plays_, stagesDone, stages_, rate,
                                             Duration(last ? elapsed : left), last ? "in all" : "left");
        // The carriage return goes back to the start of the line and the escape sequence clears
        // what a longer text left behind; on a terminal only the last call ends the line.
        err_ << (tty_ ? "\r" + text + "\033[K" : text) << (last || !tty_ ? "\n" : "") << std::flush;
    }

private:
    std::ostream& err_;
    size_t plays_;
    size_t stages_;
    Clock::time_point started_;
    bool tty_;
    // Far enough back that the first call passes the ten-second test.
    double shownAt_ = -100.0;
};

}  // namespace

std::vector<PlayJob> ShardJobs(const RunOptions& options) {
    std::vector<PlayJob> jobs;
    size_t index = 0;
    for (const int stage : options.stages) {
        for (int j = 0; j < options.plays; ++j, ++index) {
            // The index runs on across stages. With stages 10 and 11, 4 plays each and shard 2/3,
            // indexes 1, 4 and 7 are taken: play 1 of stage 10, plays 0 and 3 of stage 11. The
            // shard count must be at least 1, or the remainder divides by zero.
            if (index % static_cast<size_t>(options.shards) != static_cast<size_t>(options.shard - 1)) continue;
            jobs.push_back(PlayJob{stage, options.seed + static_cast<uint64_t>(j)});
        }
    }
    return jobs;
}

int RunPlaytest(const RunOptions& options, std::ostream& out, std::ostream& err) {
    const std::vector<PlayJob> jobs = ShardJobs(options);
    std::vector<std::string> texts;
    std::map<int, int> playsLeft;  // per stage of this shard
    for (const PlayJob& job : jobs) {
        texts.push_back(JobText(job));
        ++playsLeft[job.stage];
    }
    out.flush();  // nothing buffered may be written twice by a worker's copy of the stream
    headless::SweepOptions tableOptions;
    tableOptions.stageTable = options.stageTable;
    // Read once here: every worker starts from this reading (copy-on-write after the fork).
    const headless::SweepTable table = headless::ReadSweepTable(tableOptions);
    if (!table.parsed) {
        err << "berrova-playtest: " << table.error << std::endl;
        return 1;
    }

    ProgressLine progress(err, jobs.size(), playsLeft.size());
    size_t stagesDone = 0;
    bool anyBroken = false;
    // Must be reached once per job: a second call for the same job would throw off the count of
    // finished stages.
    auto written = [&](const PlayRecord& record) {
        out << PlayLine(record) << '\n';
        anyBroken = anyBroken || record.Broken();
        if (--playsLeft[record.stage] == 0) ++stagesDone;
    };
    headless::WorkerPoolCalls calls;
    calls.work = [&](const std::string& text) {
        try {
            // Caught inside the job so that the exception's message reaches the record. The
            // handler parses the job again, as PlayOnce's own record is lost when it throws.
            return PlayLine(PlayOnce(JobOf(text), options, table));
        } catch (const std::exception& e) {
            PlayRecord record;
            record.stage = JobOf(text).stage;
            record.seed = JobOf(text).seed;
            record.model = headless::PlayerModelName(options.model);
            record.cause = "crashed";
            record.error = std::string("exception: ") + e.what();
            return PlayLine(record);
        }
    };
    calls.answered = [&](const std::string& text, const std::string& line) {
        std::optional<PlayRecord> record = ParsePlayLine(line);
        if (!record) {
            // Assigned only further down, but found through the reference when this runs; both
            // callbacks must be set before the pool starts.
            calls.lost(text, "crashed", "unreadable answer: " + line);
            return;
        }
        written(*record);
    };
    calls.lost = [&](const std::string& text, const std::string& lost, const std::string& why) {
        const PlayJob job = JobOf(text);
        PlayRecord record;
        record.stage = job.stage;
        record.seed = job.seed;
        record.model = headless::PlayerModelName(options.model);
        record.cause = lost;
        record.error = why;
        written(record);
    };
    if (options.progress) calls.tick = [&](size_t done) { progress.Show(done, stagesDone, false); };
    headless::WorkerPoolSettings settings;
    settings.workers = options.jobs;
    settings.jobTimeoutSeconds = options.playTimeoutSeconds;
    settings.tickSeconds = 1.0;
    RunWorkerPool(texts, settings, calls);
    out.flush();
    if (options.progress) progress.Show(jobs.size(), stagesDone, true);
    return anyBroken ? 1 : 0;
}

}  // namespace berrova::playtest
