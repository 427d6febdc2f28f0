// berrova-playtest: the play line, shards, the report's statistics and funnel, the calibration
// file and how the generator applies it, the player models' determinism, and shards run through
// GNU parallel merging into the report of one unsharded run.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/temporary_folder.h"
#include "playtest/calibrate.h"
#include "playtest/play_record.h"
#include "playtest/player_funnel.h"
#include "playtest/playtest_report.h"
#include "playtest/playtest_run.h"
#include "stage_generator/difficulty_target.h"
#include "stage_generator/stage_calibration.h"
#include "stage_generator/stage_design.h"
#include "stage_generator/stage_generator.h"

namespace berrova::playtest {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Reads in binary mode, so files are compared byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end of the text adds no empty entry, so the size of the result is the number of
// lines written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A play with its dependent fields in step: a won one is cleared and has no cause, a lost one is
// not cleared and ends by the limit. Tests set the other fields themselves.
PlayRecord Play(const std::string& model, int stage, uint64_t seed, bool won) {
    PlayRecord play;
    play.model = model;
    play.stage = stage;
    play.seed = seed;
    play.won = won;
    play.cleared = won;
    play.cause = won ? "" : "limit";
    play.moves = 10;
    return play;
}

TEST(PlayLine, ReadsBackAndRefusesWhatIsNotAPlay) {
    // The largest 64-bit seed must survive the line unchanged, which it would not as a double.
    PlayRecord play = Play("novice", 812, 18446744073709551615ull, false);
    // Cleared but not won: the goals were reached only with the continues, which is what lets the
    // play say how much limit it lacked.
    play.cleared = true;
    play.continues = 2;
    play.limitLeft = 3;
    play.seconds = 73.256;
    const std::string line = PlayLine(play);
    EXPECT_EQ(line, R"({"stage":812,"seed":18446744073709551615,"model":"novice","won":false,"cleared":true,"stars":0,)"
                    R"("limitLeft":3,"continues":2,"moves":10,"seconds":73.26,"cause":"limit","timed":false,"errors":0})");
    const std::optional<PlayRecord> back = ParsePlayLine(line);
    ASSERT_TRUE(back);
    // Compares the lines and not the fields, because 73.256 seconds is written as 73.26 and the
    // play read back holds the rounded number.
    EXPECT_EQ(PlayLine(*back), line);
    // Two continues of five turns, three left: seven turns more would have won it.
    EXPECT_EQ(back->ExtraLimitNeeded(), 7);
    // This play never cleared the stage, so nobody can say how many turns it lacked, and the
    // answer is empty and not 0.
    EXPECT_EQ(Play("average", 1, 1, false).ExtraLimitNeeded(), std::nullopt);
    // In turn: broken syntax, JSON that is not an object, missing fields, a model name with path
    // characters, and a stage given as text.
    for (const char* bad : {"not json", "[1,2]", R"({"stage":1})", R"({"stage":1,"seed":1,"model":"../x","won":true})",
                            R"({"stage":"1","seed":1,"model":"average","won":true})"}) {
        EXPECT_FALSE(ParsePlayLine(bad)) << bad;
    }
}

TEST(PlaytestShards, TogetherPlayEveryPlayOnceInEvenShares) {
    RunOptions options;
    options.stages = {3, 4, 5, 9};
    options.plays = 5;
    options.seed = 11;
    std::set<std::pair<int, uint64_t>> all;
    options.shards = 3;
    // least starts above any possible share, so the first shard replaces it.
    size_t most = 0, least = 100;
    for (int shard = 1; shard <= 3; ++shard) {
        // Shards are numbered from 1 up to the count, not from 0.
        options.shard = shard;
        const std::vector<PlayJob> jobs = ShardJobs(options);
        most = std::max(most, jobs.size());
        least = std::min(least, jobs.size());
        // emplace reports false for a pair already in the set, so a play handed to two shards
        // fails here.
        for (const PlayJob& job : jobs) EXPECT_TRUE(all.emplace(job.stage, job.seed).second) << job.stage << " " << job.seed;
    }
    // Four stages of five plays make 20. Three shards cannot split that evenly, so shares of 7, 7
    // and 6 are the best possible and the sizes may differ by one.
    EXPECT_EQ(all.size(), 20u);
    EXPECT_LE(most - least, 1u);
    EXPECT_TRUE(all.count({9, 15}));   // play 4 of stage 9 has seed 11 + 4
    // Five plays use seeds 11 to 15; 16 would be a sixth.
    EXPECT_FALSE(all.count({9, 16}));
}

TEST(PlaytestReport, WilsonIntervalsHoldTheRateAndNarrowWithPlays) {
    // With no plays nothing is known, so the interval is the whole range from 0 to 1 and there
    // must be no division by zero.
    const Interval none = WilsonInterval(0, 0);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 1.0);
    const Interval half20 = WilsonInterval(10, 20);
    const Interval half200 = WilsonInterval(100, 200);
    // The expected bounds are those of the 95% Wilson interval, z about 1.96: for 10 of 20 it
    // reaches 0.2007 to each side of 0.5.
    EXPECT_NEAR(half20.low, 0.2993, 1e-3);
    EXPECT_NEAR(half20.high, 0.7007, 1e-3);
    EXPECT_GT(half200.low, half20.low);
    EXPECT_LT(half200.high, half20.high);
    const Interval all = WilsonInterval(20, 20);
    // Compared exactly: the upper end has to be 1.0 itself. The lower end is 20 / (20 + 1.96
    // squared), about 0.8389.
    EXPECT_EQ(all.high, 1.0);
    EXPECT_NEAR(all.low, 0.8389, 1e-3);
}

