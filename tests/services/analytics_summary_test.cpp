// The berrova-analytics summary of a small log: per-stage counts, the drop-off to the next
// stage, and lines that are not events counted and skipped.
#include "analytics_summary.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace berrova::analytics {
namespace {

// Feeds an eleven-line log through ReadLog and checks both the parsed Summary and the table
// WriteSummary prints from it, so a change to either the counting or the column layout shows up
// here.
TEST(AnalyticsSummaryTest, CountsEachStageAndWhatTheNextStageSaw) {
    std::istringstream log(
        R"({"event":"stage_Event","parameter":"stage_Start_Event","value":"0012stage_Start","time":"t","stage":12})"
        "\n"
        R"({"event":"stage_Event","parameter":"stage_Gameover_Event","value":"0012stage_Gameover","time":"t","stage":12})"
        "\n"
        R"({"event":"Stage_Continue_UI","parameter":"Stage_Continue_UI_gold","value":"x","time":"t","stage":12})"
        "\n"
        R"({"event":"Stage_Fail_UI","parameter":"Stage_Fail_UI_ReGame","value":"x","time":"t","stage":12})"
        "\n"
        R"({"event":"stage_Event","parameter":"stage_Start_Event","value":"0012stage_Start","time":"t","stage":12})"
        "\n"
        R"({"event":"Stage_item","parameter":"Stage_item_01Hammer","value":"0012Stage_item_01Hammer","time":"t","stage":12})"
        "\n"
        R"({"event":"stage_Event","parameter":"stage_Clear_Event","value":"StageClear_0012","time":"t","stage":12})"
        "\n"
        R"({"event":"stage_Event","parameter":"stage_Start_Event","value":"0013stage_Start","time":"t","stage":13})"
        "\n"
        R"({"event":"ETC","parameter":"Login6","value":1,"time":"t","stage":0})"
        "\n"
        "not json\n"
        R"({"event":"stage_Event"})"
        "\n");
    Summary summary;
    ReadLog(log, summary);
    // Stages 12 and 13 get entries. The ETC line carries stage 0 and is accepted as an event, yet
    // it must not open an entry for a stage.
    ASSERT_EQ(summary.stages.size(), 2u);
    const StageCounts& twelve = summary.stages.at(12);
    EXPECT_EQ(twelve.starts, 2);
    EXPECT_EQ(twelve.clears, 1);
    EXPECT_EQ(twelve.fails, 1);
    EXPECT_EQ(twelve.continues, 1);
    EXPECT_EQ(twelve.retries, 1);
    EXPECT_EQ(twelve.items.at("Hammer"), 1);
    EXPECT_EQ(summary.badLines, 2);
    EXPECT_EQ(summary.badLineNumbers, (std::vector<int>{10, 11}));

    std::ostringstream out;
    WriteSummary(summary, out);
    const std::string table = out.str();
    // The match includes the column spacing. Both percentages come out at 50: stage 12 has one
    // clear for two starts, and stage 13 has one start against those two.
    EXPECT_NE(table.find("    12       2       1      1      1        1     50%        50%  Hammer 1"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("2 of 11 lines were not events"), std::string::npos) << table;
}

}  // namespace
}  // namespace berrova::analytics
