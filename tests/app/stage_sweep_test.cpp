// The stage sweep: its command line, the stages it plays, the line of one stage's outcome, and
// small sweeps through worker processes.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/leak_check.h"
#include "app/headless/stage_sweep.h"

namespace berrova::headless {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// getline drops the line ends, and a final newline adds no empty entry: "a\nb\n" gives two lines.
// The exact line counts below rely on that.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Builds an argument list as main would get it. Every slot starts as the program name, then the
// flags overwrite all but slot 0, so two flags make an argc of 3. No null pointer follows the last
// argument; the count alone marks the end. The parser's error text is handed over only when the
// caller asks for it.
ParsedSweepOptions Parse(const std::vector<const char*>& flags, std::string* errText = nullptr) {
    std::vector<const char*> args(flags.size() + 1, "berrova");
    std::copy(flags.begin(), flags.end(), args.begin() + 1);
    std::ostringstream out;
    std::ostringstream err;
    ParsedSweepOptions parsed = ParseSweepOptions(static_cast<int>(args.size()), args.data(), out, err);
    if (errText) *errText = err.str();
    return parsed;
}

TEST(StageSweepOptions, RangeSeedJobsAndCaps) {
    const ParsedSweepOptions parsed =
        Parse({"--sweep", "12-340", "--seed", "9", "--jobs", "3", "--every", "10", "--seconds", "90", "--moves", "50"});
    // The options are optional and empty when parsing fails, so this must stop the test before
    // they are dereferenced.
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->first, 12);
    EXPECT_EQ(parsed.options->last, 340);
    EXPECT_EQ(parsed.options->seed, 9u);
    EXPECT_EQ(parsed.options->jobs, 3);
    EXPECT_EQ(parsed.options->every, 10);
    EXPECT_EQ(parsed.options->seconds, 90.0);
    EXPECT_EQ(parsed.options->moves, 50);

    // Also covers the form with an equals sign. A single number is a range of one stage, and jobs
    // falls back to 1.
    const ParsedSweepOptions single = Parse({"--sweep=7"});
    ASSERT_TRUE(single.options);
    EXPECT_EQ(single.options->first, 7);
    EXPECT_EQ(single.options->last, 7);
    EXPECT_EQ(single.options->jobs, 1);
}

// The arguments are a vector because the cases pass between two and four of them; the reason is a
// fragment that the error text must contain.
struct BadSweep {
    std::vector<const char*> args;
    const char* reason;
};

class StageSweepBadOptions : public ::testing::TestWithParam<BadSweep> {};

// A refused command line has three visible effects, checked together: no options, exit code 2, and
// a message that names the cause.
TEST_P(StageSweepBadOptions, ExitTwoWithAReason) {
    std::string err;
    const ParsedSweepOptions parsed = Parse(GetParam().args, &err);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_THAT(err, HasSubstr(GetParam().reason));
}

// Well-formed ranges with impossible bounds and text that is no range get different messages. NaN
// is listed because it slips through ordinary limit comparisons. The seed 18446744073709551616 is
// 2 to the power 64, one more than 64 bits can hold. In the last case the control character must
// come out escaped in the message, not raw.
INSTANTIATE_TEST_SUITE_P(StageSweep, StageSweepBadOptions,
                         ::testing::Values(BadSweep{{"--sweep", "0-10"}, "not a range of stages"},
                                           BadSweep{{"--sweep", "1-2001"}, "not a range of stages"},
                                           BadSweep{{"--sweep", "30-20"}, "not a range of stages"},
                                           BadSweep{{"--sweep", "a-b"}, "expected FIRST-LAST"},
                                           BadSweep{{"--sweep", "5-"}, "expected FIRST-LAST"},
                                           BadSweep{{"--sweep", "5x"}, "expected FIRST-LAST"},
                                           BadSweep{{"--sweep", "1-3", "--jobs", "0"}, "--jobs"},
                                           BadSweep{{"--sweep", "1-3", "--every", "0"}, "--every"},
                                           BadSweep{{"--sweep", "1-3", "--expect-unfinished", "7,x"}, "--expect-unfinished"},
                                           BadSweep{{"--sweep", "1-3", "--fast"}, "--fast"},
                                           BadSweep{{"--sweep", "1-3", "--seconds", "nan"}, "--seconds"},
                                           BadSweep{{"--sweep", "1-3", "--seconds", "-inf"}, "--seconds"},
                                           BadSweep{{"--sweep", "1-3", "--stage-timeout", "nan"}, "--stage-timeout"},
                                           BadSweep{{"--sweep", "1-3", "--seed", "18446744073709551616"}, "--seed"},
                                           BadSweep{{"--sweep", "1\x01-3"}, "got '1\\x01-3'"}));

