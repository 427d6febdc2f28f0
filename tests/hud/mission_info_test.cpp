/*
 * Checks the mission card, which shows a stage's goals and limit before play. Tests that describe
 * a stage put its record in a DBManager living in the fixture's scene, then open the card for that
 * stage and step and read the widgets back. The record has to go in before the card is opened,
 * because the card is filled on opening. One UI instance serves a whole test, so a second opening
 * also shows whether leftovers of the first were cleared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hud_fixture.h"
#include "stage_data/db_manager.h"
#include "stage_data/stage_info.h"

namespace berrova::testing {
namespace {

using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

class MissionInfoTest : public HudTest {
protected:
    // The initialiser list runs before the body, so the scene already holds the database when
    // ui.Init() is called.
    MissionInfoTest() : db(scene.Emplace<DBManager>()) { ui.Init(); }

    // The key passed in wins over any stageNum in the record, so key and record cannot disagree.
    void AddStage(int stage, int step, const StageInfo& info) {
        StageInfo copy = info;
        copy.stageNum = stage;
        db.InputNewDBData(stage, step, copy);
    }

    void Open(int stage, int step = 0) {
        ui.SetMissionNum(stage);
        ui.ShowMissionPlayInfo(step, false);
    }

    // The information icons showing, with their x.
    std::vector<std::pair<GoalSlot, float>> Icons() const {
        // Collected in GoalSlot order and not by x, so the expected lists must follow the enum
        // too.
        std::vector<std::pair<GoalSlot, float>> out;
        for (int i = 0; i < kGoalSlotCount; ++i) {
            const HudObject icon = e().info.icons[static_cast<std::size_t>(i)].slot;
            if (Shown(icon)) out.emplace_back(static_cast<GoalSlot>(i), icon->localPosition().x);
        }
        return out;
    }
    std::string Count(GoalSlot slot) const { return hud::TextOf(e().info.icons[static_cast<std::size_t>(slot)].count); }

    DBManager& db;
};

TEST_F(MissionInfoTest, TwoColoursAndARockLayThreeIcons) {
    StageInfo info;
    info.goalTypes = {GoalType::Star, GoalType::Rock};
    info.starGoals = {12, 0, 0, 7, 0};
    info.rockGoal = 5;
    AddStage(14, 0, info);
    Open(14);
    // Star goals of 0 get no icon, so {12, 0, 0, 7, 0} leaves two colours. With the rock that
    // makes three icons, 150 apart and centred on 0.
    EXPECT_EQ(Icons(), (std::vector<std::pair<GoalSlot, float>>{
                           {GoalSlot::Yellow, -150.0f}, {GoalSlot::Puple, 0.0f}, {GoalSlot::Rock, 150.0f}}));
    EXPECT_EQ(Count(GoalSlot::Yellow), "12");
    EXPECT_EQ(Count(GoalSlot::Puple), "7");
    EXPECT_EQ(Count(GoalSlot::Rock), "5");
    EXPECT_TRUE(Shown(e().info.panels[ToInt(GoalType::Rock)]));
    EXPECT_FALSE(Shown(e().info.panels[ToInt(GoalType::Jelly)]));
}

TEST_F(MissionInfoTest, AllColoursAndOneMoreKindLayTwoIcons) {
    StageInfo info;
    info.goalTypes = {GoalType::ClearAllStar, GoalType::Drop};
    info.clearStarGoals = {1, 1, 1, 1, 1};
    info.dropGoal = 4;
    AddStage(15, 0, info);
    Open(15);
    // Five set colour flags merge into one AllStar icon. Two icons with the same 150 spacing stand
    // at -75 and 75.
    EXPECT_EQ(Icons(), (std::vector<std::pair<GoalSlot, float>>{{GoalSlot::AllStar, -75.0f}, {GoalSlot::Drop, 75.0f}}));
    EXPECT_TRUE(Shown(e().info.allClearMark));
}

TEST_F(MissionInfoTest, FirstStageAndRankedStagesShowTheirOwnPanels) {
    AddStage(1, 0, StageInfo{});
    Open(1);
    // The record sets no goal, yet the card of stage 1 must show one AllStar icon with 24.
    EXPECT_EQ(Icons(), (std::vector<std::pair<GoalSlot, float>>{{GoalSlot::AllStar, 0.0f}}));
    EXPECT_EQ(Count(GoalSlot::AllStar), "24");
    EXPECT_FALSE(Shown(e().info.allClearMark));

    // The test adds no record for 9903, and the AllStar icon of stage 1 must be gone from the
    // card.
    Open(9903);
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(Shown(e().info.rankPanel));
    EXPECT_FALSE(Shown(e().info.panels[ToInt(GoalType::Star)]));
}

TEST_F(MissionInfoTest, FramePictureAndOfferFollowTheLimitAndTheSteps) {
    StageInfo timed;
    timed.limitType = LimitType::Time;
    AddStage(20, 0, timed);
    Open(20);
    EXPECT_EQ(hud::PictureOf(e().info.frameImage), "missionTime");
    EXPECT_TRUE(hud::IsShown(e().info.adMoreTime));
    EXPECT_FALSE(hud::IsShown(e().info.adMoreTurn));
    EXPECT_TRUE(hud::IsShown(e().info.limitTime));

    AddStage(21, 0, StageInfo{});
    Open(21);
    EXPECT_EQ(hud::PictureOf(e().info.frameImage), "missionTurn");
    EXPECT_TRUE(hud::IsShown(e().info.adMoreTurn));

    // A second step on the same stage is what turns the picture from missionTurn to missionMulti.
    AddStage(21, 1, StageInfo{});
    Open(21, 1);
    EXPECT_EQ(hud::PictureOf(e().info.frameImage), "missionMulti");
}

TEST_F(MissionInfoTest, TheCardTabShowsTheLimitOfTheStep) {
    StageInfo first;
    first.limit = 25;
    StageInfo second;
    second.limitType = LimitType::Time;
    second.limit = 60;
    AddStage(22, 0, first);
    AddStage(22, 1, second);
    // Step 0 counts turns and step 1 counts time, and both limits are read from the same text
    // widget.
    const std::pair<int, const char*> cases[] = {{0, "25"}, {1, "60"}};
    for (auto [step, shown] : cases) {
        Open(22, step);
        EXPECT_EQ(hud::TextOf(e().info.limitValue), shown) << step;
        EXPECT_TRUE(Shown(e().info.limitValue)) << step;
    }
}

TEST_F(MissionInfoTest, TheMoreTurnOfferIsUsedOncePerAttempt) {
    AddStage(22, 0, StageInfo{});
    Open(22);
    EXPECT_TRUE(hud::IsShown(e().info.startLimitBonusButton));
    ui.OnClickedMoreTurnButton();
    EXPECT_FALSE(hud::IsShown(e().info.startLimitBonusButton));
    // Init begins a new attempt and brings the used offer back.
    ui.Init();
    EXPECT_TRUE(hud::IsShown(e().info.startLimitBonusButton));
}

}  // namespace
}  // namespace berrova::testing
