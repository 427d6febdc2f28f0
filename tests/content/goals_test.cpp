// The goal model on the real play scene: what each goal test looks at, the win
// once every goal is met, the shared decrement rule and the colour goals that
// wait for the clear-all-colours goal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/content_fixture.h"
#include "play/ball.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;
using RankGameType = DataMaster::RankGameType;

// The ordinary stage number of these tests; stage 1 is used on its own below because it starts
// with special goal handling.
constexpr int kStage = 60;

// ---------------------------------------------------------------------------
// A stage with no goals
// ---------------------------------------------------------------------------

struct NoGoalCase {
    std::string name;
    RankGameType rank;
    bool isDebug;
    // Doubles as the expected end of play: a won stage is no longer playable, and one that is not
    // won still is.
    bool isWon;
};

class NoGoalStage : public ContentTest, public ::testing::WithParamInterface<NoGoalCase> {};

// With no open goal there is nothing to wait for, so the goal check that follows the first chain
// should win the stage. The win must come from that check and not from starting the stage, which
// is why StageClear is also read before the chain. A ranked game and debug mode each hold the win
// back.
TEST_P(NoGoalStage, IsWonByTheFirstGoalCheckOfPlay) {
    const NoGoalCase& c = GetParam();
    AddStage(OneColour(kStage, 12, LimitType::Turn, 10));
    StartStage(kStage);
    ASSERT_FALSE(view().StageClear()) << "won before any goal check";
    // Both switches are set once the stage is running and before the chain, whose goal check is
    // the first to read them here.
    gm->rankGameType = c.rank;
    gm->isDebugMode = c.isDebug;

    ChainOfThree();

    EXPECT_EQ(view().StageClear(), c.isWon);
    EXPECT_EQ(view().Playable(), !c.isWon);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoGoalStage,
                         ::testing::Values(NoGoalCase{"OrdinaryStage", RankGameType::End, false, true},
                                           NoGoalCase{"RankedGameEndsOnItsOwn", RankGameType::TurnScore, false, false},
                                           NoGoalCase{"DebugModeNeverWins", RankGameType::End, true, false}),
                         [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------
// Each test clears its own goal
// ---------------------------------------------------------------------------

struct GoalCase {
    // Names the case in the test output, through the name function at the end of the suite below.
    std::string name;
    GoalType goal;
    std::function<void(StageInfo&)> setUp;      // one unit of the goal in the record
    std::function<void(GameMaster&)> meet;      // takes that unit off as play would
    // Picks out the one flag that this goal's test should set, so a goal test that sets a
    // neighbour's flag fails.
    std::function<bool(const GameMaster&)> flag;
};

class GoalTests : public ContentTest, public ::testing::WithParamInterface<GoalCase> {};

// The stage has a single goal with one unit left, or a small target for score and combo. The first
// check proves the goal starts open, so the flag seen after `meet` can only come from the progress
// made there.
TEST_P(GoalTests, EachTestClearsItsOwnGoalAndThenTheStageIsWon) {
    const GoalCase& c = GetParam();
    StageInfo info = OneColour(kStage, 20, LimitType::Turn, 10);
    info.goalTypes = {c.goal};
    c.setUp(info);
    AddStage(info);
    StartStage(kStage);

    gm->CheckCompleteAll();
    EXPECT_FALSE(c.flag(*gm)) << "met before any progress";
    EXPECT_FALSE(view().StageClear());

    c.meet(*gm);
    // Progress changes a count; the flags and the win are read after a goal check has looked at
    // that count.
    gm->CheckCompleteAll();
    EXPECT_TRUE(c.flag(*gm));
    EXPECT_TRUE(view().StageClear());
    // This covers the flags of goals the stage does not have as well. They have to read as met,
    // since the win needs the whole set to be true.
    for (bool* flag : gm->GoalFlags()) EXPECT_TRUE(*flag);
}

// The frog, ice and jail rows fill in only piece counts, yet their goals start open with one unit
// to go. Indexed goals are matched to their type: star slot 0 goes with Yellow and special slot 1
// with BombM. Score climbs by 25 to its target of 25, and combo is met by writing comboCount
// directly, as it is a level reached and not a count taken down. ClearAllStar has no row and is
// tested at the end.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GoalTests,
    ::testing::Values(
        GoalCase{"Star", GoalType::Star, [](StageInfo& i) { i.starGoals[0] = 1; },
                 [](GameMaster& g) { g.ChangeGoalCount(BallType::Yellow, 1); },
                 [](const GameMaster& g) { return g.isClearStarGoal; }},
        GoalCase{"Special", GoalType::Special, [](StageInfo& i) { i.specialGoals[1] = 1; },
                 [](GameMaster& g) { g.ChangeBombGoalCount(DataMaster::BombType::BombM, 1); },
                 [](const GameMaster& g) { return g.isClearSpecialGoal; }},
        GoalCase{"Score", GoalType::Score, [](StageInfo& i) { i.scoreGoal = 25; },
                 [](GameMaster& g) { g.AddScore(25); },
                 [](const GameMaster& g) { return g.isClearScoreGoal; }},
        GoalCase{"Rock", GoalType::Rock, [](StageInfo& i) { i.rockGoal = 1; },
                 [](GameMaster& g) { g.ChangeRockGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearRockGoal; }},
        GoalCase{"Bat", GoalType::Bat, [](StageInfo& i) { i.batGoal = 1; },
                 [](GameMaster& g) { g.ChangeBatGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearBatGoal; }},
        GoalCase{"Ghost", GoalType::Ghost, [](StageInfo& i) { i.ghostGoal = 1; },
                 [](GameMaster& g) { g.ChangeGhostGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearGhostGoal; }},
        GoalCase{"Jelly", GoalType::Jelly, [](StageInfo& i) { i.jellyGoal = 1; },
                 [](GameMaster& g) { g.ChangeJellyGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearJellyGoal; }},
        GoalCase{"Frog", GoalType::Frog, [](StageInfo& i) { i.frogCounts[0] = 1; },
                 [](GameMaster& g) { g.ChangeFrogGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearFrogGoal; }},
        GoalCase{"Ice", GoalType::Ice, [](StageInfo& i) { i.iceCounts[1] = 1; },
                 [](GameMaster& g) { g.ChangeIceGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearIceGoal; }},
        GoalCase{"SpiderWeb", GoalType::SpiderWeb, [](StageInfo& i) { i.webGoal = 1; },
                 [](GameMaster& g) { g.ChangeWebGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearWebGoal; }},
        GoalCase{"Jail", GoalType::Jail, [](StageInfo& i) { i.jailCounts[3] = 1; },
                 [](GameMaster& g) { g.ChangeJailGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearJailGoal; }},
        GoalCase{"Reaper", GoalType::Reaper, [](StageInfo& i) { i.reaperGoal = 1; },
                 [](GameMaster& g) { g.ChangeReaperGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearReaperGoal; }},
        GoalCase{"TimeBomb", GoalType::TimeBomb, [](StageInfo& i) { i.timeBombGoal = 1; },
                 [](GameMaster& g) { g.ChangeTimeBombGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearTimeBombGoal; }},
        GoalCase{"UFO", GoalType::UFO, [](StageInfo& i) { i.ufoGoals[2] = 1; },
                 [](GameMaster& g) { g.ChangeUFOGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearUFOGoal; }},
        GoalCase{"Over", GoalType::Over, [](StageInfo& i) { i.overGoal = 1; },
                 [](GameMaster& g) { g.ChangeOverGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearOverGoal; }},
        GoalCase{"Drop", GoalType::Drop, [](StageInfo& i) { i.dropGoal = 1; },
                 [](GameMaster& g) { g.ChangeDropGoalCount(1); },
                 [](const GameMaster& g) { return g.isClearDropGoal; }},
        GoalCase{"Combo", GoalType::Combo, [](StageInfo& i) { i.comboGoal = 2; },
                 [](GameMaster& g) { g.comboCount = 2; },
                 [](const GameMaster& g) { return g.isClearComboGoal; }}),
    [](const auto& p) { return p.param.name; });

// Three goals advance together, but jelly needs two units. After one unit each, rock and drop are
// met while jelly has one left, so the same check that sets two flags must not win the stage. The
// second jelly unit closes the last goal.
TEST_F(ContentTest, TheWinWaitsForTheLastOpenGoal) {
    StageInfo info = OneColour(kStage, 20, LimitType::Turn, 10);
    info.goalTypes = {GoalType::Rock, GoalType::Drop, GoalType::Jelly};
    info.rockGoal = 1;
    info.dropGoal = 1;
    info.jellyGoal = 2;
    AddStage(info);
    StartStage(kStage);

    gm->ChangeRockGoalCount(1);
    gm->ChangeDropGoalCount(1);
    gm->ChangeJellyGoalCount(1);
    gm->CheckCompleteAll();
    // Goals that are met show as cleared one by one, even though the stage itself is still open.
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Rock));
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Drop));
    EXPECT_FALSE(view().GoalCleared(DataMaster::GoalType::Jelly));
    EXPECT_FALSE(view().StageClear());

    gm->ChangeJellyGoalCount(1);
    gm->CheckCompleteAll();
    EXPECT_TRUE(view().StageClear());
}

