// The HUD in a real play scene (the play fixture with the HUD built): the play controller drives
// it through a stage start, and the popup buttons reach the play controller.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "play/game_master.h"
#include "play/play_fixture.h"
#include "profile/player_info_manager.h"
#include "scene/hud_scene_builder.h"
#include "stage_data/db_manager.h"
#include "stage_data/stage_info.h"

namespace berrova::testing {
namespace {

// Runs a stage through the real play controller and main loop. Every frame should go through
// Frame(), since that is where the banner flags are recorded.
class PlayHudTest : public PlayTest {
protected:
    PlayHudTest() : PlayTest(Hud::Built) {}

    // Hides the base class's AddStage, hence the qualified call below. The record is taken by
    // value so it can be changed here, and the limit arguments replace whatever limit the record
    // carried.
    void AddStage(int stage, DataMaster::LimitType limit, int limitValue, StageInfo info = {}) {
        info.stageNum = stage;
        info.limitType = limit;
        info.limit = limitValue;
        PlayTest::AddStage(info);
    }

    // Starts the stage and runs until play is allowed, noting whether the go banner showed.
    void StartStage(int stage) {
        profile->InitStageInfo(stage);
        gm->StartGame();
        // Stops at the first playable frame. At the fixed step, where 75 frames make 1.5 s, the
        // cap of 3000 frames is 60 s of play, so a stage that hangs fails the assertion below and
        // does not loop forever.
        for (int i = 0; i < 3000 && !(gm->isGameMode && view().Playable()); ++i) Frame();
        // ASSERT leaves only this helper. The calling test goes on after the failure has been
        // recorded.
        ASSERT_TRUE(gm->isGameMode && view().Playable()) << "the stage never became playable";
    }

    // The banners come and go while a test is still stepping frames, so they are sampled after
    // each frame and remembered with an or. Looking at the overlay afterwards would miss a banner
    // that has already closed.
    void Frame() {
        loop->RunFrame(engine::MainLoop::kFixedStep);
        const OverlayElements& o = ui->elements().overlay;
        sawReady = sawReady || hud::IsShown(o.stageReady);
        sawGo = sawGo || hud::IsShown(o.stageGo);
    }

    // What a tap at a UI point reaches.
    engine::SceneObject* TapTarget(engine::Vec2 ui_point) const {
        // Searches from the scene root, so whatever lies over a button counts as well. The result
        // is null when the point reaches nothing clickable, as under the pause popup's dim.
        return engine::FindClickTarget(scene->Root(), ui_point);
    }

