/*
 * Tests the generated stage table and the command line tool that writes and checks it. The first
 * fixture builds the table text and two record lists once, one with the playtest calibration and
 * one without, and its tests only read them. Checks of the finished table use the calibrated text
 * or records, while trends across stages are measured on the uncalibrated design. The second
 * fixture runs the tool inside the test process and reads back its exit code and both output
 * streams. Split and join helpers damage chosen cells of a fresh table, so each complaint can be
 * matched to a known line.
 */
#include "stage_generator/stage_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "engine/log.h"
#include "stage_data/db_manager.h"
#include "stage_data/stage_table_checks.h"
#include "stage_generator/stage_design.h"
#include "stage_generator/stages_tool.h"
#include "table_lines.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

using stagegen::DesignAllStages;
using stagegen::GenerateStageTable;

// Binary mode keeps the bytes as stored, so the comparison also notices a changed line ending. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A weight above zero puts a colour in play: {0, 0, 200, 200, 200} gives 3.
int ColorCount(const StageInfo& r) {
    return static_cast<int>(std::count_if(r.starPers.begin(), r.starPers.end(), [](int32_t w) { return w > 0; }));
}

// The table is generated once for the whole suite.
class GeneratedTable : public ::testing::Test {
protected:
    // gtest makes a new fixture object for each test, so the shared results are static. The
    // accessors below dereference the pointers unchecked and may be called only between this and
    // TearDownTestSuite.
    static void SetUpTestSuite() {
        table_ = new std::string(GenerateStageTable());
        records_ = new std::vector<StageInfo>(DesignAllStages(stagegen::kDefaultStageSeed));
        // An explicit empty StageCalibration gives the raw design; the call above leaves that
        // argument to its default.
        design_ = new std::vector<StageInfo>(DesignAllStages(stagegen::kDefaultStageSeed, stagegen::StageCalibration{}));
    }
    static void TearDownTestSuite() {
        delete table_;
        delete records_;
        delete design_;
    }
    static const std::string& Table() { return *table_; }
    static const std::vector<StageInfo>& Records() { return *records_; }
    // The records as designed, before the playtests' calibration moves limits and goals.
    static const std::vector<StageInfo>& Design() { return *design_; }

    // Mean of a figure over the step-0 records of stages [first, last] of the design.
    template <typename Figure>
    static double Mean(int first, int last, Figure figure) {
        double sum = 0;
        int count = 0;
        // Only the first record in a run of equal stage numbers is used, so the records of a stage
        // must stand next to each other. Stages 5, 5, 6 add the first 5 and the 6, and count
        // becomes 2. Zero matches no stage, since stages start at 1.
        int previous = 0;
        for (const StageInfo& r : Design()) {
            if (r.stageNum == previous || r.stageNum < first || r.stageNum > last) continue;
            previous = r.stageNum;
            sum += figure(r);
            ++count;
        }
        // A range without stages gives 0 instead of dividing by zero.
        return count ? sum / count : 0;
    }

private:
    static inline std::string* table_ = nullptr;
    static inline std::vector<StageInfo>* records_ = nullptr;
    static inline std::vector<StageInfo>* design_ = nullptr;
};

TEST_F(GeneratedTable, CommittedTableIsTheDefaultSeedOutput) {
    const std::string committed = ReadFile(std::filesystem::path(BERROVA_DATA_DIR) / "stage_table.csv");
    // ReadFile returns empty text for an absent file, so the test stops here with its own message
    // instead of reporting a difference.
    ASSERT_FALSE(committed.empty()) << "data/stage_table.csv is missing";
    // Comparing inside EXPECT_TRUE keeps a failure down to the hint; EXPECT_EQ would try to print
    // both tables.
    EXPECT_TRUE(committed == Table()) << "regenerate with: berrova-stages generate data/stage_table.csv";
}

TEST_F(GeneratedTable, SameSeedSameTableOtherSeedOtherTable) {
    // This also ties the call without arguments in SetUpTestSuite to kDefaultStageSeed.
    EXPECT_EQ(GenerateStageTable(stagegen::kDefaultStageSeed), Table());
    EXPECT_NE(GenerateStageTable(stagegen::kDefaultStageSeed + 1), Table());
}

