// A stage session as the window and headless runs build it: the controllers play reaches beyond
// the field (the progress record, the daily bonus) are there and hold the stored profile.
#include "scene/play_session.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "lobby/slot_stage.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/data_dir.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

class PlaySessionTest : public testing::Test {
protected:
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

    const engine::TemporaryFolder folder{"berrova-session"};
    fs::path dir = folder.Path();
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
    EXPECT_EQ(progress->Count(), 2000) << "every stage, zeros included";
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

// The player is told in the window when progress cannot be saved: the notice shows while the
// store has no file it can write, and never otherwise.
TEST_F(PlaySessionTest, TheNoticeThatProgressIsNotSavedFollowsTheStore) {
    const auto noticeShown = [this] {
        const engine::SceneObject* notice = session.scene()->Root().FindInDescendants("objStoreNotice");
        EXPECT_NE(notice, nullptr);
        return notice != nullptr && notice->activeSelf();
    };
    ASSERT_TRUE(Start(1));
    session.loop()->RunFrames(2);
    EXPECT_FALSE(noticeShown());

    // A folder where the store file should be: the profile runs in memory only.
    dir /= "blocked";
    fs::create_directories(ProfileStorePath(dir));
    ASSERT_TRUE(Start(1));
    session.loop()->RunFrames(2);
    EXPECT_TRUE(noticeShown());
    const engine::SceneObject* label = session.scene()->Root().FindInDescendants("objStoreNotice")->Find("Label");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->text(), nullptr);
    EXPECT_EQ(label->text()->text, "Your progress will not be saved");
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

// Leaving a stage from its popups goes back to the map behind a fade, the map at the open stage
// (the first without stars) and the stored results untouched; the map's popup plays again.
TEST_F(PlaySessionTest, LeavingAStageFromItsPopupsGoesBackToTheMapAtTheOpenStage) {
    StoreStars(1, 3);
    StoreStars(2, 1);
    struct Case {
        const char* button;
        void (*open)(GameMaster&);
    };
    const Case cases[] = {
        {"OnClickStageEndButton", [](GameMaster& gm) { gm.Pause(); }},
        {"OnClickedCloseFailUIButton", [](GameMaster&) { UIManager::getInstance()->ShowGameOverUI(); }},
        {"OnClickedCloseClearUIButton",
         [](GameMaster&) { UIManager::getInstance()->ShowStageClearUI(100, 100, 0, 1, 0); }},
    };
    ASSERT_TRUE(Start(7));
    MenuManager& menu = *session.scene()->Find<MenuManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameMaster& gm = *session.gameMaster();
        session.loop()->RunForGameSeconds(4.0);
        ASSERT_TRUE(gm.IsGameMode());
        c.open(gm);
        UIManager& ui = *UIManager::getInstance();
        ASSERT_TRUE(ui.ClickButton(c.button));
        session.loop()->RunForGameSeconds(1.5);
        EXPECT_TRUE(menu.IsActiveMap());
        EXPECT_FALSE(gm.IsGameMode());
        EXPECT_FALSE(gm.isPlayable);
        EXPECT_EQ(menu.lastStage, 3);
        const SlotStage* ready = nullptr;
        for (const SlotStage* slot : menu.Views().map.slotStage) {
            if (slot->StageNum() == 3) ready = slot;
        }
        ASSERT_NE(ready, nullptr) << "the page shown holds the open stage";
        EXPECT_TRUE(ready->IsUnlock());
        EXPECT_EQ(session.profile()->StageStars(1), 3);
        EXPECT_EQ(session.profile()->StageStars(2), 1);

        // The open stage's popup starts it again.
        menu.OnClickedPopupItemButton(3, true);
        ASSERT_TRUE(ui.ClickButton("OnClickedStageStartButton"));
        session.loop()->RunForGameSeconds(5.0);
        EXPECT_FALSE(menu.IsActiveMap());
        EXPECT_TRUE(gm.IsGameMode());
        EXPECT_TRUE(gm.isPlayable) << "the new attempt is playable";
        EXPECT_EQ(session.stage(), 3);
    }
}

}  // namespace
}  // namespace berrova