TEST(PlaytestReport, MergesAnyOrderOnceAndJudgesAgainstTheBand) {
    std::vector<PlayRecord> plays;
    // Stage 5 (a gentle stage, band 0.90-1): 19 of 20 won. Stage 300: 2 of 20, far below its band.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        plays.push_back(Play("average", 5, seed, seed != 7));
        plays.push_back(Play("average", 300, seed, seed <= 2));
    }
    std::vector<PlayRecord> shuffled(plays.rbegin(), plays.rend());
    // plays alternates between the two stages, so index 3 is stage 300 with seed 2, a won play.
    // Counted twice it would give 3 wins of 21 and change the tables.
    shuffled.push_back(plays[3]);  // a play found twice counts once
    const Report forward = BuildReport(plays);
    const Report backward = BuildReport(shuffled);
    EXPECT_EQ(StagesCsv(forward), StagesCsv(backward));
    EXPECT_EQ(FunnelCsv(forward), FunnelCsv(backward));
    EXPECT_EQ(backward.duplicates, 1);

    const StageStats* gentle = forward.Find("average", 5);
    ASSERT_NE(gentle, nullptr);
    EXPECT_EQ(gentle->plays, 20);
    EXPECT_EQ(gentle->wins, 19);
    EXPECT_EQ(gentle->Verdict(), "in");
    EXPECT_FALSE(gentle->BeyondInterval());
    const StageStats* hard = forward.Find("average", 300);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->Verdict(), "below");
    EXPECT_TRUE(hard->BeyondInterval());
    // Two of the twenty plays were won; the other 18 carry the cause that Play gives to a loss.
    EXPECT_EQ(hard->causes.at("limit"), 18);
    ASSERT_EQ(forward.BeyondIntervals().size(), 1u);
    EXPECT_THAT(SummaryText(forward), HasSubstr("stage 300: 0.10"));
    EXPECT_THAT(Lines(StagesCsv(forward))[2], HasSubstr("average,300,20,2,0.1000,"));
}

TEST(PlayerFunnel, PlayersQuitWhereStagesAreHardAndNeverComeBack) {
    WinRates rates;
    for (int stage = 1; stage <= 10; ++stage) {
        rates["novice"][stage] = 0.9;
        rates["average"][stage] = 0.95;
        rates["expert"][stage] = 1.0;
    }
    // Stage 6 is made the one hard stage for the novice and average models, while the expert rate
    // stays at 1. The steepest drop must then be found there.
    rates["novice"][6] = 0.05;
    rates["average"][6] = 0.2;
    const std::vector<FunnelPoint> funnel = PredictFunnel(rates, DefaultPopulation());
    ASSERT_EQ(funnel.size(), 10u);
    EXPECT_DOUBLE_EQ(funnel[0].reaching, 1.0);
    // Players who quit do not return, so the share reaching a stage can stay level or fall from
    // one stage to the next, but not rise.
    for (size_t i = 1; i < funnel.size(); ++i) EXPECT_LE(funnel[i].reaching, funnel[i - 1].reaching);
    EXPECT_EQ(SteepestDrops(funnel, 1).front().stage, 6);
    // Experts pass every stage: at least their fifth of the players reaches the end.
    EXPECT_GE(funnel.back().reaching, 0.2);
    // A stage only the average model played is played by everyone at its rate.
    const std::vector<FunnelPoint> averageOnly = PredictFunnel({{"average", {{1, 0.5}}}}, DefaultPopulation());
    ASSERT_EQ(averageOnly.size(), 1u);
    // 0.25, 0.0625 and 0.00390625 are 0.5 to the powers 2, 4 and 8: the chance of losing that many
    // plays in a row at a rate of one half. Weighted by the three groups' shares of 0.35, 0.45 and
    // 0.20 they add up to about 0.1164.
    EXPECT_NEAR(averageOnly[0].quitting, 0.35 * 0.25 + 0.45 * 0.0625 + 0.20 * 0.00390625, 1e-9);
}

