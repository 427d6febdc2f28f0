// What the HUD holds and shows: what a new attempt puts out, which counter each change writes,
// the boss and combined slots, the ranked panels and the score counters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hud_fixture.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using ItemType = DataMaster::ItemType;
using LimitType = DataMaster::LimitType;
using RankGameType = DataMaster::RankGameType;

// Starts each test from a fresh attempt: the base class has already built and bound the HUD when
// this constructor calls Init, so tests see reset numbers, empty counters and no leftovers from
// building.
class HudStateTest : public HudTest {
protected:
    HudStateTest() { ui.Init(); }

    // The enum value doubles as the index into the slot array, so the order of GoalSlot and of the
    // slot elements must stay the same.
    const GoalSlotElements& SlotOf(GoalSlot slot) const { return e().goals.slots[static_cast<std::size_t>(slot)]; }
};

// Whatever one attempt left on screen is gone at the next start, and no sequence of the old
// attempt brings it back.
TEST_F(HudStateTest, StageStartPutsOutWhatTheLastAttemptLeftOn) {
    // One thing an attempt can leave behind: leave switches it on, and stillOn returns true if any
    // trace of it remains. Where a feature touches two elements, stillOn joins them with "or", so
    // a reset that misses one of them still fails.
    struct Case {
        const char* name;
        std::function<void()> leave;
        std::function<bool()> stillOn;
    };
    const Case cases[] = {
        {"jump glow", [this] { ui.SetActiveForceButtonEffect(true); },
         [this] { return ui.IsActivedForceButtonEffect() || hud::IsShown(e().bottom.forceEffect); }},
        {"hammer armed", [this] { ui.SetItemButtonEffect(ItemType::Hammer, true); },
         [this] { return hud::IsShown(e().bottom.itemText) || hud::IsShown(e().bottom.hintClear); }},
        {"bomb armed", [this] { ui.SetItemButtonEffect(ItemType::Bomb, true); },
         [this] { return hud::IsShown(e().bottom.itemText) || hud::IsShown(e().bottom.hintReplace); }},
        {"turn warning", [this] { ui.ShowWarning(LimitType::Turn); }, [this] { return hud::IsShown(e().top.limitCover); }},
        {"time warning", [this] { ui.ShowWarning(LimitType::Time); }, [this] { return hud::IsShown(e().top.warningBlink); }},
        {"warning character", [this] { ui.ShowTimeWarnCharEffect(); RunSeconds(0.5); },
         [this] { return hud::IsShown(e().top.timeWarnChar); }},
        {"limit bonus", [this] { ui.DrawLimitUpEffect(true, {}); },
         [this] { return hud::IsShown(e().top.limitUpEffects[0]); }},
        {"boss damage", [this] { ui.ShowBossDamageAt({}, 4); }, [this] { return hud::IsShown(e().field.bossDamage); }},
        {"ufo damage", [this] { ui.ShowUFODamageAt({}, 2); }, [this] { return hud::IsShown(e().field.ufoDamages[0]); }},
        {"combo", [this] { ui.SetComboEffect(true, 3); },
         [this] { return hud::IsShown(e().field.comboEffect) || ui.comboShown != 0; }},
        {"chain grade", [this] { ui.ShowChainEffect(DataMaster::KillEffectType::Good, BallType::Yellow); },
         [this] { return hud::IsShown(e().field.chainEffect); }},
        {"score gain", [this] { ui.DrawScoreUpExpect(90, {}, 1); }, [this] { return hud::IsShown(e().field.scoreUpValue); }},
        {"chain length and bomb", [this] { ui.ShowChainUI(7, {}); ui.SetBombBornExpect(7, {}); },
         [this] { return hud::IsShown(e().field.chainValue) || hud::IsShown(e().field.bornBomb); }},
        {"help mark", [this] { ui.SetActiveHelpMark(true, 0); }, [this] { return hud::IsShown(e().field.ufoHelpMark); }},
        {"tip", [this] { ui.SetActiveTipPopup(true); }, [this] { return ui.IsActivedTipPopup(); }},
        {"banners", [this] { ui.SetTimeUpTextAnim(); ui.SetLevelUpTextAnim(); },
         [this] { return hud::IsShown(e().overlay.timeUpText) || hud::IsShown(e().overlay.levelUpText); }},
        {"screen dim", [this] { ui.SetActiveAllBlackFrame(true); }, [this] { return hud::IsShown(e().overlay.allBlackFrame); }},
        {"ranked top mark", [this] { ui.ShowRankTopMark(true); }, [this] { return hud::IsShown(e().rank.topMark); }},
        {"item info", [this] { ui.ShowItemInfoFrame(ItemType::Rainbow); },
         [this] { return hud::IsShown(e().bottom.itemInfoFrame); }},
        {"mission card sliding in", [this] { ui.ShowMissionPlayInfo(0, false); RunSeconds(0.2); },
         [this] { return hud::IsShown(e().info.frame) || e().info.frame->IsTweening() || e().info.moreTurnFrame->IsTweening(); }},
        {"new-record mark fading in", [this] {
             // The mark is shown by hand before its fade starts. Its check looks at the tween and
             // the alpha instead of visibility, because a reset that merely stopped the fade
             // halfway would leave a half-transparent mark for the next time it is shown.
             hud::Show(e().popups.rankClearNew, true);
             ui.StartTweenAlphaRankNewMark();
         },
         [this] { return e().popups.rankClearNew->IsTweening() || e().popups.rankClearNew->alpha() < 1.0f; }},
    };
    for (const Case& c : cases) {
        // All cases share one HUD, so this first Init clears the previous case's effects; the
        // second, after leave, is the stage start under test.
        ui.Init();
        c.leave();
        ui.Init();
        EXPECT_FALSE(c.stillOn()) << c.name << " right after the start";
        // The second check is for sequences that survived Init. Two seconds cover the longest
        // pop-up timed in this file, the warning character with 1.25 + 0.75 s, so a late step that
        // shows an element again would have run by then.
        RunSeconds(2.0);
        EXPECT_FALSE(c.stillOn()) << c.name << " after the old sequences' time";
    }
}

