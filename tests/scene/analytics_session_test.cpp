// Analytics in a real session: the events of play reach the data folder's log once the service
// has answered; without a log nothing is written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/temporary_folder.h"
#include "play/game_master.h"
#include "scene/play_session.h"
#include "services/analytics_manager.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

// Leaves analytics.log untouched, so a test gets a log only if it sets that path itself.
PlaySessionOptions StageTwelve(const fs::path& dataDir) {
    PlaySessionOptions options;
    options.dataDir = dataDir;
    options.stageTableFile = fs::path(BERROVA_DATA_DIR) / "stage_table.csv";
    options.stage = 12;
    return options;
}

TEST(AnalyticsSessionTest, AStageStartAndItsRetryAreLoggedWithTheStageNumber) {
    const engine::TemporaryFolder folder{"berrova-analytics-session"};
    PlaySessionOptions options = StageTwelve(folder.Path());
    options.analytics.log = folder.Path() / "analytics.jsonl";
    // Declared after folder, so the session is destroyed first, while its data folder object still
    // exists.
    PlaySession session;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    // Gives the service time to answer, so that the start sent by the retry below is logged.
    session.loop()->RunFrames(240);
    session.gameMaster()->OnClickedRetryButton();
    session.loop()->RunFrames(240);

    std::vector<nlohmann::json> starts;
    // Read while the session is still alive, so the lines must already have reached the file; each
    // line is one JSON object.
    std::ifstream in(options.analytics.log);
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line["parameter"] == "stage_Start_Event") starts.push_back(line);
    }
    // The first start comes before the service has answered and is dropped.
    ASSERT_GE(starts.size(), 1u);
    // The last match is the retry's start, even if the first one was logged too.
    EXPECT_EQ(starts.back()["event"], "stage_Event");
    // Stage 12 padded to four digits, then the event text; the stage field keeps the plain number.
    EXPECT_EQ(starts.back()["value"], "0012stage_Start");
    EXPECT_EQ(starts.back()["stage"], 12);
}

TEST(AnalyticsSessionTest, WithoutALogNothingIsWritten) {
    const engine::TemporaryFolder folder{"berrova-analytics-off"};
    const PlaySessionOptions options = StageTwelve(folder.Path());
    PlaySession session;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    session.loop()->RunFrames(240);
    // Checks the switch as well as the file, since a missing file alone could also mean that no
    // event was sent.
    EXPECT_FALSE(session.scene()->Find<AnalyticsManager>()->IsEnableAnalytics());
    EXPECT_FALSE(fs::exists(folder.Path() / "analytics.jsonl"));
}

}  // namespace
}  // namespace berrova