// ---------------------------------------------------------------------------
// The decrement rule
// ---------------------------------------------------------------------------

struct DecrementCase {
    std::string name;
    // Written into the rock, BombL and Puple goals alike, so one row tests the same rule on three
    // counters.
    int start;
    // The amount handed to the change calls; it may be larger than what is left, or negative.
    int value;
    bool isGoal;  // the step has the goal at all
    int expected;
};

class Decrement : public ContentTest, public ::testing::WithParamInterface<DecrementCase> {};

// The expected count is the start less the value, stopped at zero: 3 - 5 gives 0, not -2. A
// negative value is ignored, so 3 with -4 stays 3 where plain subtraction would give 7. When the
// stage lacks the goal, the count keeps its starting value, although the record holds one.
TEST_P(Decrement, CountsNeverGoBelowZero) {
    const DecrementCase& c = GetParam();
    StageInfo info = OneColour(kStage, 12, LimitType::Turn, 10);
    // Both sets leave the record's counts in place; only the membership of the three goals
    // differs, which isolates the effect of having the goal.
    info.goalTypes = c.isGoal ? GoalSet{GoalType::Rock, GoalType::Special, GoalType::Star}
                              : GoalSet{GoalType::Score};
    info.scoreGoal = 100'000;
    info.rockGoal = c.start;
    // Slot 2 belongs to BombL and slot 3 of the star goals to Puple, the types passed to the
    // change calls below.
    info.specialGoals[2] = c.start;
    info.starGoals[3] = c.start;
    AddStage(info);
    StartStage(kStage);

    gm->ChangeRockGoalCount(c.value);
    gm->ChangeBombGoalCount(DataMaster::BombType::BombL, c.value);
    gm->ChangeGoalCount(BallType::Puple, c.value);

    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Rock), c.expected);
    EXPECT_EQ(gm->bombGoalCounts[2], c.expected);
    EXPECT_EQ(view().StarGoalLeft(DataMaster::BallType::Puple), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Decrement,
                         ::testing::Values(DecrementCase{"FiveOffThreeLeavesZero", 3, 5, true, 0},
                                           DecrementCase{"OneOffThree", 3, 1, true, 2},
                                           DecrementCase{"ZeroStaysZero", 0, 5, true, 0},
                                           DecrementCase{"NegativeTakesNothing", 3, -4, true, 3},
                                           DecrementCase{"NoSuchGoalChangesNothing", 3, 1, false, 3}),
                         [](const auto& p) { return p.param.name; });