TEST_F(HudStateTest, StageStartResetsTheHudsNumbersAndTexts) {
    // Every number is first moved away from its start value, some through the HUD's calls and two
    // by writing the field, since a reset test on untouched values would pass without any reset.
    ui.DrawScore(4200);
    ui.SetActiveOverLinkGauge(true);
    ui.SetOverLinkGauge(3, 8);
    ui.uiGetCoin = 9;
    ui.targetSlotCount = 4;
    ui.Init();
    EXPECT_EQ(ui.uiScore, 0);
    // The maximum score goes back to 1, unlike the over-link maximum below, which goes back to 0.
    EXPECT_EQ(ui.uiScoreMax, 1);
    EXPECT_EQ(ui.uiOverCount, 0);
    EXPECT_EQ(ui.uiOverCountMax, 0);
    EXPECT_EQ(ui.uiGetCoin, 0);
    EXPECT_EQ(ui.targetSlotCount, 0);
    // This is the wait of a delayed goal change, in seconds; the timed checks in
    // DelayedChangesOfSeveralCountersAllLand depend on it and must move with it.
    EXPECT_DOUBLE_EQ(ui.goalCountDelay, 0.75);
    EXPECT_EQ(hud::TextOf(e().top.scoreValue), "0");
    EXPECT_EQ(hud::TextOf(e().field.chainValue), "+1");
    EXPECT_EQ(hud::TextOf(e().field.scoreUpValue), "0");
    for (HudObject shown : {e().goals.frame, e().top.missionStepFrame, e().goals.allClearMark, e().top.topFrameBack}) {
        EXPECT_TRUE(hud::IsShown(shown)) << shown->name();
    }
}