// Workers can let LeakSanitizer look at them, in a build that has it; elsewhere the flag is
// refused rather than silently doing nothing.
TEST(StageSweepOptions, LeakCheckNeedsABuildWithLeakSanitizer) {
    std::string err;
    const ParsedSweepOptions parsed = Parse({"--sweep", "1-3", "--leak-check"}, &err);
    // The build decides which branch runs, so one build exercises only one of them.
    if (LeakCheckAvailable()) {
        ASSERT_TRUE(parsed.options);
        EXPECT_TRUE(parsed.options->leakCheck);
    } else {
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_THAT(err, HasSubstr("-DBERROVA_SANITIZE=ON"));
    }
    // Without the flag the check stays off, whichever build this is.
    const ParsedSweepOptions plain = Parse({"--sweep", "1-3"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->leakCheck);
}

TEST(StageSweepOptions, ExpectedUnfinishedStagesTakeNumbersAndRanges) {
    const ParsedSweepOptions parsed = Parse({"--sweep", "1-100", "--expect-unfinished", "75,20-22"});
    ASSERT_TRUE(parsed.options);
    // Entries keep the order in which they were given and ranges include both ends: 75 stays in
    // front, then 20-22 expands to 20, 21 and 22.
    EXPECT_THAT(parsed.options->expectUnfinished, ElementsAre(75, 20, 21, 22));
}

TEST(StageSweep, EveryKthStageFromTheFirst) {
    SweepOptions options;
    options.first = 3;
    options.last = 25;
    options.every = 10;
    // Counting starts at the first stage, not at a multiple of the step: 3, 13, 23, and 33 would
    // pass 25. The last stage of the range is therefore played only when a step lands on it.
    EXPECT_THAT(SweepStages(options), ElementsAre(3, 13, 23));
    options.every = 1;
    options.last = 5;
    EXPECT_THAT(SweepStages(options), ElementsAre(3, 4, 5));
}

TEST(StageSweep, OutcomeLineReadsBackAndSaysWhatFails) {
    StageOutcome outcome;
    outcome.stage = 812;
    outcome.result = "lost";
    outcome.score = 4410;
    outcome.time = 73.25;
    outcome.moves = 19;
    // The text is compared exactly, so key order and number format are part of the contract.
    // Fields not set above appear with their defaults, and an outcome without an error text has no
    // "error" key.
    EXPECT_EQ(OutcomeLine(outcome),
              R"({"stage":812,"result":"lost","score":4410,"stars":0,"time":73.25,"moves":19,"limitLeft":0,"errors":0})");
    const std::optional<StageOutcome> back = ParseOutcomeLine(OutcomeLine(outcome));
    ASSERT_TRUE(back);
    // Comparing the two written lines covers each field that is written, with no need for an
    // equality operator on StageOutcome.
    EXPECT_EQ(OutcomeLine(*back), OutcomeLine(outcome));
    EXPECT_FALSE(ParseOutcomeLine("not json"));
    // This is valid JSON with a stage of the wrong type; it must give an empty result as plain
    // garbage does, not an exception.
    EXPECT_FALSE(ParseOutcomeLine(R"({"stage":"x","result":"won"})"));

    struct Case {
        const char* result;
        int errors;
        bool failure;
    };
    // Losing is a normal outcome and not a failure. A logged error turns even a won stage into
    // one, and the remaining results fail with no errors counted.
    for (const Case& c : {Case{"won", 0, false}, Case{"lost", 0, false}, Case{"won", 1, true},
                          Case{"unfinished", 0, true}, Case{"crashed", 0, true}, Case{"hung", 0, true},
                          Case{"failed", 0, true}}) {
        StageOutcome o;
        o.result = c.result;
        o.errors = c.errors;
        EXPECT_EQ(o.IsFailure(), c.failure) << c.result << " with " << c.errors << " errors";
    }
}

// Runs a sweep through worker processes; returns its lines.
std::vector<std::string> Sweep(const SweepOptions& options, int& status) {
    std::ostringstream out;
    std::ostringstream err;
    // The exit status goes out through the reference because the return value carries the lines.
    // The closing "swept" message belongs to the error stream, which keeps the output stream
    // purely one JSON object per line.
    status = RunSweep(options, out, err);
    EXPECT_THAT(err.str(), HasSubstr("berrova: swept "));
    return Lines(out.str());
}

TEST(StageSweep, AStageThatCannotStartIsReportedAndFailsTheSweep) {
    SweepOptions options;
    options.first = 4;
    options.last = 6;
    options.jobs = 2;
    options.stageTable = "/nonexistent/stage_table.csv";
    int status = 0;
    const std::vector<std::string> lines = Sweep(options, status);
    EXPECT_EQ(status, 1);
    // Three stages and the summary. The count is asserted because the code below indexes up to
    // lines[3].
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const Json line = Json::parse(lines[static_cast<size_t>(i)]);
        EXPECT_EQ(line.at("stage"), 4 + i);
        EXPECT_EQ(line.at("result"), "failed");
        EXPECT_THAT(line.at("error").get<std::string>(), HasSubstr("stage table"));
    }
    const Json summary = Json::parse(lines[3]);
    EXPECT_EQ(summary.at("summary").at("failed"), 3);
    // The list of failing stages sits beside the "summary" object, not inside it, and is in stage
    // order although two workers shared the stages.
    EXPECT_EQ(summary.at("failing"), Json::parse("[4,5,6]"));
}

