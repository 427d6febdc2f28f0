/*
 * Sets up the goal panel for made-up stages and checks which slots and panels show, where they
 * stand and what their counts, marks and icons say. SetUpGoals repeats the calls of a stage start
 * from a StageGoals, after which a test changes counts or marks and reads the slots back through
 * ui or the elements in e(). Changes may be applied at once or after a delay, and the tests of
 * delayed ones move the clock with RunSeconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hud_fixture.h"

namespace berrova::testing {
namespace {

using GoalType = DataMaster::GoalType;
using BallType = DataMaster::BallType;

// The tests fill this by position: goals, colour counts, clear counts, bombs, then rock, jelly,
// drop, boss and over. A field added or moved in the middle would shift their numbers, so new ones
// belong at the end.
struct StageGoals {
    GoalSet goals;
    std::array<int, 5> starGoals{};
    std::array<int, 5> clearCounts{};
    std::array<int, 4> bombs{};
    int rock = 0;
    int jelly = 0;
    int drop = 0;
    int boss = 0;
    int over = 0;
};

class GoalPanelTest : public HudTest {
protected:
    // The set-up calls of a stage start, in the order play makes them.
    void SetUpGoals(const StageGoals& s) {
        // Init comes first, as it also drops count changes that still wait from an earlier start
        // on the same HUD.
        ui.Init();
        ui.SetGameLimitUI(DataMaster::LimitType::Turn);
        ui.SetGameGoalUI(s.goals);
        ui.SetRankGameGoalUI(DataMaster::RankGameType::End);
        ui.InitBallCountSlots(s.starGoals, s.clearCounts);
        // The colours get their counts here, zeros included. The false asks for the change at
        // once; with true it would show 0.75 s later and the checks right after the set-up would
        // miss it.
        for (int c = 0; c < 5; ++c) ui.ChangeStarGoalCount(static_cast<BallType>(c), s.starGoals[static_cast<std::size_t>(c)], false);
        ui.InitBombCountSlots(s.bombs);
        ui.InitBossHpSlots(s.boss, '1');
        ui.InitRockCountSlots(s.rock);
        ui.ChangeRockGoalCount(s.rock, false);
        ui.InitJellyCountSlots(s.jelly);
        ui.ChangeJellyGoalCount(s.jelly, false);
        ui.InitDropCountSlots(s.drop);
        ui.ChangeDropGoalCount(s.drop, false);
        ui.InitOverCountSlots(s.over, 25);
        // Stays last: the row is centred over the visible slots, and which ones those are is
        // settled by the calls above.
        ui.SetPosCountSlots();
    }

    // Gives the visible slots in the order of their enum values with their x. The expected lists
    // are compared as whole vectors, so they must keep that order too.
    std::vector<std::pair<GoalSlot, float>> VisibleSlots() const {
        std::vector<std::pair<GoalSlot, float>> out;
        for (int i = 0; i < kGoalSlotCount; ++i) {
            const auto slot = static_cast<GoalSlot>(i);
            if (ui.IsSlotShown(slot)) out.emplace_back(slot, ui.SlotPosition(slot).x);
        }
        return out;
    }
};

TEST_F(GoalPanelTest, VisibleSlotsStandInOneCentredRow) {
    struct Case {
        const char* name;
        StageGoals goals;
        std::vector<std::pair<GoalSlot, float>> slots;
    };
    StageGoals five{{GoalType::Star, GoalType::Rock, GoalType::Jelly, GoalType::Drop}, {10, 0, 12, 0, 0}, {}, {}, 5, 6, 3};
    // Five colours with a clear count each are shown as the single AllStar slot, not as five
    // slots.
    StageGoals allColours{{GoalType::ClearAllStar}, {}, {1, 1, 1, 1, 1}};
    StageGoals allColoursAndRock = allColours;
    allColoursAndRock.goals.Add(GoalType::Rock);
    allColoursAndRock.rock = 4;
    // Of the four bomb sizes, those with a count of 0 get no slot, so 2, 0, 1, 0 shows BombS and
    // BombL.
    StageGoals bombsAndBoss{{GoalType::Special, GoalType::Boss}, {}, {}, {2, 0, 1, 0}, 0, 0, 0, 1};
    StageGoals one{{GoalType::Drop}, {}, {}, {}, 0, 0, 7};
    // Slots stand 75 units apart around 0, so a row of n starts at -37.5 * (n - 1): five start at
    // -150, three at -75, two at -37.5 and one stands at 0.
    const Case cases[] = {
        {"colours, rock, jelly, drop", five,
         {{GoalSlot::Yellow, -150.0f}, {GoalSlot::Blue, -75.0f}, {GoalSlot::Rock, 0.0f}, {GoalSlot::Jelly, 75.0f}, {GoalSlot::Drop, 150.0f}}},
        {"all colours", allColours, {{GoalSlot::AllStar, 0.0f}}},
        {"all colours and rock", allColoursAndRock, {{GoalSlot::AllStar, -37.5f}, {GoalSlot::Rock, 37.5f}}},
        {"bombs and boss", bombsAndBoss, {{GoalSlot::BombS, -75.0f}, {GoalSlot::BombL, 0.0f}, {GoalSlot::Boss, 75.0f}}},
        {"one slot", one, {{GoalSlot::Drop, 0.0f}}},
    };
    for (const Case& c : cases) {
        SetUpGoals(c.goals);
        EXPECT_EQ(VisibleSlots(), c.slots) << c.name;
        EXPECT_EQ(ui.targetSlotCount, static_cast<int>(c.slots.size())) << c.name;
    }
}

TEST_F(GoalPanelTest, SixSlotsAllStandAtTheCentre) {
    // Three colours plus rock, jelly and drop make six slots. The row spacing above does not apply
    // to that many, and their x is 0.
    StageGoals six{{GoalType::Star, GoalType::Rock, GoalType::Jelly, GoalType::Drop}, {3, 3, 3, 0, 0}, {}, {}, 1, 1, 1};
    SetUpGoals(six);
    ASSERT_EQ(ui.targetSlotCount, 6);
    for (auto [slot, x] : VisibleSlots()) EXPECT_FLOAT_EQ(x, 0.0f) << static_cast<int>(slot);
}

TEST_F(GoalPanelTest, PanelsFollowTheGoalSet) {
    // ClearAllStar has no panel of its own in this check; it turns on the one of Star.
    SetUpGoals({{GoalType::ClearAllStar, GoalType::Score}, {}, {1, 1, 1, 1, 1}});
    const auto& panels = e().goals.panels;
    EXPECT_TRUE(Shown(panels[ToInt(GoalType::Star)]));
    EXPECT_TRUE(Shown(panels[ToInt(GoalType::Score)]));
    EXPECT_FALSE(Shown(panels[ToInt(GoalType::Rock)]));
    EXPECT_FALSE(Shown(panels[ToInt(GoalType::Combo)]));
}

TEST_F(GoalPanelTest, ColourWithOnlyAClearCountShowsItsMarkWithoutCount) {
    // Yellow has no balls to count but a clear count of 2, so it shows the mark and counts as
    // closed. Green has 9 to collect and no clear count, so it is open and has no mark.
    SetUpGoals({{GoalType::Star}, {0, 9, 0, 0, 0}, {2, 0, 0, 0, 0}});
    const GoalSlotElements& yellow = e().goals.slots[static_cast<std::size_t>(GoalSlot::Yellow)];
    EXPECT_TRUE(ui.IsSlotShown(GoalSlot::Yellow));
    EXPECT_TRUE(Shown(e().goals.starAllClearMarks[0]));
    EXPECT_FALSE(hud::IsShown(yellow.count));
    EXPECT_FALSE(ui.IsSlotOpen(GoalSlot::Yellow));
    EXPECT_TRUE(ui.IsSlotOpen(GoalSlot::Green));
    EXPECT_FALSE(Shown(e().goals.starAllClearMarks[1]));
}

TEST_F(GoalPanelTest, DelayedCountChangesShowThreeQuartersOfASecondLater) {
    SetUpGoals({{GoalType::Rock, GoalType::Star}, {5, 0, 0, 0, 0}, {}, {}, 4});
    ui.ChangeRockGoalCount(3, true);
    // The delay is 0.75 s: at 0.7 s the old count of 4 still stands, and at 0.8 s the new one
    // shows.
    RunSeconds(0.7);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "4");
    RunSeconds(0.1);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "3");
    EXPECT_FALSE(ui.IsSlotClearIconShown(GoalSlot::Rock));

    ui.ChangeStarGoalCount(BallType::Yellow, 0, true);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Yellow), "5");
    // A count that reaches 0 gives way to the clear icon, and the slot closes.
    RunSeconds(0.8);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Yellow), "");
    EXPECT_TRUE(ui.IsSlotClearIconShown(GoalSlot::Yellow));
    EXPECT_FALSE(ui.IsSlotOpen(GoalSlot::Yellow));
}

TEST_F(GoalPanelTest, ACountChangeStillWaitingIsDroppedByTheNextStart) {
    SetUpGoals({{GoalType::Rock}, {}, {}, {}, 4});
    ui.ChangeRockGoalCount(0, true);
    SetUpGoals({{GoalType::Rock}, {}, {}, {}, 8});
    // One second is longer than the delay, so the old change to 0 would have replaced the 8 with a
    // clear icon by now had it survived the second start.
    RunSeconds(1.0);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "8");
    EXPECT_FALSE(ui.IsSlotClearIconShown(GoalSlot::Rock));
}

TEST_F(GoalPanelTest, OutOfRangeKindsLeaveThePanelAlone) {
    SetUpGoals({{GoalType::Star, GoalType::Special}, {5, 0, 0, 0, 0}, {}, {1, 0, 0, 0}});
    // Bomb is not one of the five colours and End is no bomb size. Used as an index, either could
    // reach another slot or lie outside the arrays, so the counts must stay as they were.
    ui.ChangeStarGoalCount(BallType::Bomb, 0, false);
    ui.ChangeBombCount(DataMaster::BombType::End, 0);
    ui.ChangeAllClearGoalCount(BallType::Bomb, true);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Yellow), "5");
    EXPECT_EQ(ui.SlotCountText(GoalSlot::BombS), "");
    ui.ChangeBombCount(DataMaster::BombType::BombS, 2);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::BombS), "2");
}

TEST_F(GoalPanelTest, FirstStageShowsOnlyTheCombinedSlotWithTwentyFour) {
    SetUpGoals({{GoalType::Star, GoalType::Rock}, {5, 5, 0, 0, 0}, {}, {}, 3});
    // Called after the full set-up, since it overrides it: the colour slots and the rock panel go
    // off again, and 24 is shown whatever the goals were.
    ui.SetTutoAllClear();
    EXPECT_TRUE(ui.IsSlotShown(GoalSlot::AllStar));
    EXPECT_FALSE(ui.IsSlotShown(GoalSlot::Yellow));
    EXPECT_FALSE(Shown(e().goals.panels[ToInt(GoalType::Rock)]));
    EXPECT_EQ(ui.SlotCountText(GoalSlot::AllStar), "24");
    EXPECT_FALSE(Shown(e().goals.allClearMark));
    EXPECT_TRUE(ui.IsSlotOpen(GoalSlot::AllStar));
}

TEST_F(GoalPanelTest, ClearMarksComeOnTogetherAtTheClear) {
    SetUpGoals({{GoalType::Star, GoalType::Rock, GoalType::Special}, {5, 0, 0, 0, 0}, {}, {1, 0, 0, 0}, 4});
    // The mark goes on without a look at the goals: Blue and Drop have none in this stage and get
    // it as well. Turning it off must bring back the count, here the 4 of the rock slot.
    ui.SetActiveAllMissionClearMark(true);
    for (GoalSlot slot : {GoalSlot::Yellow, GoalSlot::Blue, GoalSlot::BombS, GoalSlot::Rock, GoalSlot::Drop}) {
        EXPECT_TRUE(ui.IsSlotClearIconShown(slot)) << static_cast<int>(slot);
        EXPECT_FALSE(hud::IsShown(e().goals.slots[static_cast<std::size_t>(slot)].count)) << static_cast<int>(slot);
    }
    ui.SetActiveAllMissionClearMark(false);
    EXPECT_FALSE(ui.IsSlotClearIconShown(GoalSlot::Rock));
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "4");
    EXPECT_TRUE(ui.IsSlotOpen(GoalSlot::Rock));
}

TEST_F(GoalPanelTest, BossAndOverSlotsPickTheirIcons) {
    // The last two numbers are boss 2 and over 4. The icons follow from the '1' and the 25 that
    // SetUpGoals passes, and the rank gauge gets the same over icon as the slot.
    SetUpGoals({{GoalType::Boss, GoalType::Over}, {}, {}, {}, 0, 0, 0, 2, 4});
    EXPECT_EQ(hud::PictureOf(e().goals.slots[static_cast<std::size_t>(GoalSlot::Boss)].icon), "boss_1");
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Boss), "2");
    EXPECT_EQ(hud::PictureOf(e().goals.slots[static_cast<std::size_t>(GoalSlot::Over)].icon), "over_13");
    EXPECT_EQ(hud::PictureOf(e().rank.overGaugeIcon), "over_13");

    ui.SetBosssGoalUI(0, 0);
    EXPECT_TRUE(ui.IsSlotClearIconShown(GoalSlot::Boss));
    EXPECT_FALSE(hud::IsShown(e().goals.slots[static_cast<std::size_t>(GoalSlot::Boss)].count));
    ui.SetBosssGoalUI(1, 0);
    EXPECT_FALSE(ui.IsSlotClearIconShown(GoalSlot::Boss));
}

TEST_F(GoalPanelTest, ComboGoalDigits) {
    struct Case {
        int count;
        std::vector<std::string> shown;  // images 0, 1, 2; "" hidden
    };
    // The leading digit is in image 2 and the rest run down towards image 0, so 42 leaves image 0
    // hidden and 150 reads backwards here. Numbers with more than three digits are held at 999.
    const Case cases[] = {
        {7, {"", "", "digit_7"}},
        {42, {"", "digit_2", "digit_4"}},
        {150, {"digit_0", "digit_5", "digit_1"}},
        {1234, {"digit_9", "digit_9", "digit_9"}},
    };
    for (const Case& c : cases) {
        ui.SetTargetComboCount(c.count);
        for (std::size_t i = 0; i < 3; ++i) {
            const HudObject image = e().goals.comboDigits[i];
            EXPECT_EQ(hud::IsShown(image) ? hud::PictureOf(image) : "", c.shown[i]) << c.count << " image " << i;
        }
        EXPECT_FALSE(hud::IsShown(e().goals.comboClearIcon));
    }
}

TEST_F(GoalPanelTest, MissionStepsShowLocksMarksAndClearIcons) {
    struct Case {
        int step;
        int lastStep;
        std::array<bool, 2> locks;
        std::array<bool, 3> marks;
        std::array<bool, 3> cleared;
    };
    // The locks follow the last step reached: lock 0 opens at 1 and lock 1 at 2. The mark stands
    // on the current step, and the steps before it have clear icons. So step 1 of 2 has no locks,
    // the mark on 1 and an icon on 0.
    const Case cases[] = {
        {0, 0, {true, true}, {true, false, false}, {false, false, false}},
        {0, 1, {false, true}, {true, false, false}, {false, false, false}},
        {1, 2, {false, false}, {false, true, false}, {true, false, false}},
        {2, 2, {false, false}, {false, false, true}, {true, true, false}},
    };
    const TopPanelElements& t = e().top;
    for (const Case& c : cases) {
        ui.SetMissionStepUI(c.step, c.lastStep);
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(hud::IsShown(t.missionStepLocks[i]), c.locks[i]) << c.step << "/" << c.lastStep;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(hud::IsShown(t.missionStepMarks[i]), c.marks[i]) << c.step << "/" << c.lastStep;
            EXPECT_EQ(hud::IsShown(t.missionStepClearIcons[i]), c.cleared[i]) << c.step << "/" << c.lastStep;
        }
    }
}

TEST_F(GoalPanelTest, StageNumberAndRankedPanels) {
    ui.SetMissionNum(9905);
    EXPECT_EQ(hud::TextOf(e().top.textMission), "Rank");
    EXPECT_FALSE(Shown(e().top.missionCaption));  // "Level" would name a number a ranked game lacks
    // 9000 is still shown as a plain stage number, although 9905 above reads as a ranked game.
    ui.SetMissionNum(9000);
    EXPECT_EQ(hud::TextOf(e().top.textMission), "9000");
    EXPECT_TRUE(Shown(e().top.missionCaption));

    ui.SetRankGameGoalUI(DataMaster::RankGameType::TimeLink);
    EXPECT_TRUE(Shown(e().rank.bestLink));
    EXPECT_FALSE(Shown(e().rank.bestScore));
    ui.SetRankGameGoalUI(DataMaster::RankGameType::End);
    EXPECT_FALSE(Shown(e().rank.bestLink));
}

TEST_F(GoalPanelTest, OverLinkGaugeActsOnlyWhileShown) {
    // While the gauge is off the call is dropped and the count stays 0. Once it is on, 3 of 6
    // fills half, and 6 of 6 also brings up the effect.
    ui.SetOverLinkGauge(3, 6);
    EXPECT_EQ(ui.uiOverCount, 0);
    ui.SetActiveOverLinkGauge(true);
    ui.SetOverLinkGauge(3, 6);
    EXPECT_FLOAT_EQ(hud::FillOf(e().rank.overGaugeFill), 0.5f);
    EXPECT_FALSE(hud::IsShown(e().rank.overLinkEffect));
    ui.SetOverLinkGauge(6, 6);
    EXPECT_TRUE(hud::IsShown(e().rank.overLinkEffect));
    // The reset empties the gauge and puts the effect out but keeps the maximum, so the text still
    // reads 6.
    ui.ResetOverLinkGauge();
    EXPECT_FLOAT_EQ(hud::FillOf(e().rank.overGaugeFill), 0.0f);
    EXPECT_FALSE(hud::IsShown(e().rank.overLinkEffect));
    EXPECT_EQ(hud::TextOf(e().rank.overGaugeCountMax), "6");
}

// A goal without a slot fills an otherwise empty panel instead of standing small at its foot.
TEST_F(GoalPanelTest, AScoreOrComboGoalAloneFillsThePanel) {
    const auto row = [this](GoalType type) { return e().goals.panels[static_cast<std::size_t>(ToInt(type))]; };
    for (GoalType type : {GoalType::Score, GoalType::Combo}) {
        StageGoals alone;
        alone.goals = GoalSet{type};
        SetUpGoals(alone);
        ASSERT_TRUE(Shown(row(type))) << ToInt(type);
        EXPECT_GT(row(type)->localScale().x, 1.0f) << ToInt(type);
        EXPECT_GT(row(type)->localPosition().y, 0.0f) << ToInt(type);

        // The same goal with ten yellow balls beside it has a slot to share the panel with. It is
        // set up on the same HUD right after the first, so this also shows that the larger scale
        // and raised place are undone.
        StageGoals withSlots = alone;
        withSlots.goals = GoalSet{type, GoalType::Star};
        withSlots.starGoals = {10, 0, 0, 0, 0};
        SetUpGoals(withSlots);
        EXPECT_EQ(row(type)->localScale().x, 1.0f) << ToInt(type);
        EXPECT_EQ(row(type)->localPosition(), engine::Vec2{}) << ToInt(type);
    }
}

}  // namespace
}  // namespace berrova::testing