// Every change operation writes its own slot: the count as a number, and at 0 the clear icon
// with an empty count; delayed, the text changes only when the flying icon arrives.
TEST_F(HudStateTest, EachChangeOperationWritesItsOwnSlot) {
    // Pairs a slot with the call that opens it and the call that writes it. The flag of change
    // means delayed; the test passes false throughout, so no loop has to run.
    struct Case {
        GoalSlot slot;
        std::function<void(int)> init;
        std::function<void(int, bool)> change;
    };
    // Some entries bend the common shape: Over needs a second argument, AllStar ignores the count
    // on opening because its slot follows the five colour flags, and BombL ignores the delay flag
    // because ChangeBombCount has none. Colour and bomb arrays are read by position, so n stands
    // third for Blue and for BombL.
    const Case cases[] = {
        {GoalSlot::Rock, [this](int n) { ui.InitRockCountSlots(n); }, [this](int n, bool d) { ui.ChangeRockGoalCount(n, d); }},
        {GoalSlot::Bat, [this](int n) { ui.InitBatCountSlots(n); }, [this](int n, bool d) { ui.ChangeBatGoalCount(n, d); }},
        {GoalSlot::Ghost, [this](int n) { ui.InitGhostCountSlots(n); }, [this](int n, bool d) { ui.ChangeGhostGoalCount(n, d); }},
        {GoalSlot::Jelly, [this](int n) { ui.InitJellyCountSlots(n); }, [this](int n, bool d) { ui.ChangeJellyGoalCount(n, d); }},
        {GoalSlot::Frog, [this](int n) { ui.InitFrogCountSlots(n); }, [this](int n, bool d) { ui.ChangeFrogGoalCount(n, d); }},
        {GoalSlot::Ice, [this](int n) { ui.InitIceCountSlots(n); }, [this](int n, bool d) { ui.ChangeIceGoalCount(n, d); }},
        {GoalSlot::Web, [this](int n) { ui.InitWebCountSlots(n); }, [this](int n, bool d) { ui.ChangeWebGoalCount(n, d); }},
        {GoalSlot::Jail, [this](int n) { ui.InitJailCountSlots(n); }, [this](int n, bool d) { ui.ChangeJailGoalCount(n, d); }},
        {GoalSlot::Reaper, [this](int n) { ui.InitReaperCountSlots(n); }, [this](int n, bool d) { ui.ChangeReaperGoalCount(n, d); }},
        {GoalSlot::TimeBomb, [this](int n) { ui.InitTimeBombCountSlots(n); }, [this](int n, bool d) { ui.ChangeTimeBombGoalCount(n, d); }},
        {GoalSlot::Drop, [this](int n) { ui.InitDropCountSlots(n); }, [this](int n, bool d) { ui.ChangeDropGoalCount(n, d); }},
        {GoalSlot::UFO, [this](int n) { ui.InitUFOCountSlots(n); }, [this](int n, bool d) { ui.ChangeUFOGoalCount(n, d); }},
        {GoalSlot::Over, [this](int n) { ui.InitOverCountSlots(n, 10); }, [this](int n, bool d) { ui.ChangeOverGoalCount(n, d); }},
        {GoalSlot::AllStar, [this](int) { ui.InitBallCountSlots({}, {1, 1, 1, 1, 1}); },
         [this](int n, bool d) { ui.ChangeAllStarGoalCount(n, d); }},
        {GoalSlot::Blue, [this](int n) { ui.InitBallCountSlots({0, 0, n, 0, 0}, {}); },
         [this](int n, bool d) { ui.ChangeStarGoalCount(BallType::Blue, n, d); }},
        {GoalSlot::BombL, [this](int n) { ui.InitBombCountSlots({0, 0, n, 0}); },
         [this](int n, bool) { ui.ChangeBombCount(DataMaster::BombType::BombL, n); }},
    };
    for (const Case& c : cases) {
        const int slotIndex = static_cast<int>(c.slot);
        ui.Init();
        c.init(5);
        c.change(5, false);
        ASSERT_TRUE(ui.IsSlotShown(c.slot)) << slotIndex;
        // Init set the count to 0, so 1 proves that the opening call added a single slot. AllStar
        // is the telling case: five colour flags still make one slot.
        EXPECT_EQ(ui.targetSlotCount, 1) << slotIndex;
        EXPECT_EQ(ui.SlotCountText(c.slot), "5") << slotIndex;
        EXPECT_FALSE(ui.IsSlotClearIconShown(c.slot)) << slotIndex;
        // The other slots must be empty, which catches a call wired to the wrong counter. It also
        // relies on Init having wiped the text that the previous case wrote.
        for (int other = 0; other < kGoalSlotCount; ++other) {
            if (other == slotIndex) continue;
            EXPECT_EQ(ui.SlotCountText(static_cast<GoalSlot>(other)), "") << slotIndex << " wrote slot " << other;
        }

        // Reaching 0 replaces the number with the clear icon, and the slot no longer counts as
        // open.
        c.change(0, false);
        EXPECT_EQ(ui.SlotCountText(c.slot), "") << slotIndex;
        EXPECT_TRUE(ui.IsSlotClearIconShown(c.slot)) << slotIndex;
        EXPECT_FALSE(ui.IsSlotOpen(c.slot)) << slotIndex;
    }
}