TEST(TargetCurve, GentleStartSlowFallBreathersAndAnExpertFloor) {
    for (int stage = 1; stage <= 20; ++stage) EXPECT_GE(stagegen::TargetBand("average", stage)->low, 0.9) << stage;
    EXPECT_GT(stagegen::TargetWinRate(150), stagegen::TargetWinRate(950));
    const double at1000 = stagegen::TargetWinRate(993);
    EXPECT_GE(at1000, 0.40);
    EXPECT_LE(at1000, 0.60);
    for (int stage = 21; stage <= 2000; ++stage) {
        const stagegen::WinBand average = *stagegen::TargetBand("average", stage);
        // The single rate the calibration aims at has to lie inside the average model's band, or a
        // stage tuned to its aim would still be reported as out of band.
        EXPECT_TRUE(average.Holds(stagegen::TargetWinRate(stage))) << stage;
        if (stagegen::IsBreatherStage(stage)) {
            EXPECT_GE(average.low, 0.8) << stage;
        }
        // The floor for experts is asked only up to stage 1700; the loop goes on to 2000 for the
        // other rules.
        if (stage <= 1700) {
            EXPECT_GE(stagegen::TargetBand("expert", stage)->low, 0.2) << stage;
        }
        EXPECT_LE(stagegen::TargetBand("novice", stage)->low, average.low) << stage;
    }
    // A sawtooth: within a ten-stage wave the aim falls towards its peak and the breather lifts it.
    EXPECT_GT(stagegen::TargetWinRate(502), stagegen::TargetWinRate(510));
    EXPECT_GT(stagegen::TargetWinRate(511), stagegen::TargetWinRate(510));
    // Only the player models have a band. Another name gives an empty optional, so callers must
    // test the result before they use it.
    EXPECT_FALSE(stagegen::TargetBand("greedy", 50));
}

TEST(StageCalibration, TextReadsBackAndBadFilesAreRefusedWithTheirLine) {
    stagegen::StageCalibration calibration;
    // The first number is added to the limit, the second scales the goals in thousandths: 1000
    // leaves them as designed and 800 asks for four fifths.
    calibration.Set(57, {-2, 1000});
    calibration.Set(112, {4, 800});
    calibration.Set(9, {});  // the design itself needs no line
    const std::string text = calibration.Text("made by a test");
    EXPECT_EQ(text, "# made by a test\nstage,limit,goals\n57,-2,1000\n112,4,800\n");
    std::string error;
    // The text starts with a # line, so this also shows that a comment may stand before the
    // heading.
    const auto back = stagegen::StageCalibration::Parse(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Text("made by a test"), text);
    EXPECT_EQ(back->For(112).goalPermille, 800);
    // A stage with no line of its own is not an error: it reads as the unchanged design.
    EXPECT_TRUE(back->For(113).IsDesign());

    struct Bad {
        const char* text;
        const char* reason;
    };
    // Each bad text is paired with a part of the message it must cause: no heading, a limit that
    // is not a number, stage 0, a stage listed twice, goals out of range, and an empty file.
    for (const Bad& bad : {Bad{"57,1,1000\n", "heading"}, Bad{"stage,limit,goals\n57,x,1000\n", "line 2"},
                           Bad{"stage,limit,goals\n0,1,1000\n", "not within"}, Bad{"stage,limit,goals\n5,1,1000\n5,2,1000\n", "second time"},
                           Bad{"stage,limit,goals\n5,1,9000\n", "permille"}, Bad{"", "no heading"}}) {
        // A new string for each text, so a reason left from the one before cannot pass the check.
        std::string why;
        EXPECT_FALSE(stagegen::StageCalibration::Parse(bad.text, why)) << bad.text;
        EXPECT_THAT(why, HasSubstr(bad.reason)) << bad.text;
    }
}

