// A stage session as the window and headless runs build it: the controllers play reaches beyond
// the field (the progress record, the daily bonus) are there and hold the stored profile.
#include "scene/play_session.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/data_dir.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

class PlaySessionTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("berrova-session-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void StoreStars(int stage, int stars) const {
        engine::Preferences store(ProfileStorePath(dir).string());
        store.SetInt(StageStarKey(stage).name, stars);
        store.Save();
    }

    bool Start(int stage) {
        PlaySessionOptions options;
        options.dataDir = dir;
        options.stageTableFile = fs::path(BERROVA_DATA_DIR) / "stage_table.csv";
        options.stage = stage;
        std::string error;
        const bool ok = session.Start(options, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    fs::path dir;
    PlaySession session;
};

TEST_F(PlaySessionTest, TheProgressRecordStartsWithEveryStoredStarAndTakesNewResults) {
    StoreStars(1, 3);
    StoreStars(2, 1);
    StoreStars(1999, 2);
    ASSERT_TRUE(Start(5));
    GameProgress* progress = session.progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress, session.scene()->Find<GameProgress>());
    EXPECT_EQ(progress->Count(), DataMaster::stageCount) << "every stage, zeros included";
    EXPECT_EQ(progress->GetData(1), 3);
    EXPECT_EQ(progress->GetData(2), 1);
    EXPECT_EQ(progress->GetData(3), 0);
    EXPECT_EQ(progress->GetData(1999), 2);

    // A better result is mirrored into the record; its text form carries the live gold.
    PlayerInfoManager& profile = *session.profile();
    profile.RecordStageResult(2, 3);
    EXPECT_EQ(progress->GetData(2), 3);
    profile.ChangeGold(1234);
    EXPECT_NE(progress->ToStrings().find("?9981!1234"), std::string::npos) << progress->ToStrings();
}

TEST_F(PlaySessionTest, ACloudPayloadReachesTheLiveProfile) {
    ASSERT_TRUE(Start(1));
    GameProgress& progress = *session.progress();
    ASSERT_TRUE(progress.MergeWithString("GPv3?0!2?9981!777"));
    EXPECT_EQ(session.profile()->Gold(), 777);
    EXPECT_EQ(progress.GetData(1), 2);
}

TEST_F(PlaySessionTest, TheDailyBonusAndTheTurnStageDisplaysAreInTheScene) {
    ASSERT_TRUE(Start(1));
    EXPECT_NE(session.scene()->Find<DailyBonus>(), nullptr);
    const GameMaster& gm = *session.gameMaster();
    ASSERT_EQ(gm.limitType, DataMaster::LimitType::Turn);
    ASSERT_NE(gm.objShuffleGauge, nullptr);
    EXPECT_TRUE(gm.objShuffleGauge->activeSelf()) << "turn stages show the shuffle gauge";
}

}  // namespace
}  // namespace berrova
