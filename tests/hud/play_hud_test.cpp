// The HUD in a real play scene: the play controller drives it through a stage start, and the
// popup buttons reach the play controller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "profile/player_info_manager.h"
#include "scene/hud_scene_builder.h"
#include "scene/play_scene_builder.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "stage_data/db_manager.h"
#include "stage_data/stage_info.h"

namespace berrova::test {
namespace {

class PlayHudTest : public ::testing::Test {
protected:
    PlayHudTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "berrova-hud-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (const char* made = mkdtemp(buffer.data())) folder = made;
        prefs = std::make_unique<engine::Preferences>((folder / "prefs.db").string());
        scene = std::make_unique<engine::Scene>(prefs.get());
        loop = std::make_unique<engine::MainLoop>(*scene);
        db = &scene->Emplace<DBManager>();
        profile = &scene->Emplace<PlayerInfoManager>(*prefs, scene->GetSequencer(), nullptr, 1);
        profile->Init();
        scene->Emplace<AudioManager>(*scene).Init();
        scene->Emplace<AnalyticsManager>();
        scene->Emplace<MenuManager>();
        ui = &BuildHudScene(*scene);
        gm = &BuildPlayScene(*scene, *loop);
    }

    ~PlayHudTest() override {
        scene.reset();
        loop.reset();
        prefs.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void AddStage(int stage, DataMaster::LimitType limit, int limitValue, StageInfo info = {}) {
        info.stageNum = stage;
        info.limitType = limit;
        info.limit = limitValue;
        db->InputNewDBData(stage, 0, info);
    }

    // Starts the stage and runs until play is allowed, noting whether the go banner showed.
    void StartStage(int stage) {
        profile->InitStageInfo(stage);
        gm->StartGame();
        for (int i = 0; i < 3000 && !(gm->isGameMode && gm->isPlayable); ++i) Frame();
        ASSERT_TRUE(gm->isGameMode && gm->isPlayable) << "the stage never became playable";
    }

    void Frame() {
        loop->RunFrame(engine::MainLoop::kFixedStep);
        const OverlayElements& o = ui->elements().overlay;
        sawReady = sawReady || hud::IsShown(o.stageReady);
        sawGo = sawGo || hud::IsShown(o.stageGo);
    }

    // What a tap at a UI point reaches.
    engine::SceneObject* TapTarget(engine::Vec2 ui_point) const {
        return engine::FindClickTarget(scene->Root(), ui_point);
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::MainLoop> loop;
    DBManager* db = nullptr;
    PlayerInfoManager* profile = nullptr;
    UIManager* ui = nullptr;
    GameMaster* gm = nullptr;
    bool sawReady = false;
    bool sawGo = false;
};

TEST_F(PlayHudTest, StageStartFillsTheTopPanelAndPlaysGo) {
    AddStage(40, DataMaster::LimitType::Turn, 20);
    StartStage(40);
    const HudElements& e = ui->elements();
    EXPECT_EQ(UIManager::getInstance(), ui);
    EXPECT_EQ(hud::TextOf(e.top.textMission), "40");
    EXPECT_TRUE(hud::IsShown(e.top.limitTurn));
    EXPECT_FALSE(hud::IsShown(e.top.limitTime));
    EXPECT_EQ(hud::TextOf(e.top.leftTurn), "20");
    EXPECT_EQ(hud::TextOf(e.top.scoreValue), "0");
    for (int i = 0; i < 75; ++i) Frame();  // 1.5 s: go shows for one second
    EXPECT_FALSE(sawReady) << "a turn stage opens with go only";
    EXPECT_TRUE(sawGo);
    EXPECT_FALSE(hud::IsShown(e.overlay.stageGo));
    EXPECT_FALSE(hud::IsShown(e.overlay.blackFrame)) << "the field is lit once play begins";
    EXPECT_FALSE(hud::IsShown(e.overlay.allBlackFrame));
    EXPECT_FALSE(ui->IsActivedPausePopup());
    EXPECT_TRUE(hud::IsShown(e.bottom.buttonForce));
    EXPECT_TRUE(hud::IsShown(e.bottom.items[0].useButton));
}

TEST_F(PlayHudTest, StageGoalsFillTheGoalRow) {
    StageInfo info;
    info.goalTypes = {DataMaster::GoalType::Star, DataMaster::GoalType::Special};
    info.starGoals = {10, 0, 8, 0, 0};
    info.specialGoals = {0, 2, 0, 0};
    AddStage(43, DataMaster::LimitType::Turn, 25, info);
    StartStage(43);
    struct Slot {
        GoalSlot slot;
        float x;
        const char* count;
    };
    const Slot expected[] = {{GoalSlot::Yellow, -75.0f, "10"}, {GoalSlot::Blue, 0.0f, "8"}, {GoalSlot::BombM, 75.0f, "2"}};
    int shown = 0;
    for (int i = 0; i < kGoalSlotCount; ++i) shown += ui->IsSlotShown(static_cast<GoalSlot>(i)) ? 1 : 0;
    EXPECT_EQ(shown, 3);
    for (const Slot& s : expected) {
        EXPECT_TRUE(ui->IsSlotOpen(s.slot)) << static_cast<int>(s.slot);
        EXPECT_FLOAT_EQ(ui->SlotPosition(s.slot).x, s.x) << static_cast<int>(s.slot);
        EXPECT_EQ(ui->SlotCountText(s.slot), s.count) << static_cast<int>(s.slot);
        EXPECT_FALSE(ui->IsSlotClearIconShown(s.slot)) << static_cast<int>(s.slot);
    }
    EXPECT_TRUE(hud::IsShown(ui->elements().goals.panels[ToInt(DataMaster::GoalType::Special)]));
}

TEST_F(PlayHudTest, TimedStageShowsReadyThenGo) {
    AddStage(41, DataMaster::LimitType::Time, 60);
    StartStage(41);
    for (int i = 0; i < 200 && !sawGo; ++i) Frame();
    EXPECT_TRUE(sawReady);
    EXPECT_TRUE(sawGo);
    EXPECT_TRUE(hud::IsShown(ui->elements().top.limitTime));
}

TEST_F(PlayHudTest, PauseAndResumeThroughTheirButtons) {
    AddStage(42, DataMaster::LimitType::Turn, 20);
    StartStage(42);
    engine::SceneObject* pause = TapTarget(HudLayout::pauseButton);
    ASSERT_NE(pause, nullptr);
    pause->button()->Click();
    EXPECT_TRUE(ui->IsActivedPausePopup());
    EXPECT_FALSE(gm->isPlayable);

    for (int i = 0; i < 30; ++i) Frame();  // the popup slides in on real time
    // The dim keeps taps away from the HUD below the popup.
    EXPECT_EQ(TapTarget(HudLayout::pauseButton), nullptr);
    const engine::SceneObject* resumeButton = ui->elements().popups.pauseFrame->Find("buttonResume");
    ASSERT_NE(resumeButton, nullptr);
    engine::SceneObject* resume = TapTarget(resumeButton->WorldPosition());
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->name(), "buttonResume");
    resume->button()->Click();
    EXPECT_FALSE(ui->IsActivedPausePopup());
    EXPECT_TRUE(gm->isPlayable);
}

}  // namespace
}  // namespace berrova::test