TEST(StageCalibration, TheGeneratorMovesOnlyTheLimitAndGoalsAndKeepsItsRules) {
    const uint64_t seed = stagegen::kDefaultStageSeed;
    for (const int stage : {44, 210, 777}) {
        SCOPED_TRACE(stage);
        const std::vector<StageInfo> design = stagegen::DesignStage(stage, seed);
        const std::vector<StageInfo> longer = stagegen::DesignStage(stage, seed, {3, 1000});
        const std::vector<StageInfo> smaller = stagegen::DesignStage(stage, seed, {0, 500});
        // Far more than any of these limits can give up, so that the lower bound of 5 has to step
        // in.
        const std::vector<StageInfo> cut = stagegen::DesignStage(stage, seed, {-500, 1000});
        ASSERT_EQ(longer.size(), design.size());
        for (size_t step = 0; step < design.size(); ++step) {
            // The change applies to every step of a mission in full; it is not shared out among
            // the steps.
            EXPECT_EQ(longer[step].limit, design[step].limit + 3);
            EXPECT_EQ(longer[step].starGoals, design[step].starGoals);
            EXPECT_EQ(longer[step].rockCounts, design[step].rockCounts);
            EXPECT_EQ(smaller[step].limit, design[step].limit);
            // Checked as no greater, not as exactly half, since a goal of 0 cannot shrink and
            // rounding may move the others.
            for (size_t c = 0; c < 5; ++c) EXPECT_LE(smaller[step].starGoals[c], design[step].starGoals[c]);
            EXPECT_LE(smaller[step].scoreGoal, design[step].scoreGoal);
            EXPECT_LE(smaller[step].comboGoal, design[step].comboGoal);
            // Time bombs must not count down from less than in the design when the goals shrink.
            for (size_t i = 0; i < 3; ++i) EXPECT_GE(smaller[step].timeBombHps[i], design[step].timeBombHps[i]);
            EXPECT_GE(cut[step].limit, 5);
            // The text after << is evaluated only when the check fails, and then the list has an
            // entry, so front() is valid.
            EXPECT_TRUE(stagegen::DesignProblems(cut[step]).empty()) << stagegen::DesignProblems(cut[step]).front();
            EXPECT_TRUE(stagegen::DesignProblems(smaller[step]).empty());
        }
    }
}

TEST(Calibrate, MovesTheLimitToWhereTheAimWouldHaveBeenWon) {
    const uint64_t seed = stagegen::kDefaultStageSeed;
    const int stage = 502;  // a turn stage
    const double aim = stagegen::TargetWinRate(stage);
    // The numbers below count in turns, five to a continue, so the test stops if the stage turns
    // out to be limited by time.
    ASSERT_FALSE(stagegen::DesignStage(stage, seed).front().limitType == DataMaster::LimitType::Time);
    // Twenty plays that all needed 1 to 20 turns more: the aim's share needs ceil(aim * 20) more.
    std::vector<PlayRecord> plays;
    for (int i = 1; i <= 20; ++i) {
        PlayRecord play = Play("average", stage, static_cast<uint64_t>(i), false);
        play.cleared = true;
        // Rounds i / 5 up. For i = 7 this gives 2 continues, and the next line leaves 10 - 7 = 3,
        // so the play needed 2 * 5 - 3 = 7 turns more.
        play.continues = (i + 4) / 5;
        play.limitLeft = play.continues * 5 - i;
        plays.push_back(play);
    }
    const CalibrationOutcome hard = Calibrate(plays, "average", {}, seed);
    ASSERT_EQ(hard.changes.size(), 1u);
    // The needs are 1, 2, up to 20, so n turns more would have won exactly n of the plays. An aim
    // of 0.6, for instance, would ask for 12.
    EXPECT_EQ(hard.calibration.For(stage).limit, static_cast<int>(std::ceil(aim * 20)));
    // Won with 6 to spare every time: far too easy, six turns come off.
    for (PlayRecord& play : plays) {
        play.won = true;
        play.continues = 0;
        play.limitLeft = 6;
    }
    const CalibrationOutcome easy = Calibrate(plays, "average", {}, seed);
    // With 6 turns left in every play, a limit 6 lower would still have won them all, and that is
    // how far it is cut.
    EXPECT_EQ(easy.calibration.For(stage).limit, -6);
    // Plays of another model leave the calibration as it was.
    EXPECT_TRUE(Calibrate(plays, "novice", {}, seed).changes.empty());

    // A three-step mission: what the plays needed in all goes to every step.
    const int mission = 500;
    // The step count is checked first, because a stage with one step would not show whether the
    // change reaches all of them.
    ASSERT_EQ(stagegen::DesignStage(mission, seed).size(), 3u);
    ASSERT_FALSE(stagegen::DesignStage(mission, seed).front().limitType == DataMaster::LimitType::Time);
    for (PlayRecord& play : plays) {
        play.stage = mission;
        play.won = false;
        play.continues = 2;
        play.limitLeft = 1;  // nine turns more each
    }
    // Two continues of five less one left is 9. Each step gets all 9, not 3, because the plays do
    // not tell which step lacked the turns.
    EXPECT_EQ(Calibrate(plays, "average", {}, seed).calibration.For(mission).limit, 9);
}