TEST_F(HudStateTest, DelayedChangesOfSeveralCountersAllLand) {
    // Gives the three counters their starting numbers at once, so that the old values 5, 4 and 3
    // can be told from the delayed ones.
    ui.InitRockCountSlots(5);
    ui.ChangeRockGoalCount(5, false);
    ui.InitJellyCountSlots(4);
    ui.ChangeJellyGoalCount(4, false);
    ui.InitBallCountSlots({}, {1, 1, 1, 1, 1});
    ui.ChangeAllStarGoalCount(3, false);

    // These three changes start together and are due at 0.75 s. Waiting changes must not cancel
    // each other, neither across counters nor, with the second rock change below, on the same one.
    ui.ChangeRockGoalCount(4, true);
    ui.ChangeJellyGoalCount(3, true);
    ui.ChangeAllStarGoalCount(0, true);
    RunSeconds(0.3);
    // Issued at 0.3 s, so it is due at 1.05 s, while the first rock change is still waiting.
    ui.ChangeRockGoalCount(3, true);
    RunSeconds(0.4);
    // At 0.7 s nothing has landed yet, so the old numbers still stand.
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "5");
    EXPECT_EQ(ui.SlotCountText(GoalSlot::AllStar), "3");
    RunSeconds(0.1);  // 0.8 s after the first three
    // Rock shows 4 and not 3: each waiting change carries its own number instead of reading the
    // newest one when it lands.
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "4");
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Jelly), "3");
    EXPECT_EQ(ui.SlotCountText(GoalSlot::AllStar), "");
    EXPECT_TRUE(ui.IsSlotClearIconShown(GoalSlot::AllStar));
    RunSeconds(0.3);  // the second rock change lands in its turn
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "3");
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Jelly), "3");
}

// Leaving the stage stops the HUD's timed pieces: nothing waiting lands afterwards.
TEST_F(HudStateTest, LeavingTheStageDropsEveryWaitingChange) {
    ui.InitRockCountSlots(5);
    ui.ChangeRockGoalCount(5, false);
    // This change to 0 is still waiting when the stage is left. Had it landed, the text would be
    // empty and the clear icon on, which the checks below rule out.
    ui.ChangeRockGoalCount(0, true);
    ui.ShowChainEffect(DataMaster::KillEffectType::Good, BallType::Yellow);
    ui.DrawLimitUpEffect(false, {});
    ui.DestroyManager();
    RunSeconds(2.0);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Rock), "5");
    EXPECT_FALSE(ui.IsSlotClearIconShown(GoalSlot::Rock));
    // Sequences are counted by owner, here the HUD itself. Zero after the wait shows that none are
    // left running, including those of the chain grade and the limit bonus.
    EXPECT_EQ(scene.GetSequencer().Count(&ui), 0);
}

TEST_F(HudStateTest, BossSlotShowsItsClearIconOnlyWhenNoBossAndNoHpAreLeft) {
    struct Case {
        int leftBoss;
        int bossHp;
        bool cleared;
    };
    // Both numbers must be used up: one boss left with 0 hp is not cleared, nor is no boss with 3
    // hp. Values below zero count as used up, as in the last case.
    const Case cases[] = {{2, 10, false}, {1, 0, false}, {0, 3, false}, {0, 0, true}, {-1, -5, true}};
    ui.InitBossHpSlots(2, 'A');
    // Boss letter 'A' maps to sprite 3, which gives the picture name boss_3.
    EXPECT_EQ(hud::PictureOf(SlotOf(GoalSlot::Boss).icon), "boss_3");
    for (const Case& c : cases) {
        ui.SetBosssGoalUI(c.leftBoss, c.bossHp);
        EXPECT_EQ(ui.IsSlotClearIconShown(GoalSlot::Boss), c.cleared) << c.leftBoss << "/" << c.bossHp;
        EXPECT_EQ(hud::IsShown(SlotOf(GoalSlot::Boss).count), !c.cleared) << c.leftBoss << "/" << c.bossHp;
    }
    ui.SetTargetBossCount(7);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Boss), "7");
    // Opening with no bosses must also hide the slot that the earlier call opened.
    ui.InitBossHpSlots(0, 'A');
    EXPECT_FALSE(ui.IsSlotShown(GoalSlot::Boss));
}