TEST_F(GeneratedTable, ReadsCompletelyAndChecksClean) {
    // The capture has to exist before the DBManager, so that messages from its construction and
    // from InitAdv are counted.
    engine::LogCapture log;
    DBManager db(Table());
    db.InitAdv();
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        ASSERT_TRUE(db.IsContainStageData(stage, 0)) << stage;
    }
    // StageInfos() is expected to hold seven entries beyond the 2000 stages. The next check takes
    // them off before it compares the three containers together with the number of records, so a
    // dropped record shows up as a difference.
    EXPECT_EQ(db.StageInfos().Size(), 2000u + 7);
    EXPECT_EQ(db.StageInfos().Size() - 7 + db.StageInfosTwo().Size() + db.StageInfosThree().Size(),
              Records().size());
    EXPECT_TRUE(db.CheckDBData2(Table()));
    EXPECT_TRUE(db.CheckDBData(Table()));
    // The same capture is still counting, so this covers errors logged by the two checks above.
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

TEST_F(GeneratedTable, EveryRecordKeepsTheDesignRules) {
    for (const StageInfo& r : Records()) {
        const auto problems = stagegen::DesignProblems(r);
        // gtest evaluates the streamed message only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST_F(GeneratedTable, VarietyOfLimitsStepsAndGoals) {
    DBManager db(Table());
    db.InitAdv();
    int timed = 0, twoSteps = 0, threeSteps = 0;
    std::array<int, static_cast<size_t>(DataMaster::GoalType::End)> goalKinds{};
    for (const StageInfo& r : Records()) {
        // Records are counted here, not stages: a timed stage of three steps adds 3. The upper
        // bound below is half of the records for the same reason.
        if (r.limitType == DataMaster::LimitType::Time) ++timed;
        for (auto goal : r.goalTypes) ++goalKinds[static_cast<size_t>(goal)];
    }
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        // GetStepCount gives the index of the last step, not the number of records: 0 for one
        // record, 1 for two, 2 for three. That is why the inner loop runs up to and including it.
        const int last = db.GetStepCount(stage);
        twoSteps += last == 1;
        threeSteps += last == 2;
        // The steps of a stage share its limit type and colours.
        for (int step = 1; step <= last; ++step) {
            EXPECT_EQ(db.GetLimitType(stage, step), db.GetLimitType(stage, 0)) << stage;
        }
    }
    EXPECT_GT(timed, 100);
    EXPECT_LT(timed, static_cast<int>(Records().size()) / 2);
    EXPECT_GT(twoSteps, 20);
    EXPECT_GT(threeSteps, 5);
    // Obstacle goals such as Rock and UFO are left to the obstacle test below, which pins them to
    // their stages.
    for (auto goal : {DataMaster::GoalType::Star, DataMaster::GoalType::Score, DataMaster::GoalType::Special,
                      DataMaster::GoalType::Combo, DataMaster::GoalType::Over, DataMaster::GoalType::ClearAllStar}) {
        EXPECT_GT(goalKinds[static_cast<size_t>(goal)], 0) << "goal kind " << ToInt(goal);
    }
}

TEST_F(GeneratedTable, LessonStagesFitTheirLessons) {
    DBManager db(Table());
    db.InitAdv();
    EXPECT_EQ(db.GetGoalType(1, 0), GoalSet({DataMaster::GoalType::Star}));
    EXPECT_EQ(db.GetBallCount(1, 0), 35);
    EXPECT_EQ(db.GetStarPerList(1, 0)[3], 0);  // the first lesson's opening has no Puple
    // Comparing the whole list pins which colours are out as well as the weights of the three
    // left.
    EXPECT_EQ(db.GetStarPerList(42, 0), (std::array<int32_t, 5>{0, 0, 200, 200, 200}));
    EXPECT_EQ(ColorCount(db.GetStageInfo(70, 0)), 5);
    EXPECT_EQ(db.GetLimitType(49, 0), DataMaster::LimitType::Time);
    // Contains leaves room for other goals on stage 13, while the GoalSet comparison for stage 1
    // allows just the one.
    EXPECT_TRUE(db.GetGoalType(13, 0).Contains(DataMaster::GoalType::Special));
}