// The player models: a play is the same for the same (stage, seed, model), and skill shows.
TEST(PlayerModels, APlayIsDeterminedByStageSeedAndModel) {
    RunOptions options;
    options.stages = {4, 7};
    options.plays = 2;
    options.jobs = 2;
    options.progress = false;
    std::vector<std::string> byModel;
    for (const headless::PlayerModel model : {headless::PlayerModel::Novice, headless::PlayerModel::Expert}) {
        options.model = model;
        std::ostringstream first, again, err;
        EXPECT_EQ(RunPlaytest(options, first, err), 0) << err.str();
        // The second run uses one job where the first used two, so the comparison also shows that
        // the order and content of the lines do not depend on the number of jobs.
        options.jobs = 1;
        EXPECT_EQ(RunPlaytest(options, again, err), 0) << err.str();
        // Back to two jobs, so the next model starts from the same options.
        options.jobs = 2;
        EXPECT_EQ(first.str(), again.str());
        const std::vector<std::string> lines = Lines(first.str());
        // Two stages with two plays each.
        ASSERT_EQ(lines.size(), 4u);
        for (const std::string& line : lines) {
            const std::optional<PlayRecord> play = ParsePlayLine(line);
            ASSERT_TRUE(play) << line;
            EXPECT_EQ(play->errors, 0) << line;
            EXPECT_GT(play->moves, 0) << line;
        }
        byModel.push_back(first.str());
    }
    // The stages and seeds are the same for both models, but each line names its model, so this
    // alone does not measure skill.
    EXPECT_NE(byModel[0], byModel[1]);
}

// Two shards run side by side by GNU parallel merge into the report one unsharded run makes.
TEST(PlaytestParallel, TwoShardsThroughGnuParallelReportAsOneRun) {
    ASSERT_EQ(std::system("parallel --version > /dev/null 2>&1"), 0) << "GNU parallel is missing: run scripts/install-deps";
    const engine::TemporaryFolder temp("berrova-playtest-parallel");
    const fs::path dir = temp.Path();
    const std::string tool = BERROVA_PLAYTEST_PROGRAM;
    const std::string run = "'" + tool + "' run --stages 2-4,9 --plays 3 --model novice --quiet";
    // parallel puts 1 and 2 in place of {}. With --halt now,fail=1 the first shard to fail stops
    // the other and makes the whole command fail, which the check below sees.
    const std::string sharded = "cd '" + dir.string() + "' && parallel --will-cite --halt now,fail=1 " + run +
                                " --shard {}/2 --out shard-{}.jsonl ::: 1 2";
    ASSERT_EQ(std::system(sharded.c_str()), 0);
    ASSERT_EQ(std::system((run + " --jobs 2 --out '" + (dir / "whole.jsonl").string() + "'").c_str()), 0);
    // The shards are named in reverse order on purpose of the comparison: the merged report must
    // not depend on which file is read first.
    const std::string reports = "cd '" + dir.string() + "' && '" + tool + "' report shard-2.jsonl shard-1.jsonl --out sharded > /dev/null && '" +
                                tool + "' report whole.jsonl --out whole > /dev/null";
    ASSERT_EQ(std::system(reports.c_str()), 0);

    // Four stages, 2, 3, 4 and 9, with three plays each make 12 lines over both shards.
    EXPECT_EQ(Lines(ReadFile(dir / "shard-1.jsonl")).size() + Lines(ReadFile(dir / "shard-2.jsonl")).size(), 12u);
    for (const char* file : {"stages.csv", "histogram.csv", "funnel.csv", "summary.txt", "charts.gp"}) {
        EXPECT_EQ(ReadFile(dir / "sharded" / file), ReadFile(dir / "whole" / file)) << file;
    }
    // A heading and one row for each of the four stages. It also rules out that the two tables
    // matched above only because both were empty.
    EXPECT_EQ(Lines(ReadFile(dir / "whole" / "stages.csv")).size(), 5u);
    for (const char* chart : {"winrate.png", "winrate.svg", "histogram.png", "histogram.svg", "funnel.png", "funnel.svg"}) {
        // PNG and SVG charts are checked by size alone, not compared with the sharded ones.
        // file_size throws when a chart was not made, which fails the test as well.
        EXPECT_GT(fs::file_size(dir / "whole" / chart), 1000u) << chart;
    }
}

}  // namespace
}  // namespace berrova::playtest