TEST_F(HudStateTest, ClearAllColourMarksAndCountsAtOnce) {
    // The first array holds the counts by colour, the second the clear-all goals. Blue is the
    // third colour, so its goal of 3 and its mark in the all-star slot both have index 2.
    ui.InitBallCountSlots({0, 6, 0, 0, 0}, {0, 0, 3, 0, 0});
    // With true the clear icon goes on Blue's own slot; with false it goes off there and Blue's
    // small mark lights up instead.
    ui.ChangeAllClearGoalCount(BallType::Blue, true);
    EXPECT_TRUE(ui.IsSlotClearIconShown(GoalSlot::Blue));
    EXPECT_FALSE(hud::IsShown(e().goals.starAllClearMarks[2]));
    ui.ChangeAllClearGoalCount(BallType::Blue, false);
    EXPECT_FALSE(ui.IsSlotClearIconShown(GoalSlot::Blue));
    EXPECT_TRUE(hud::IsShown(e().goals.starAllClearMarks[2]));
    ui.ChangeAllClearGoalCount(BallType::End, true);  // not a colour
    EXPECT_FALSE(ui.IsSlotClearIconShown(GoalSlot::AllStar));

    ui.SetBallCount(BallType::Green, 4);
    EXPECT_EQ(ui.SlotCountText(GoalSlot::Green), "4");
    // Rock is a ball type without a colour slot. The 9 appears nowhere else in this test, so
    // finding it in any slot would mean a stray write.
    ui.SetBallCount(BallType::Rock, 9);  // not a colour: nothing written
    for (int slot = 0; slot < kGoalSlotCount; ++slot) EXPECT_NE(ui.SlotCountText(static_cast<GoalSlot>(slot)), "9");
}