TEST_F(GeneratedTable, ObstacleFamiliesOpenOnTheirLessonStagesAndGrowWithTheStages) {
    DBManager db(Table());
    db.InitAdv();
    // Each lesson's stage shows its family alone, with nothing else to do.
    EXPECT_EQ(db.GetGoalType(5, 0), GoalSet({DataMaster::GoalType::Rock}));
    EXPECT_EQ(db.GetUFOGoalList(8, 0), (std::array<int32_t, 5>{3, 0, 0, 0, 0}));
    EXPECT_EQ(db.GetGoalType(8, 0), GoalSet({DataMaster::GoalType::UFO}));
    EXPECT_EQ(db.GetBossHp(12, 0), 30);
    EXPECT_EQ(db.GetGoalType(12, 0), GoalSet({DataMaster::GoalType::Boss}));
    EXPECT_EQ(db.GetSpecialBossType(67, 0), u'A');
    EXPECT_EQ(db.GetSpecialBossType(122, 0), u'B');
    EXPECT_EQ(db.GetSpecialBossType(131, 0), u'C');
    EXPECT_GT(db.GetUFOGoalList(23, 0)[0], 0) << "the fixed opening of stage 23 puts a yellow UFO on the field";
    using G = DataMaster::GoalType;
    EXPECT_EQ(db.GetGoalType(26, 0), GoalSet({G::SpiderWeb}));
    EXPECT_EQ(db.GetGoalType(31, 0), GoalSet({G::Jail}));
    EXPECT_GT(db.GetStageInfo(31, 0).jailCounts[1], 0) << "the jail lesson frees a green jailed fruit";
    EXPECT_EQ(db.GetStageInfo(31, 0).jailHp, 3) << "... with a chain of three";
    EXPECT_EQ(db.GetGoalType(42, 0), GoalSet({G::Reaper}));
    // The division drops the last digit: 222210 to 222219 all give 22221, so the final digit is
    // left open.
    EXPECT_EQ(db.GetStageInfo(42, 0).reaperTypes[0] / 10, 22221) << "the reaper lesson's reapers need white";
    EXPECT_EQ(db.GetGoalType(56, 0), GoalSet({G::Ice}));
    EXPECT_EQ(db.GetGoalType(70, 0), GoalSet({G::TimeBomb}));
    EXPECT_GT(db.GetStageInfo(81, 0).snowBallCount, 0);
    // Stage 81 has snow balls but asks for Ice, the same goal as stage 56.
    EXPECT_EQ(db.GetGoalType(81, 0), GoalSet({G::Ice}));
    EXPECT_EQ(db.GetGoalType(113, 0), GoalSet({G::Frog}));
    EXPECT_EQ(db.GetStageInfo(76, 0).bossType, u'C');
    EXPECT_EQ(db.GetStageInfo(118, 0).bossType, u'B');

    // Every family is common in the early stages (the rarer ones less so) and still there in the
    // last ones, and the design makes its pieces more and sturdier late than early (a calibration
    // may shrink a hard stage's boss or UFOs).
    struct Family {
        const char* name;
        // This is a plain function pointer, so the lambdas in the list cannot capture anything.
        // The result weighs pieces by how sturdy they are, and 0 means that the record does not
        // carry the family.
        int (*pieces)(const StageInfo&);
        // Rows that give no share use this one; the rarer families pass 0.02.
        double least = 0.05;  // share of the stages that carry it, early and late
    };
    // Later count columns weigh more: box counts {4, 2, 1} give 4 + 4 + 3 = 11, and the second
    // five jelly counts weigh double. Families with hit points multiply, so 3 UFOs of 2 points
    // give 6. Ice counts as absent on a record with snow balls, which keeps the two families
    // apart, while a water or ice boss counts both in its own row and under bosses.
    const Family families[] = {
        {"boxes", [](const StageInfo& r) { return r.rockCounts[0] + 2 * r.rockCounts[1] + 3 * r.rockCounts[2]; }},
        {"bat boxes", [](const StageInfo& r) { return r.batCounts[0] + 2 * r.batCounts[1] + 3 * r.batCounts[2]; }},
        {"ghost boxes", [](const StageInfo& r) { return r.ghostCounts[0] + 2 * r.ghostCounts[1] + 3 * r.ghostCounts[2]; }},
        {"jelly", [](const StageInfo& r) { return static_cast<int>(std::accumulate(r.jellyCounts.begin(), r.jellyCounts.begin() + 5, 0) + 2 * std::accumulate(r.jellyCounts.begin() + 5, r.jellyCounts.end(), 0)); }},
        {"UFOs", [](const StageInfo& r) { return static_cast<int>(std::accumulate(r.ufoGoals.begin(), r.ufoGoals.end(), 0)) * r.ufoHp; }},
        {"bosses", [](const StageInfo& r) { return r.bossCount * r.bossHp; }},
        {"webs", [](const StageInfo& r) { return r.webCounts[0] + 2 * r.webCounts[1]; }},
        {"jails", [](const StageInfo& r) { return static_cast<int>(std::accumulate(r.jailCounts.begin(), r.jailCounts.end(), 0)) * r.jailHp; }},
        {"reapers", [](const StageInfo& r) { return r.reaperCount * r.reaperLockCounts[0]; }, 0.02},
        {"ice", [](const StageInfo& r) { return r.snowBallCount > 0 ? 0 : r.iceCounts[0] + 2 * r.iceCounts[1] + 3 * r.iceCounts[2]; }},
        {"snow balls", [](const StageInfo& r) { return r.snowBallCount; }, 0.02},
        {"time bombs", [](const StageInfo& r) { return static_cast<int>(std::accumulate(r.timeBombCounts.begin(), r.timeBombCounts.end(), 0)); }},
        {"frogs", [](const StageInfo& r) { return r.frogCounts[0] + 2 * r.frogCounts[1] + 3 * r.frogCounts[2]; }},
        {"water bosses", [](const StageInfo& r) { return r.bossType == u'B' ? r.bossCount * r.bossHp : 0; }, 0.02},
        {"ice bosses", [](const StageInfo& r) { return r.bossType == u'C' ? r.bossCount * r.bossHp : 0; }, 0.02},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        // The mean of ones and zeros is a share: 30 stages with the family out of 500 give 0.06.
        // Mean looks at step 0 only, so a family that appears just in a later step is not seen
        // here.
        const auto stagesWith = [&](int first, int last) {
            return Mean(first, last, [&](const StageInfo& r) { return family.pieces(r) > 0 ? 1.0 : 0.0; });
        };
        // Unlike Mean, this takes later steps too and leaves out records without the family. It
        // therefore measures how much of the family there is where it appears, independent of how
        // often it appears.
        const auto meanWhenThere = [&](int first, int last) {
            double total = 0;
            int count = 0;
            for (const StageInfo& r : Design()) {
                if (r.stageNum < first || r.stageNum > last || family.pieces(r) == 0) continue;
                total += family.pieces(r);
                ++count;
            }
            return count ? total / count : 0.0;
        };
        EXPECT_GT(stagesWith(1, 500), family.least);
        EXPECT_GT(stagesWith(1501, 2000), family.least);
        // A family absent from stages 1 to 200 has an early mean of 0, so for it late pieces of
        // whatever size are enough.
        EXPECT_GT(meanWhenThere(1501, 2000), meanWhenThere(1, 200));
    }
}