    // These flags are not cleared within a test, so they cover the frames run inside StartStage
    // too. GoogleTest builds a new fixture for each test, which starts them at false.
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
    // Colours 0 and 2 have counts and become the Yellow and Blue slots, and entry 1 of the special
    // goals becomes BombM. Three open slots stand 150 apart around the middle, here shifted by
    // none: -75, 0 and 75 are the x values the row must give.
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
    // Counts the shown slots first, because the loop below looks at the expected ones only and
    // would not notice an extra slot.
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
    // Up to 4 s of frames, ending as soon as go is seen. Ready may already have been recorded
    // during StartStage.
    for (int i = 0; i < 200 && !sawGo; ++i) Frame();
    EXPECT_TRUE(sawReady);
    EXPECT_TRUE(sawGo);
    EXPECT_TRUE(hud::IsShown(ui->elements().top.limitTime));
}

TEST_F(PlayHudTest, PauseAndResumeThroughTheirButtons) {
    AddStage(42, DataMaster::LimitType::Turn, 20);
    StartStage(42);
    // The button is found by tapping its layout position, so the test also proves that nothing
    // covers it during play.
    engine::SceneObject* pause = TapTarget(HudLayout::pauseButton);
    ASSERT_NE(pause, nullptr);
    pause->button()->Click();
    EXPECT_TRUE(ui->IsActivedPausePopup());
    EXPECT_FALSE(view().Playable());

    for (int i = 0; i < 30; ++i) Frame();  // the popup slides in on real time
    // The dim keeps taps away from the HUD below the popup.
    EXPECT_EQ(TapTarget(HudLayout::pauseButton), nullptr);
    // The name lookup serves only to learn where the button stands. The click goes to whatever a
    // tap at that place reaches, and the name check confirms that it is the same button.
    const engine::SceneObject* resumeButton = ui->elements().popups.pauseFrame->Find("buttonResume");
    ASSERT_NE(resumeButton, nullptr);
    engine::SceneObject* resume = TapTarget(resumeButton->WorldPosition());
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->name(), "buttonResume");
    resume->button()->Click();
    EXPECT_FALSE(ui->IsActivedPausePopup());
    // Closing the popup is not enough: resuming must also allow play again, after the pause took
    // it away.
    EXPECT_TRUE(view().Playable());
}

// Every goal that is one remaining count draws it in its own slot, lowers it there under the
// shared rule and, for some kinds, marks the score slot cleared when it is met.
struct CountGoalCase {
    // Also names the test instance, so it must be unique in the list and made of letters, digits
    // or underscores.
    const char* name;
    DataMaster::GoalType goal;
    GoalSlot slot;
    // Plain function pointers are enough here, because the lambdas in the list below capture
    // nothing.
    void (*setThree)(StageInfo&);      // a record whose goal is three
    void (*takeOff)(GameMaster&, int);  // the goal's named decrement
    bool showsClearMark;
};

// Joins the play fixture with the parameter interface, so one test body runs for every kind in the
// list.
class CountGoalSlots : public PlayHudTest, public ::testing::WithParamInterface<CountGoalCase> {};

TEST_P(CountGoalSlots, CountDownInTheirSlotAndMarkTheClearAsTheirKindDoes) {
    const CountGoalCase& c = GetParam();
    StageInfo info;
    info.goalTypes = {c.goal};
    c.setThree(info);
    AddStage(44, DataMaster::LimitType::Turn, 20, info);
    StartStage(44);
    EXPECT_TRUE(ui->IsSlotShown(c.slot));
    EXPECT_EQ(ui->SlotCountText(c.slot), "3");

    // The text is read 100 frames, or 2 s, after the decrement, so the slot need not show the new
    // count on the same frame.
    c.takeOff(*gm, 1);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(ui->SlotCountText(c.slot), "2");

    c.takeOff(*gm, 5);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(ui->SlotCountText(c.slot), "") << "five off two leaves 0, which shows no number";
    // A count of 0 does not bring up the mark by itself. It may appear only after CheckCompleteAll
    // has found the stage complete.
    EXPECT_FALSE(hud::IsShown(ui->elements().goals.scoreClearIcon));
    gm->CheckCompleteAll();
    EXPECT_TRUE(view().StageClear());
    // Compares with the expected flag in both directions, so a kind that should leave the mark
    // hidden fails if it appears.
    EXPECT_EQ(hud::IsShown(ui->elements().goals.scoreClearIcon), c.showsClearMark);
}

using Goal = DataMaster::GoalType;
// Each record adds up to a goal of three, also where the count is split over several entries:
// frogs 1 + 1 + 1, ice 2 + 0 + 1, jails 2 + 1 and UFOs 1 + 2. A new kind needs the same total,
// because the test expects "3", then "2", then an empty text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CountGoalSlots,
    ::testing::Values(
        CountGoalCase{"Rock", Goal::Rock, GoalSlot::Rock, [](StageInfo& i) { i.rockGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeRockGoalCount(n); }, true},
        CountGoalCase{"Bat", Goal::Bat, GoalSlot::Bat, [](StageInfo& i) { i.batGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeBatGoalCount(n); }, true},
        CountGoalCase{"Ghost", Goal::Ghost, GoalSlot::Ghost, [](StageInfo& i) { i.ghostGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeGhostGoalCount(n); }, true},
        CountGoalCase{"Jelly", Goal::Jelly, GoalSlot::Jelly, [](StageInfo& i) { i.jellyGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeJellyGoalCount(n); }, true},
        CountGoalCase{"Frog", Goal::Frog, GoalSlot::Frog, [](StageInfo& i) { i.frogCounts = {1, 1, 1}; },
                      [](GameMaster& g, int n) { g.ChangeFrogGoalCount(n); }, false},
        CountGoalCase{"Ice", Goal::Ice, GoalSlot::Ice, [](StageInfo& i) { i.iceCounts = {2, 0, 1}; },
                      [](GameMaster& g, int n) { g.ChangeIceGoalCount(n); }, false},
        CountGoalCase{"SpiderWeb", Goal::SpiderWeb, GoalSlot::Web, [](StageInfo& i) { i.webGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeWebGoalCount(n); }, false},
        CountGoalCase{"Jail", Goal::Jail, GoalSlot::Jail, [](StageInfo& i) { i.jailCounts = {0, 2, 0, 1, 0}; },
                      [](GameMaster& g, int n) { g.ChangeJailGoalCount(n); }, false},
        CountGoalCase{"Reaper", Goal::Reaper, GoalSlot::Reaper, [](StageInfo& i) { i.reaperGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeReaperGoalCount(n); }, false},
        CountGoalCase{"TimeBomb", Goal::TimeBomb, GoalSlot::TimeBomb, [](StageInfo& i) { i.timeBombGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeTimeBombGoalCount(n); }, false},
        CountGoalCase{"UFO", Goal::UFO, GoalSlot::UFO, [](StageInfo& i) { i.ufoGoals = {1, 0, 2, 0, 0}; },
                      [](GameMaster& g, int n) { g.ChangeUFOGoalCount(n); }, true},
        CountGoalCase{"Over", Goal::Over, GoalSlot::Over, [](StageInfo& i) { i.overGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeOverGoalCount(n); }, true},
        CountGoalCase{"Drop", Goal::Drop, GoalSlot::Drop, [](StageInfo& i) { i.dropGoal = 3; },
                      [](GameMaster& g, int n) { g.ChangeDropGoalCount(n); }, true}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Ranked games
// ---------------------------------------------------------------------------

class RankedHudTest : public PlayHudTest {
protected:
    // With these records in place, the tests can start stages 9901 and 9902 without adding them
    // first.
    RankedHudTest() { db->InitAdv(); }  // the modes' built-in records

    // Checks before each frame and once more after the last, so a condition met by the final frame
    // still counts and one that already holds runs no frame. The default of 1500 frames is 30 s.
    bool FramesUntil(const std::function<bool()>& done, int frames = 1500) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    void EndTurns() {
        // Leaves one turn, so that finishing it uses up the limit. The continue popup opens some
        // frames later, which is why the helper waits for it.
        gm->leftTurn = 1;
        gm->FinishTurn();
        ASSERT_TRUE(FramesUntil([&] { return ui->IsActivedRankContinuePopup(); })) << "no ranked continue";
    }
    void Press(const HudObject frame, const char* name) {
        // Looks through all levels below the frame and clicks directly, with no tap search. It
        // works while a popup is still sliding, but says nothing about whether a tap would reach
        // the button.
        engine::SceneObject* button = frame->FindInDescendants(name);
        ASSERT_NE(button, nullptr) << name;
        button->button()->Click();
    }
};

TEST_F(RankedHudTest, TheRankedContinueOfferShowsTheRecordAndTheResultThenTheGradedResult) {
    // The record is stored before the stage starts, because the top panel must show it as soon as
    // play begins.
    profile->SetRankScore(DataMaster::RankGameType::TurnScore, 5000);
    StartStage(9901);
    const HudElements& e = ui->elements();
    EXPECT_TRUE(hud::IsShown(e.rank.topMark));
    EXPECT_TRUE(hud::IsShown(e.rank.bestScore));
    EXPECT_EQ(hud::TextOf(e.rank.bestScoreText), "5000");
    // AddScore adds to the score, so passing the difference lands on exactly 3700 whatever has
    // been scored by now.
    gm->AddScore(3700 - profile->Score());

    EndTurns();
    EXPECT_TRUE(hud::IsShown(e.popups.rankContinueFrame));
    EXPECT_FALSE(hud::IsShown(e.popups.continueFrame));
    EXPECT_EQ(hud::TextOf(e.popups.rankContinueBest), "5000");
    EXPECT_EQ(hud::TextOf(e.popups.rankContinueScore), "3700");

    Press(e.popups.rankContinueFrame, "buttonRankGiveUp");
    // Giving up closes the offer, and the graded result follows after some frames.
    ASSERT_TRUE(FramesUntil([&] { return ui->IsActivedRankClearPopup(); }));
    EXPECT_FALSE(hud::IsShown(e.popups.rankContinueFrame));
    EXPECT_TRUE(hud::IsShown(e.popups.rankClearFrame));
    EXPECT_FALSE(hud::IsShown(e.popups.rankClearNew)) << "3700 is no new record over 5000";
    EXPECT_EQ(hud::PictureOf(e.popups.rankClearMark), "hud/rank_mark_8");
    EXPECT_EQ(hud::PictureOf(e.popups.rankClearTitle), "hud/rank_title_0");
    EXPECT_EQ(hud::TextOf(e.popups.rankClearBest), "5000");

    // The board button: this device's board of the mode, with the game just played on it, lit.
    Press(e.popups.rankClearFrame, "buttonShowMyRank");
    ASSERT_TRUE(ui->IsActivedRankBoardPopup());
    // The board lists the game just played and not the 5000, which was stored as the best score
    // without a game. That puts 3700 in first place and leaves the second row hidden.
    EXPECT_EQ(ui->rankBoardShown, (std::vector<int64_t>{3700}));
    EXPECT_TRUE(hud::IsShown(e.popups.rankBoardFrame));
    EXPECT_EQ(hud::TextOf(e.popups.rankBoardPlaces[0]), "1");
    EXPECT_EQ(hud::TextOf(e.popups.rankBoardScores[0]), "3700");
    EXPECT_FALSE(hud::IsShown(e.popups.rankBoardScores[1]));
    EXPECT_EQ(hud::PictureOf(e.popups.rankBoardTitle), "hud/rank_title_0");
    Press(e.popups.rankBoardFrame, "buttonRankBoardClose");
    EXPECT_FALSE(ui->IsActivedRankBoardPopup());
    EXPECT_FALSE(hud::IsShown(e.popups.rankBoardFrame));
    EXPECT_TRUE(ui->IsActivedRankClearPopup()) << "the result stays under the board";
}

TEST_F(RankedHudTest, ATopGradeRecordShowsTheNewAndTopGoldMarks) {
    StartStage(9901);
    // No best score was stored in this test, so 31000 is a new record, and it is high enough for
    // mark 0, the grade that also brings the second gold mark.
    gm->AddScore(31000 - profile->Score());
    EndTurns();
    // Calls the controller directly, as the way through the popup's button is covered by the test
    // above.
    gm->OnClickedGiveUpButton();
    const HudElements& e = ui->elements();
    ASSERT_TRUE(FramesUntil([&] { return ui->IsActivedRankClearPopup(); }));
    EXPECT_TRUE(hud::IsShown(e.popups.rankClearNew));
    EXPECT_TRUE(hud::IsShown(e.popups.rankNewRecordGold));
    EXPECT_TRUE(hud::IsShown(e.popups.rankNewRecordSGold));
    EXPECT_EQ(hud::PictureOf(e.popups.rankClearMark), "hud/rank_mark_0");
    EXPECT_EQ(hud::TextOf(e.popups.rankClearBest), "31000");
}

TEST_F(RankedHudTest, TheLinkModesShowTheChainGaugeAndTheLongestChain) {
    // For the link modes the stored value is a chain length and not a score, and it must appear in
    // the bestLink text.
    profile->SetRankScore(DataMaster::RankGameType::TurnLink, 17);
    StartStage(9902);
    const HudElements& e = ui->elements();
    EXPECT_TRUE(hud::IsShown(e.rank.overLinkGauge));
    EXPECT_EQ(hud::TextOf(e.rank.overGaugeCountMax), "3");
    EXPECT_TRUE(hud::IsShown(e.rank.bestLink));
    EXPECT_EQ(hud::TextOf(e.rank.bestLinkText), "17");
    // No chain has been made yet, so the current value starts at 0 beside the stored 17.
    EXPECT_EQ(hud::TextOf(e.rank.targetLink), "0");
}

TEST_F(RankedHudTest, AnOrdinaryStageShowsNeitherTheRankedMarkNorTheChainGauge) {
    AddStage(40, DataMaster::LimitType::Turn, 20);
    StartStage(40);
    EXPECT_FALSE(hud::IsShown(ui->elements().rank.topMark));
    EXPECT_FALSE(hud::IsShown(ui->elements().rank.overLinkGauge));
}

}  // namespace
}  // namespace berrova::testing