// Stage 1 keeps one counter for burst balls of whatever kind, in place of a count per colour. The
// score goal is far out of reach and no points are added, so the win at the end shows that stage 1
// treats it as met from the start.
TEST_F(ContentTest, TheAllClearLessonCountsEveryBurstBall) {
    StageInfo info = OneColour(1, 35, LimitType::Turn, 30);
    info.goalTypes = {GoalType::Star, GoalType::Score};
    info.scoreGoal = 100'000;  // stage 1 sets every other goal as met
    AddStage(info);
    StartStage(1);
    // The counter starts at 24, which is neither the 35 balls nor the 30 turns given to the stage
    // above.
    EXPECT_EQ(gm->clearAllStarGoalCount, 24);
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Score));

    gm->ChangeGoalCount(BallType::Green, 3);
    gm->ChangeGoalCount(BallType::Rock, 1);
    // Three green and one rock come off together: 24 - 4 = 20. The rock counts although it is not
    // a colour.
    EXPECT_EQ(gm->clearAllStarGoalCount, 20);
    gm->ChangeGoalCount(BallType::White, 30);
    // Taking 30 from the remaining 20 stops at zero, the same floor as the other goal counts.
    EXPECT_EQ(gm->clearAllStarGoalCount, 0);
    gm->CheckCompleteAll();
    EXPECT_TRUE(view().StageClear());
}