// The design's own rise (the calibration then sets each stage's limit and goals by what the
// playtests found, so its table is judged by playing it, not by these means).
TEST_F(GeneratedTable, DifficultyRisesGentlyWithBreathers) {
    auto colors = [](const StageInfo& r) { return ColorCount(r); };
    auto turns = [](const StageInfo& r) { return stagegen::TurnsWorth(r); };
    // The part of the balls a stage hands out that its star goals ask for. Goals adding up to 100
    // over 20 turns of 10 balls give 100 / 200 = 0.5. Records without star goals give 0 and stay
    // in the mean, so the figure also rises when more stages have such goals.
    auto starShare = [](const StageInfo& r) {
        const int total = std::accumulate(r.starGoals.begin(), r.starGoals.end(), 0);
        return total == 0 ? 0.0 : double(total) / (stagegen::TurnsWorth(r) * stagegen::BallsPerTurn(ColorCount(r)));
    };
    EXPECT_LT(Mean(1, 100, colors), Mean(1901, 2000, colors));
    // The direction is reversed here because fewer turns make a stage harder.
    EXPECT_GT(Mean(1, 100, turns), Mean(1901, 2000, turns));
    EXPECT_LT(Mean(11, 200, starShare), Mean(1801, 2000, starShare));
    // Breathers (stages 1, 11, 21 ...) are easier than the peaks just before them.
    EXPECT_LT(stagegen::StageDifficulty(21), stagegen::StageDifficulty(20));
    EXPECT_LT(stagegen::StageDifficulty(1001), stagegen::StageDifficulty(1000));
    // Stages 1, 11, 21 up to 1991 alone would be 200 of 2000, exactly 0.1, and would fail this
    // strict bound. The design therefore needs further breathers.
    EXPECT_GT(Mean(1, 2000, [](const StageInfo& r) { return stagegen::IsBreatherStage(r.stageNum) ? 1 : 0; }), 0.1);
}

// --- berrova-stages