TEST_F(HudStateTest, RankedPanelFollowsTheMode) {
    struct Case {
        RankGameType type;
        bool score, link, combo, drop;
    };
    // The turn and time versions of a mode share a panel. The cases run on one HUD without a
    // reset, so each call must also hide its predecessor's panel: TurnLink has to put out the
    // score panel TimeScore left on. End shows none of the four.
    const Case cases[] = {
        {RankGameType::TurnScore, true, false, false, false}, {RankGameType::TimeScore, true, false, false, false},
        {RankGameType::TurnLink, false, true, false, false},  {RankGameType::TimeLink, false, true, false, false},
        {RankGameType::Combo, false, false, true, false},     {RankGameType::TurnDrop, false, false, false, true},
        {RankGameType::TimeDrop, false, false, false, true},  {RankGameType::End, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The survive panel is switched on by hand before each call, because its check would
        // otherwise pass even if the call left that panel alone.
        hud::Show(e().rank.survive, true);
        ui.SetRankGameGoalUI(c.type);
        const int type = ToInt(c.type);
        EXPECT_EQ(hud::IsShown(e().rank.bestScore), c.score) << type;
        EXPECT_EQ(hud::IsShown(e().rank.bestLink), c.link) << type;
        EXPECT_EQ(hud::IsShown(e().rank.bestCombo), c.combo) << type;
        EXPECT_EQ(hud::IsShown(e().rank.bestDrop), c.drop) << type;
        EXPECT_FALSE(hud::IsShown(e().rank.survive)) << type;
    }
}

TEST_F(HudStateTest, RankedNumbersAreWrittenAsPlainDecimals) {
    // Holds the setter and the one text it must write. The number 12345 is long enough to reveal a
    // thousands separator or a cut-off digit.
    struct Case {
        const char* name;
        std::function<void(int)> write;
        HudObject text;
    };
    const Case cases[] = {
        {"target link", [this](int v) { ui.SetTargetRankLink(v); }, e().rank.targetLink},
        {"target combo", [this](int v) { ui.SetTargetRankCombo(v); }, e().rank.targetCombo},
        {"target drop", [this](int v) { ui.SetTargetRankDrop(v); }, e().rank.targetDrop},
        {"best score", [this](int v) { ui.SetBestRankScore(v); }, e().rank.bestScoreText},
        {"best link", [this](int v) { ui.SetBestRankLink(v); }, e().rank.bestLinkText},
        {"best combo", [this](int v) { ui.SetBestRankCombo(v); }, e().rank.bestComboText},
        {"best drop", [this](int v) { ui.SetBestDropCombo(v); }, e().rank.bestDropText},
    };
    for (const Case& c : cases) {
        c.write(12345);
        EXPECT_EQ(hud::TextOf(c.text), "12345") << c.name;
    }
    // The rush target fills two texts from one call, so different values are used to expose
    // swapped arguments.
    ui.SetTargetRankRush(3, 808);
    EXPECT_EQ(hud::TextOf(e().rank.rushLevel), "3");
    EXPECT_EQ(hud::TextOf(e().rank.rushScore), "808");
}

TEST_F(HudStateTest, OverLinkGaugeWithoutAMaximumStaysEmpty) {
    ui.SetActiveOverLinkGauge(true);
    // A maximum of 0 must give an empty gauge without the full effect, although 4 is above it;
    // dividing by it would give no usable fill.
    ui.SetOverLinkGauge(4, 0);
    EXPECT_FLOAT_EQ(hud::FillOf(e().rank.overGaugeFill), 0.0f);
    EXPECT_FALSE(hud::IsShown(e().rank.overLinkEffect));
    ui.SetOverLinkGauge(9, 6);  // past the line the gauge stays full
    EXPECT_TRUE(hud::IsShown(e().rank.overLinkEffect));
    // The number is not limited to the line: 9 of 6 still reads 9.
    EXPECT_EQ(hud::TextOf(e().rank.overGaugeCount), "9");
    ui.SetOverLinkGaugeIconRank();
    EXPECT_EQ(hud::PictureOf(e().rank.overGaugeIcon), "overIcon");
}

TEST_F(HudStateTest, ScoreCountersAndTheScoreGoal) {
    ui.DrawScore(300);
    // The effect variant adds to the score, 300 + 64 = 364, and both the number and its two texts
    // are right without the loop having run.
    ui.DrawScoreWithEffect(64);
    EXPECT_EQ(ui.uiScore, 364);
    EXPECT_EQ(hud::TextOf(e().top.scoreValue), "364");
    EXPECT_EQ(hud::TextOf(e().rank.targetScore), "364");

    ui.SetTargetScore(1500);
    // The target is shown as a number until the goal is cleared; then the text is emptied and the
    // icon takes its place.
    EXPECT_EQ(hud::TextOf(e().goals.scoreCount), "1500");
    ui.SetClearScoreGoalUI();
    EXPECT_EQ(hud::TextOf(e().goals.scoreCount), "");
    EXPECT_TRUE(hud::IsShown(e().goals.scoreClearIcon));

    ui.SetTargetComboCount(12);
    EXPECT_FALSE(hud::IsShown(e().goals.comboClearIcon));
    ui.ChangeComboGoalClear();
    EXPECT_TRUE(hud::IsShown(e().goals.comboClearIcon));

    ui.ShowScoreBarStar(true);  // the score bar never carries stars
    EXPECT_FALSE(hud::IsShown(e().top.sliderStars));
}

TEST_F(HudStateTest, LimitCounterShowsTheLimitOfTheStage) {
    // Choosing one limit must hide the other's counter, so the test switches from time to turns on
    // the same HUD.
    ui.SetGameLimitUI(LimitType::Time);
    EXPECT_TRUE(hud::IsShown(e().top.limitTime));
    EXPECT_FALSE(hud::IsShown(e().top.limitTurn));
    // The order matters: a time that is not a finite number leaves the text as it was, so the last
    // two entries expect the 9.5 written just before them. Whole seconds are written without a
    // decimal.
    const std::pair<double, const char*> times[] = {
        {45.0, "45"}, {0.0, "0"}, {9.5, "9.5"}, {std::nan(""), "9.5"}, {HUGE_VAL, "9.5"}};
    for (auto [second, text] : times) {
        ui.DrawTimeCount(second);
        EXPECT_EQ(hud::TextOf(e().top.timeValue), text) << second;
    }
    ui.SetGameLimitUI(LimitType::Turn);
    EXPECT_FALSE(hud::IsShown(e().top.limitTime));
    EXPECT_TRUE(hud::IsShown(e().top.limitTurn));
    ui.DrawLeftTurn(0);
    EXPECT_EQ(hud::TextOf(e().top.leftTurn), "0");
}

// The warning character slides in at once, stands for 1.25 s, slides out and is gone 0.75 s later.
TEST_F(HudStateTest, WarningCharacterSlidesOutAfterItsStand) {
    const HudObject character = e().top.timeWarnChar;
    ui.ShowTimeWarnCharEffect();
    EXPECT_TRUE(character->IsTweening(engine::TweenProperty::Position));
    // Read before the loop runs, so this is the place where the slide begins. The character must
    // be back here before it is hidden.
    const engine::Vec2 start = character->localPosition();
    RunSeconds(1.2);
    EXPECT_FALSE(character->IsTweening(engine::TweenProperty::Position)) << "standing";
    const engine::Vec2 standing = character->localPosition();
    EXPECT_NE(standing, start);
    // Now at 1.3 s, just past the 1.25 s stand.
    RunSeconds(0.1);
    EXPECT_TRUE(character->IsTweening(engine::TweenProperty::Position)) << "sliding out";
    RunSeconds(0.6);
    // At 1.9 s the slide out has finished but the character is still switched on; the last step
    // reaches 2.0 s, where it is hidden.
    EXPECT_TRUE(hud::IsShown(character));
    EXPECT_EQ(character->localPosition(), start);
    RunSeconds(0.1);
    EXPECT_FALSE(hud::IsShown(character));
}

TEST_F(HudStateTest, ShuffleGaugeByValue) {
    struct Case {
        float value;
        float red;
        float main;
        bool markAtRest;
    };
    // Red fills with the part above 1, so 1.75 gives 0.75, and the main gauge stays empty until 2.
    // The minus mark rests below 2 and disappears at 2.
    const Case cases[] = {{0.0f, 0.0f, 0.0f, true}, {1.0f, 0.0f, 0.0f, true}, {1.75f, 0.75f, 0.0f, true}, {2.0f, 1.0f, 1.0f, false}};
    const HudObject mark = e().bottom.moveMinus;
    for (const Case& c : cases) {
        // Ends the move-minus effect before each value, so that the mark's visibility comes from
        // the gauge call and not from the case before.
        ui.OnFinishedMoveMinusEffect();
        ui.DrawShuffleGauge(c.value);
        EXPECT_FLOAT_EQ(hud::FillOf(e().bottom.shuffleGaugeRed), c.red) << c.value;
        EXPECT_FLOAT_EQ(hud::FillOf(e().bottom.shuffleGauge), c.main) << c.value;
        EXPECT_EQ(hud::IsShown(mark), c.markAtRest) << c.value;
    }
}

// A gauge drawn while the move-minus effect fades puts the mark back at rest, whole.
TEST_F(HudStateTest, ShuffleGaugeCutsAMoveMinusEffectOffCleanly) {
    const HudObject mark = e().bottom.moveMinus;
    ui.ShowMoveMinusEffect(false);
    EXPECT_EQ(hud::PictureOf(e().bottom.shuffleText), "minus");
    RunSeconds(0.4);
    // An assertion that stops the test, since the checks below mean nothing unless the fade has
    // really begun.
    ASSERT_LT(mark->alpha(), 1.0f);
    // Drawing the gauge has to stop the tween and also restore alpha 1 and the resting scale of
    // 0.4; stopping alone would freeze the mark half faded.
    ui.DrawShuffleGauge(1.0f);
    EXPECT_TRUE(hud::IsShown(mark));
    EXPECT_FALSE(mark->IsTweening());
    EXPECT_FLOAT_EQ(mark->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(mark->localScale().x, 0.4f);
    // Runs well past the moment of the cut, so that a leftover end step of the effect would have
    // hidden the mark.
    RunSeconds(1.0);
    EXPECT_TRUE(hud::IsShown(mark)) << "the cut-off effect does not finish later";
}

// The pop-ups with one element start over on a new call: the first call's end neither hides
// the second early nor moves it.
TEST_F(HudStateTest, SingleElementPopUpsRestartOnANewCall) {
    // One reusable pop-up: how to show it, the element it uses, and how long one showing lasts in
    // seconds. The chain grade and the warning character take no position, so they ignore x.
    struct Case {
        const char* name;
        std::function<void(float x)> show;
        HudObject element;
        double lasts;
    };
    const Case cases[] = {
        {"score gain", [this](float x) { ui.DrawScoreUpExpect(40, {x, 0.0f}, 0); }, e().field.scoreUpValue, 1.2},
        {"boss damage", [this](float x) { ui.ShowBossDamageAt({x, 0.0f}, 2); }, e().field.bossDamage, 1.5},
        {"chain grade", [this](float) { ui.ShowChainEffect(DataMaster::KillEffectType::Amazing, BallType::Green); },
         e().field.chainEffect, 1.5},
        {"warning character", [this](float) { ui.ShowTimeWarnCharEffect(); }, e().top.timeWarnChar, 2.0},
    };
    for (const Case& c : cases) {
        ui.Init();
        c.show(-1.0f);
        // The second call comes while the first is still up. The checks then fall 0.15 s before
        // and after the second one's end. For the score gain, the first ends at 1.2 s and the
        // second at 2.1 s, so it must be on at 1.95 s and off at 2.25 s.
        RunSeconds(0.9);
        c.show(1.0f);
        RunSeconds(c.lasts - 0.15);
        EXPECT_TRUE(hud::IsShown(c.element)) << c.name << " outlived by the first call's end";
        RunSeconds(0.3);
        EXPECT_FALSE(hud::IsShown(c.element)) << c.name;
    }
    ui.Init();
    ui.DrawScoreUpExpect(40, {-1.0f, 0.0f}, 0);
    RunSeconds(0.2);
    ui.DrawScoreUpExpect(60, {1.0f, 0.0f}, 0);
    // The gain starts half a unit above the point it is given, hence y = 0.5. No time passes after
    // the second call, so any offset here would come from the first call's movement.
    const engine::Vec2 start = ui.ChangeUIVector({1.0f, 0.5f});
    EXPECT_EQ(e().field.scoreUpValue->localPosition(), start);
    EXPECT_EQ(hud::TextOf(e().field.scoreUpValue), "+60");
}

TEST_F(HudStateTest, DisarmingAnItemPutsItsCaptionsOut) {
    ui.SetItemButton(0, true);
    ui.SetItemButtonEffect(ItemType::Hammer, true);
    EXPECT_EQ(hud::PictureOf(e().bottom.itemText), "caption_0");
    // The caption and hints are shared by the item buttons, so disarming must put them out as well
    // as swap the slot's cross back to its normal image.
    ui.SetItemButtonEffect(ItemType::Hammer, false);
    const ItemSlotElements& hammer = e().bottom.items[0];
    EXPECT_FALSE(hud::IsShown(e().bottom.itemText));
    EXPECT_FALSE(hud::IsShown(e().bottom.hintClear));
    EXPECT_FALSE(hud::IsShown(e().bottom.hintReplace));
    EXPECT_FALSE(hud::IsShown(hammer.cancelImage));
    EXPECT_TRUE(hud::IsShown(hammer.unlockImage));
    ui.SetItemButton(0, false);
    EXPECT_TRUE(hud::IsShown(hammer.lockImage));
    EXPECT_FALSE(hud::IsShown(hammer.useButton));
}

// A slot switched off (as a lesson does) shows the padlock, not the armed item's cross, also when
// the item was armed at the time; switched on again it shows the item.
TEST_F(HudStateTest, SwitchedOffItemSlotLooksLockedNotArmed) {
    // The second round arms the item first. Switching off must then clear the armed look too, or
    // the cross and the padlock would show together.
    for (const bool armedFirst : {false, true}) {
        ui.SetItemButton(0, true);
        if (armedFirst) ui.SetItemButtonEffect(ItemType::Hammer, true);
        ui.SetItemButton(0, false);
        const ItemSlotElements& hammer = e().bottom.items[0];
        EXPECT_TRUE(hud::IsShown(hammer.lockImage)) << armedFirst;
        EXPECT_FALSE(hud::IsShown(hammer.cancelImage)) << armedFirst;
        EXPECT_FALSE(hud::IsShown(hammer.unlockImage)) << armedFirst;
        // Switching on again brings back the plain item, not the armed state it had before.
        ui.SetItemButton(0, true);
        EXPECT_FALSE(hud::IsShown(hammer.lockImage)) << armedFirst;
        EXPECT_FALSE(hud::IsShown(hammer.cancelImage)) << armedFirst;
        EXPECT_TRUE(hud::IsShown(hammer.unlockImage)) << armedFirst;
    }
}

}  // namespace
}  // namespace berrova::testing