// A small range through two workers: every stage once, in stage order, then the summary.
TEST(StageSweep, ReportsEveryStageOfASmallRangeInOrder) {
    SweepOptions options;
    options.first = 2;
    options.last = 6;
    options.jobs = 2;
    options.seed = 3;
    int status = 0;
    const std::vector<std::string> lines = Sweep(options, status);
    // Stages 2 to 6 are five lines, and the summary is the sixth.
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        const Json line = Json::parse(lines[static_cast<size_t>(i)]);
        EXPECT_EQ(line.at("stage"), 2 + i);
        // The whole line is printed on failure, since it carries the stage's own details.
        EXPECT_EQ(line.at("errors"), 0) << lines[static_cast<size_t>(i)];
        EXPECT_GT(line.at("moves").get<int>(), 0);
        EXPECT_THAT(line.at("result").get<std::string>(), ::testing::AnyOf("won", "lost"));
    }
    const Json summary = Json::parse(lines[5]).at("summary");
    EXPECT_EQ(summary.at("stages"), 5);
    EXPECT_EQ(status, 0);

    // One worker plays the same stages the same way.
    options.jobs = 1;
    int again = 0;
    const std::vector<std::string> sequential = Sweep(options, again);
    // Whole lines are compared, summary included. A stage's play may therefore depend on the seed
    // and the stage but not on the worker that had it or on what ran before, and nothing printed
    // may come from the wall clock or the number of jobs.
    EXPECT_EQ(sequential, lines);
}

// A worker that takes too long over a stage is stopped and replaced: every stage is still
// reported once, in order, and the replacements take the rest of the queue.
TEST(StageSweep, WorkersThatHangAreReplacedAndEveryStageIsReported) {
    // Each of the five stages times out and costs its worker. The two starting workers can account
    // for two of them, so at least three replacements are needed to get through the queue.
    SweepOptions options;
    options.first = 2;
    options.last = 6;
    options.jobs = 2;
    options.stageTimeoutSeconds = 0.001;  // no stage is played this fast
    int status = 0;
    const std::vector<std::string> lines = Sweep(options, status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        const Json line = Json::parse(lines[static_cast<size_t>(i)]);
        EXPECT_EQ(line.at("stage"), 2 + i);
        EXPECT_EQ(line.at("result"), "hung");
        EXPECT_THAT(line.at("error").get<std::string>(), HasSubstr("no result after"));
    }
    // The summary counts hung stages under their own key, apart from "failed".
    EXPECT_EQ(Json::parse(lines[5]).at("summary").at("hung"), 5);
}

// A stage listed as known to stay unfinished passes only while it does stay unfinished: once it
// reaches a result the list is out of date and the sweep says so by failing.
TEST(StageSweep, KnownUnfinishedStagesFailOnlyWhenTheyEnd) {
    // The same stage is played under different caps and lists, so a change of status can come only
    // from those two.
    struct Case {
        int stage;
        double seconds;
        std::vector<int> expected;
        const char* result;
        int status;
    };
    const std::vector<Case> cases = {
        {2, 2.0, {}, "unfinished", 1},    // cut short by the cap
        {2, 2.0, {2}, "unfinished", 0},   // the same, known
        {2, 600.0, {2}, "won", 1},        // known as unfinished but won
    };
    for (const Case& c : cases) {
        SweepOptions options;
        options.first = options.last = c.stage;
        // The seed is fixed because the last case depends on this stage being won with it.
        options.seed = 5;
        options.seconds = c.seconds;
        options.expectUnfinished = c.expected;
        int status = 0;
        const std::vector<std::string> lines = Sweep(options, status);
        // A range of one stage gives its own line and the summary.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Json::parse(lines[0]).at("result"), c.result) << lines[0];
        // The result in the line is the true one in each case; the list changes only the exit
        // status. An unlisted "unfinished" gives 1, a listed one gives 0, and a listed stage that
        // is won gives 1 again.
        EXPECT_EQ(status, c.status) << lines[0] << "\n" << lines[1];
    }
}

}  // namespace
}  // namespace berrova::headless