struct ToolRun {
    // The tests below expect 0 for success, 1 when check finds problems, and 2 for a command line
    // or a path the tool cannot use.
    int code;
    std::string out;
    std::string err;
};

// Calls the tool's entry point directly, with the program name in front as a real command line has
// it. The pointers refer to the strings in args, which must stay unchanged until the call returns.
// No null pointer follows the last argument, so argc alone marks the end.
ToolRun RunTool(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"berrova-stages"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = stagegen::RunStagesTool(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

class StagesTool : public ::testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, which closes the file before
    // the path is handed to the tool. Writing a name again replaces the earlier file.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Must stay declared before folder_: members are initialised in order of declaration, and
    // folder_ asks this one for its path.
    const engine::TemporaryFolder temp{"berrova-stages-tool"};
    const std::filesystem::path folder_ = temp.Path();
};

TEST_F(StagesTool, GenerateWritesTheTableToStdoutOrAFile) {
    const ToolRun toStdout = RunTool({"generate", "--seed", "7"});
    EXPECT_EQ(toStdout.code, 0);
    EXPECT_TRUE(toStdout.out == GenerateStageTable(7));

    const std::string file = (folder_ / "table.csv").string();
    // Without --seed the file has to equal the default table, so the option's default and the
    // generator's must agree.
    EXPECT_EQ(RunTool({"generate", file}).code, 0);
    EXPECT_TRUE(ReadFile(file) == GenerateStageTable());
}

// The generated table as lines (without the newline after the last one).
std::vector<std::string> GeneratedLines() {
    std::vector<std::string> lines;
    std::istringstream in(GenerateStageTable());
    // getline does not report an extra empty line after the final newline, so whoever joins the
    // lines again has to add it.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An empty last cell is lost: "a,b," gives two cells. Splitting and joining restores a generated
// line because its last cell, the ball count, is not empty.
std::vector<std::string> CellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// The separator goes between parts only: {"a", "b"} with a comma gives "a,b", with nothing after
// the last part.
std::string Joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? std::string(1, separator) : "") + parts[i];
    return text;
}

// The generated table with one cell of line `index` (0-based) changed.
std::string WithCell(size_t index, size_t column, const std::string& cell) {
    std::vector<std::string> lines = GeneratedLines();
    std::vector<std::string> cells = CellsOf(lines[index]);
    // Neither index is checked, so both the line and the column must exist. The new cell may be
    // malformed, as it is copied in as it stands.
    cells[column] = cell;
    lines[index] = Joined(cells, ',');
    return Joined(lines, '\n') + "\n";
}

