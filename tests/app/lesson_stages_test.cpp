// Every lesson stage played through the real loop by the greedy bot, which answers each lesson as
// a player would (it taps the panels and links the balls the lesson lights): the lesson takes
// control, lets go again, and the stage plays on to its result.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/bot_player.h"
#include "app/headless/game_master_session.h"
#include "app/headless/headless_runner.h"
#include "engine/temporary_folder.h"

namespace berrova::headless {
namespace {

using Json = nlohmann::json;

// The folder comes from a macro set by the build, so the stages played are those of that table and
// not a copy made for the test.
std::filesystem::path StageTable() { return std::filesystem::path(BERROVA_DATA_DIR) / "stage_table.csv"; }

// Picks the lesson events out of a whole trace, in the order they were written. Parsing runs with
// exceptions off, so a line that is not JSON gives a discarded value, fails is_object and is
// skipped.
std::vector<Json> LessonLines(const std::string& trace) {
    std::vector<Json> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == "lesson") lines.push_back(std::move(j));
    }
    return lines;
}

// One row of the table at the end: a stage and what its lesson must do in the trace.
struct LessonStage {
    int stage;
    bool takesControl;  // the small-panel lessons only show their panel while play goes on
    int panel;          // the first panel shown (-1: none is looked for)
};

class LessonStages : public ::testing::TestWithParam<LessonStage> {};

TEST_P(LessonStages, TheLessonRunsAndHandsTheStageBack) {
    const LessonStage c = GetParam();
    // Declared before the game, so the folder is destroyed after it and still exists while the
    // game shuts down.
    engine::TemporaryFolder folder;
    GameMasterSession game(folder.Path(), StageTable());
    std::string error;
    ASSERT_TRUE(game.Start(c.stage, 1, error)) << error;
    std::ostringstream out;
    std::ostringstream err;
    // The runner is given the same stage and the same 1 as Start above, and writes the trace to
    // out, which is read only after the bot has finished.
    HeadlessRunner runner(game, out, err, RunSettings{c.stage, 1, 400.0, false});
    BotSummary played;
    PlayGreedyBot(game, runner, BotLimits{}, &played);

    const std::vector<Json> lines = LessonLines(out.str());
    ASSERT_FALSE(lines.empty()) << "stage " << c.stage << " shows no lesson";
    bool tookControl = false;
    bool gaveBack = false;
    // With -1 the check is met from the start, since no panel number is looked for.
    bool panelShown = c.panel < 0;
    for (const Json& line : lines) {
        if (line["control"].get<bool>()) tookControl = true;
        // A line without control counts only after one with it. For control values false, true,
        // false, the second line sets tookControl and the third sets gaveBack; a leading false
        // alone proves nothing.
        if (tookControl && !line["control"].get<bool>()) gaveBack = true;
        // The panel need not be a number on every line, so its type is checked before it is read.
        if (line["panel"].is_number() && line["panel"].get<int>() == c.panel) panelShown = true;
    }
    EXPECT_EQ(tookControl, c.takesControl);
    // Where no control is expected, gaveBack has to stay false as well, which it does when control
    // was never taken.
    EXPECT_EQ(gaveBack, c.takesControl) << "the lesson of stage " << c.stage << " never let go";
    EXPECT_TRUE(panelShown) << "panel " << c.panel;
    EXPECT_GT(played.moves, 0) << "nothing was played after the lesson";
    EXPECT_TRUE(played.ended) << "stage " << c.stage << " never reached a result";
}

// Each row becomes a test named after its stage, such as Stage9. GoogleTest wants unique names
// within a suite, so a stage may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Lessons, LessonStages,
    ::testing::Values(LessonStage{1, true, 0}, LessonStage{5, true, 18}, LessonStage{8, true, -1},
                      LessonStage{9, false, 16}, LessonStage{11, true, 1}, LessonStage{12, true, -1},
                      LessonStage{13, false, 6}, LessonStage{16, true, 7}, LessonStage{17, false, 5},
                      LessonStage{19, true, 13}, LessonStage{21, true, 34}, LessonStage{22, true, 2},
                      LessonStage{25, true, 35}, LessonStage{26, true, 19}, LessonStage{27, false, 10},
                      LessonStage{29, true, 3}, LessonStage{31, true, 22}, LessonStage{32, true, 23},
                      LessonStage{37, true, 3}, LessonStage{38, false, 3}, LessonStage{42, true, 27},
                      LessonStage{49, true, -1}, LessonStage{54, true, 36}, LessonStage{56, true, 20},
                      LessonStage{57, false, 11}, LessonStage{67, true, 10}, LessonStage{68, false, 7},
                      LessonStage{70, true, 27}, LessonStage{81, true, 29}, LessonStage{113, true, 24},
                      LessonStage{114, false, 26}, LessonStage{122, true, 11}, LessonStage{131, true, 12},
                      LessonStage{139, true, 35}, LessonStage{140, true, 35}, LessonStage{163, true, 30},
                      LessonStage{262, true, 31}),
    [](const ::testing::TestParamInfo<LessonStage>& p) { return "Stage" + std::to_string(p.param.stage); });

}  // namespace
}  // namespace berrova::headless
