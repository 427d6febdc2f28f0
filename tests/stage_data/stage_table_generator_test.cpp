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

namespace berrova {
namespace {

using stagegen::DesignAllStages;
using stagegen::GenerateStageTable;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int ColorCount(const StageInfo& r) {
    return static_cast<int>(std::count_if(r.starPers.begin(), r.starPers.end(), [](int32_t w) { return w > 0; }));
}

// The table is generated once for the whole suite.
class GeneratedTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = new std::string(GenerateStageTable());
        records_ = new std::vector<StageInfo>(DesignAllStages(stagegen::kDefaultStageSeed));
    }
    static void TearDownTestSuite() {
        delete table_;
        delete records_;
    }
    static const std::string& Table() { return *table_; }
    static const std::vector<StageInfo>& Records() { return *records_; }

    // Mean of a figure over the step-0 records of stages [first, last].
    template <typename Figure>
    static double Mean(int first, int last, Figure figure) {
        double sum = 0;
        int count = 0;
        int previous = 0;
        for (const StageInfo& r : Records()) {
            if (r.stageNum == previous || r.stageNum < first || r.stageNum > last) continue;
            previous = r.stageNum;
            sum += figure(r);
            ++count;
        }
        return count ? sum / count : 0;
    }

private:
    static inline std::string* table_ = nullptr;
    static inline std::vector<StageInfo>* records_ = nullptr;
};

TEST_F(GeneratedTable, CommittedTableIsTheDefaultSeedOutput) {
    const std::string committed = ReadFile(std::filesystem::path(BERROVA_DATA_DIR) / "stage_table.csv");
    ASSERT_FALSE(committed.empty()) << "data/stage_table.csv is missing";
    EXPECT_TRUE(committed == Table()) << "regenerate with: berrova-stages generate data/stage_table.csv";
}

TEST_F(GeneratedTable, SameSeedSameTableOtherSeedOtherTable) {
    EXPECT_EQ(GenerateStageTable(stagegen::kDefaultStageSeed), Table());
    EXPECT_NE(GenerateStageTable(stagegen::kDefaultStageSeed + 1), Table());
}

TEST_F(GeneratedTable, ReadsCompletelyAndChecksClean) {
    engine::LogCapture log;
    DBManager db(Table());
    db.InitAdv();
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        ASSERT_TRUE(db.IsContainStageData(stage, 0)) << stage;
    }
    EXPECT_EQ(db.StageInfos().Size(), static_cast<size_t>(DataMaster::stageCount) + 7);
    EXPECT_EQ(db.StageInfos().Size() - 7 + db.StageInfosTwo().Size() + db.StageInfosThree().Size(),
              Records().size());
    EXPECT_TRUE(db.CheckDBData2(Table()));
    EXPECT_TRUE(db.CheckDBData(Table()));
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

TEST_F(GeneratedTable, EveryRecordKeepsTheDesignRules) {
    for (const StageInfo& r : Records()) {
        const auto problems = stagegen::DesignProblems(r);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST_F(GeneratedTable, VarietyOfLimitsStepsAndGoals) {
    DBManager db(Table());
    db.InitAdv();
    int timed = 0, twoSteps = 0, threeSteps = 0;
    std::array<int, static_cast<size_t>(DataMaster::GoalType::End)> goalKinds{};
    for (const StageInfo& r : Records()) {
        if (r.limitType == DataMaster::LimitType::Time) ++timed;
        for (auto goal : r.goalTypes) ++goalKinds[static_cast<size_t>(goal)];
    }
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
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
    EXPECT_EQ(db.GetStarPerList(42, 0), (std::array<int32_t, 5>{0, 0, 200, 200, 200}));
    EXPECT_EQ(ColorCount(db.GetStageInfo(70, 0)), 5);
    EXPECT_EQ(db.GetLimitType(49, 0), DataMaster::LimitType::Time);
    EXPECT_TRUE(db.GetGoalType(13, 0).Contains(DataMaster::GoalType::Special));
}

TEST_F(GeneratedTable, DifficultyRisesGentlyWithBreathers) {
    auto colors = [](const StageInfo& r) { return ColorCount(r); };
    auto turns = [](const StageInfo& r) { return stagegen::TurnsWorth(r); };
    auto starShare = [](const StageInfo& r) {
        const int total = std::accumulate(r.starGoals.begin(), r.starGoals.end(), 0);
        return total == 0 ? 0.0 : double(total) / (stagegen::TurnsWorth(r) * stagegen::BallsPerTurn(ColorCount(r)));
    };
    EXPECT_LT(Mean(1, 100, colors), Mean(1901, 2000, colors));
    EXPECT_GT(Mean(1, 100, turns), Mean(1901, 2000, turns));
    EXPECT_LT(Mean(11, 200, starShare), Mean(1801, 2000, starShare));
    // Breathers (stages 1, 11, 21 ...) are easier than the peaks just before them.
    EXPECT_LT(stagegen::StageDifficulty(21), stagegen::StageDifficulty(20));
    EXPECT_LT(stagegen::StageDifficulty(1001), stagegen::StageDifficulty(1000));
    EXPECT_GT(Mean(1, 2000, [](const StageInfo& r) { return stagegen::IsBreatherStage(r.stageNum) ? 1 : 0; }), 0.1);
}

// --- berrova-stages

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"berrova-stages"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = stagegen::RunStagesTool(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

class StagesTool : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("berrova_stages_tool_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path folder_;
};

TEST_F(StagesTool, GenerateWritesTheTableToStdoutOrAFile) {
    const ToolRun toStdout = RunTool({"generate", "--seed", "7"});
    EXPECT_EQ(toStdout.code, 0);
    EXPECT_TRUE(toStdout.out == GenerateStageTable(7));

    const std::string file = (folder_ / "table.csv").string();
    EXPECT_EQ(RunTool({"generate", file}).code, 0);
    EXPECT_TRUE(ReadFile(file) == GenerateStageTable());
}

TEST_F(StagesTool, CheckReportsEveryProblemWithItsLineAndName) {
    const std::string file = Write("bad.csv", test::JoinLines({
        test::TableLine(40).Text(),
        test::TableLine(41).Set(26, 2).Text(),
        test::TableLine(42).Set(135, 70).Text(),
    }));
    const ToolRun run = RunTool({"check", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find(file + ":2: stage 41: Rock Error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(file + ":3: stage 42: BallCount Error"), std::string::npos) << run.out;

    // The basic rules allow 34 balls above stage 30, the strict ones do not.
    const std::string edge = Write("edge.csv", test::TableLine(40).Set(135, 34).Text());
    EXPECT_EQ(RunTool({"check", "--rules", "basic", edge}).code, 0);
    EXPECT_EQ(RunTool({"check", edge}).code, 1);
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