TEST_F(StagesTool, CheckReportsEveryProblemWithItsLineAndName) {
    std::vector<std::string> lines = GeneratedLines();
    // The table has a line per mission step: line numbers and stage numbers differ.
    const std::string stage = CellsOf(lines[100])[0];
    // Column 26 is the box goal. It asks for 2 boxes on a plain line whose box counts are all 0,
    // which breaks a rule while the line itself stays readable.
    lines[100] = testing::TableLine(std::stoi(stage)).Set(26, 2).Text();
    const std::string file = Write("bad.csv", Joined(lines, '\n'));
    const ToolRun run = RunTool({"check", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find(file + ":101: stage " + stage + ": Rock Error"), std::string::npos) << run.out;
    // The summary follows the file name directly, so a second problem would change the number and
    // fail here. The file was joined without a final newline, which must not count as a problem
    // either.
    EXPECT_NE(run.out.find(file + ": 1 problem\n"), std::string::npos) << run.out;

    // The basic rules allow 34 balls above stage 30, the strict ones do not.
    const std::string edge = Write("edge.csv", WithCell(100, 135, "34"));
    EXPECT_EQ(RunTool({"check", "--rules", "basic", edge}).code, 0);
    EXPECT_EQ(RunTool({"check", edge}).code, 1);
}

// Each way a table file can be broken is a problem with its line and check name.
TEST_F(StagesTool, CheckRefusesBrokenTables) {
    const std::vector<std::string> lines = GeneratedLines();
    const std::string stage = CellsOf(lines[40])[0];
    // Works on a copy, so the cases do not affect each other. The new text may contain newlines,
    // which turns one line into several.
    auto withLine = [&](size_t index, const std::string& line) {
        std::vector<std::string> changed = lines;
        changed[index] = line;
        return Joined(changed, '\n') + "\n";
    };
    std::vector<std::string> cells = CellsOf(lines[40]);
    cells.pop_back();
    const std::string short135 = Joined(cells, ',');
    std::string everyLineBroken;
    // The extra cell makes 137 on each line, so no record in the table can be read.
    for (const std::string& line : lines) everyLineBroken += line + ",0\n";
    std::string withoutStage700;
    for (const std::string& line : lines) {
        // Drops every step of stage 700; one step left behind would keep the stage present.
        if (CellsOf(line)[0] != "700") withoutStage700 += line + "\n";
    }
    const std::string fourTimes = lines[40] + "\n" + lines[40] + "\n" + lines[40] + "\n";

    struct Case {
        const char* name;
        std::string text;
        // Appended to the file path before the search, so it begins with the line number, or with
        // ": stage" for a problem that belongs to no single line.
        std::string expected;
    };
    // The binary text needs its explicit length of 10 because it contains zero bytes, and its
    // literal is split after \x7F because the E would otherwise be read as another hex digit. The
    // truncated line cannot be a record: 60 characters are fewer than the 135 commas one needs.
    const Case cases[] = {
        {"135 cells", withLine(40, short135), ":41: stage " + stage + ": Cells Error: 135 cells, a record has 136"},
        {"137 cells", withLine(40, lines[40] + ",7"), ":41: stage " + stage + ": Cells Error: 137 cells"},
        {"a truncated line", withLine(40, lines[40].substr(0, 60)), ":41: stage " + stage + ": Cells Error"},
        {"an empty file", "", ": stage all: Empty Error: the table holds no stage record"},
        {"a binary file", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), ": stage all: Text Error: byte 0 is 0x7f"},
        {"every line damaged", everyLineBroken, ":2000: stage "},
        {"a missing stage", withoutStage700, ": stage 700: Missing Error"},
        {"a fourth record", withLine(40, fourTimes + lines[40]),
         ":44: stage " + stage + ": Step Error: a fourth record of stage " + stage},
        {"another limit letter", WithCell(40, 1, "m"), ":41: stage " + stage + ": Form Error: column 1 (limitType)"},
        {"two boss letters", WithCell(40, 45, "AB"), ":41: stage " + stage + ": Form Error: column 45 (bossType)"},
        {"a lone surrogate", WithCell(40, 47, "\xED\xB0\x80"), ":41: stage " + stage + ": Cell Error: column 47"},
        {"stage number 0", WithCell(40, 0, "0"), ":41: stage 0: Stage Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write("broken.csv", c.text);
        const ToolRun run = RunTool({"check", file});
        EXPECT_EQ(run.code, 1);
        // Only the start of the output is shown on failure, as the case with every line damaged
        // prints thousands of lines.
        EXPECT_NE(run.out.find(file + c.expected), std::string::npos) << run.out.substr(0, 2000);
        EXPECT_EQ(run.out.find("no problems"), std::string::npos);
    }
    const ToolRun broken = RunTool({"check", Write("broken.csv", everyLineBroken)});
    // One output line per damaged record plus two more. All 2000 stages are absent as well, but
    // the exact count leaves no room for a line about each.
    EXPECT_EQ(std::count(broken.out.begin(), broken.out.end(), '\n'), static_cast<long>(lines.size()) + 2);

    const ToolRun folder = RunTool({"check", folder_.string()});
    // A folder is an unusable input, not a faulty table, so it gives 2 and the message goes to the
    // error stream.
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find("is a folder"), std::string::npos) << folder.err;
}

TEST_F(StagesTool, CheckOfACleanTablePrintsOneSummaryLine) {
    const std::string file = Write("good.csv", GenerateStageTable());
    const ToolRun run = RunTool({"check", file});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("2000 stages, no problems"), std::string::npos) << run.out;
}

TEST_F(StagesTool, MissingFileOrBadCommandLineExitsWithTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The empty list passes the program name alone. The last case fails because the folders no/dir
    // do not exist under the temporary folder.
    const Case cases[] = {
        {{"check", (folder_ / "absent.csv").string()}, "cannot read"},
        {{"check"}, "FILE"},
        {{"generate", "--seed", "many"}, "--seed"},
        {{"generate", "--colour", "3"}, "--colour"},
        {{"check", "--rules", "loose", "x.csv"}, "--rules"},
        {{"frobnicate"}, "frobnicate"},
        {{}, "subcommand"},
        {{"generate", (folder_ / "no" / "dir" / "t.csv").string()}, "cannot write"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace berrova