// ---------------------------------------------------------------------------
// Colour goals behind the clear-all-colours goal
// ---------------------------------------------------------------------------

TEST_F(ContentTest, AStarGoalCountsOnlyOnceTheListedColoursAreCleared) {
    // Sixteen yellow balls are enough for two chains of three without a refill, which this kind of
    // stage does not do.
    StageInfo info = OneColour(kStage, 16, LimitType::Turn, 10);
    info.goalTypes = {GoalType::Star, GoalType::ClearAllStar};
    info.starGoals[0] = 10;
    info.clearStarGoals[1] = 1;  // green: there is none on this field
    AddStage(info);
    StartStage(kStage);
    // No green ball exists, but the goal stays open until a goal check has looked at the field.
    ASSERT_FALSE(view().GoalCleared(DataMaster::GoalType::ClearAllStar));
    ASSERT_FALSE(gm->isEnableRebornBall) << "a clear-all-colours step does not refill";

    // The chain's balls are counted before its goal tests find no green left.
    ChainOfThree();
    // Still the full 10: the clear-all goal was open while these three yellow balls were being
    // counted, so they earned nothing. The check at the end of the same chain then opens the way
    // for the next one.
    EXPECT_EQ(view().StarGoalLeft(DataMaster::BallType::Yellow), 10);
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::ClearAllStar));

    ChainOfThree();
    // The clear-all goal is now met, so this chain counts: 10 - 3 = 7. The star goal remains open,
    // and the stage with it.
    EXPECT_EQ(view().StarGoalLeft(DataMaster::BallType::Yellow), 7);
    EXPECT_FALSE(view().StageClear());
}

// On a field that does not refill, running out of chains normally ends the mission. The same two
// balls are judged twice, before and after a bomb is made, so the bomb is what turns the answer
// round.
TEST_F(ContentTest, AClearAllStageIsNotOverWhileABombIsLeft) {
    StageInfo info = OneColour(kStage, 2, LimitType::Turn, 10);
    info.goalTypes = {GoalType::ClearAllStar};
    info.clearStarGoals[0] = 1;
    AddStage(info);
    StartStage(kStage);
    // The verdict below depends on there being too few balls for a chain, so the count is fixed
    // before it is read.
    ASSERT_EQ(LiveBalls().size(), 2u);
    EXPECT_TRUE(gm->IsEndAllClearMission()) << "two yellow balls can never make a chain";

    Ball* bomb = gm->CreateBomb(LiveBalls().front(), DataMaster::BombType::BombS);
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(gm->IsEndAllClearMission());
}

}  // namespace
}  // namespace berrova::testing
