// The hint after an idle spell, the stuck-field check and its jump-button glow, the loss of a
// clear-all stage that can no longer progress, the jump button and the shuffle gauge. Fields are
// laid out ball by ball so each case holds exactly the groups it is about.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics.h"
#include "hud/ui_manager.h"
#include "play/play_fixture.h"
#include "scene/hud_scene_builder.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

// Lays out small fields by hand and measures in game time when the hint, the jump-button glow or
// an end popup appears. A test builds a StageInfo, passes it to Start, which returns once the
// stage clock runs, and then usually calls Lay, which gives the dealt balls their kinds and places
// and restarts the idle wait. SecondsUntil or RunSeconds follows, so times are counted from that
// touch. The stage must deal as many balls as the layout has places. The remaining tests press the
// jump button directly and read the turns, the glow and the shuffle gauge.
constexpr BallType kGoalColour = BallType::Green;
constexpr BallType kOtherColour = BallType::Yellow;

struct Placed {
    BallType type;
    engine::Vec2 at;
};

// Field spots in two columns, far enough apart that balls on different spots never link, even
// with a spot's partner 0.8 to its right, which links with it. Spots 0-9 are on screen.
engine::Vec2 Spot(int index) {
    // Even indices fall in the left column and odd ones in the right, with a new row every two.
    // Spot 7 is column 1, row 3, which gives {0.4, 1.1}. A partner in the left column sits at x
    // -1.2, still 1.6 away from the right column.
    const int column = index % 2;
    const int row = index / 2;
    return {-2.0f + 2.4f * static_cast<float>(column), -3.4f + 1.5f * static_cast<float>(row)};
}
engine::Vec2 Partner(int index) { return Spot(index) + engine::Vec2{0.8f, 0.0f}; }

class HintTest : public PlayTest {
protected:
    // The jump button's glow is a HUD object: the HUD here has its objects.
    HintTest() : hudElements(BuildHudObjects(scene->Root().CreateChild("HudCanvas"))) { ui->Bind(hudElements); }

    // Equal weights for the five colours are enough because Lay replaces the kinds anyway. The
    // goal colour is wanted in both variants; `isClearAll` changes the goal types and adds a clear
    // goal for the other colour. Tests that need another limit or goal edit the returned record
    // before Start registers it.
    StageInfo Stage(int stage, int balls, bool isClearAll, LimitType limit = LimitType::Turn) {
        StageInfo info = Record(stage, balls, {100, 100, 100, 100, 100}, limit, 20);
        info.starGoals = {0, 0, 0, 0, 0};
        info.starGoals[static_cast<size_t>(kGoalColour)] = 50;
        if (isClearAll) {
            info.goalTypes = {GoalType::ClearAllStar, GoalType::Star};
            info.clearStarGoals = {0, 0, 0, 0, 0};
            info.clearStarGoals[static_cast<size_t>(kOtherColour)] = 1;
        } else {
            info.goalTypes = {GoalType::Star, GoalType::Score};
        }
        return info;
    }

    // Starts the stage and waits for its one-second clock, which starts a little after play.
    void Start(const StageInfo& info) {
        AddStage(info);
        StartStage(info.stageNum);
        // The wait is capped at 500 steps so that a clock that never starts fails the test instead
        // of hanging it. The ASSERT below returns from Start alone, and the calling test goes on.
        for (int i = 0; i < 500 && !gm->IsSequenceRunning(GameMaster::kTimeCounter); ++i) Steps();
        ASSERT_TRUE(gm->IsSequenceRunning(GameMaster::kTimeCounter));
    }

    // Gives the live balls, in list order, these kinds and places; returns them.
    std::vector<Ball*> Lay(const std::vector<Placed>& field) {
        std::vector<Ball*> balls = LiveBalls();
        EXPECT_EQ(balls.size(), field.size()) << "the stage should have made one ball per place";
        // A wrong ball count has already been reported by the check above; trimming to the shorter
        // length keeps the loop from reading past either list. The returned balls match the layout
        // by index, so `balls[i]` is the piece described by `field[i]`.
        balls.resize(std::min(balls.size(), field.size()));
        for (size_t i = 0; i < balls.size(); ++i) {
            balls[i]->ChangeBallType(field[i].type);
            Pin(balls[i], field[i].at);
        }
        Steps();
        // A touch that starts no chain: whatever the settling field showed is gone, the wait is full.
        if (!balls.empty()) TouchLoneBall(balls.front());
        return balls;
    }

    // Pairs of each of the five colours, nothing of three: nothing can be linked.
    static std::vector<Placed> PairsOnly() {
        // Gives ten balls on spots 0 to 4 and their partners, so stages that use it deal 10, or 11
        // with one extra piece. Each group has two balls, one short of the three a chain needs.
        std::vector<Placed> field;
        for (int c = 0; c < 5; ++c) {
            field.push_back({static_cast<BallType>(c), Spot(c)});
            field.push_back({static_cast<BallType>(c), Partner(c)});
        }
        return field;
    }

    // A touch on a ball that starts no chain: restarts the hint wait.
    void TouchLoneBall(const Ball* ball) {
        // Also works on a ball with a partner beside it: the finger never moves to the neighbour,
        // so the chain stays at one ball and costs nothing.
        Down(ball->WorldPosition());
        Up();
    }

    // Keeps the order of the live list, which is also the order Lay fills, so a test can compare
    // the result directly with a slice of the laid balls.
    std::vector<Ball*> Hinted() const {
        std::vector<Ball*> lit;
        for (Ball* ball : LiveBalls()) {
            if (ball->IsFocusAnimating()) lit.push_back(ball);
        }
        return lit;
    }

    // Game seconds until `done` holds, or none within `limit`.
    template <typename Done>
    std::optional<double> SecondsUntil(Done done, double limit) {
        constexpr double kStep = engine::MainLoop::kFixedStep;
        // The condition is tested before each step, so one that already holds gives 0.0 and not
        // one step. The time is a sum of fixed steps, so it is game time and does not depend on
        // how fast the test runs.
        for (double t = 0.0; t <= limit; t += kStep) {
            if (done()) return t;
            Steps();
        }
        return std::nullopt;
    }

    bool JumpGlows() const { return ui->IsActivedForceButtonEffect(); }

    // Filled in the initialiser list, after the base fixture has made the scene and before the
    // constructor body binds it to the UI.
    HudElements hudElements;
};

// ---------------------------------------------------------------------------
// The hint
// ---------------------------------------------------------------------------

struct HintCase {
    std::string name;
    int stage;
    bool isClearAll;
    int waitMax;  // autoFindTimeMax
};

class HintAfterIdle : public HintTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintAfterIdle, LightsAGoalColourGroupAfterTheStageIdleTime) {
    const HintCase& c = GetParam();
    // Eleven balls: five of the other colour, three of the goal colour and three single ones.
    Start(Stage(c.stage, 11, c.isClearAll));
    ASSERT_EQ(gm->autoFindTimeMax, c.waitMax);
    // A bigger group of a colour no goal wants, then three of the goal colour, then a loner.
    std::vector<Placed> field;
    field.reserve(9);
    // The row starts 0.4 left of spot 0 and runs from x -2.4 to 0.8 at y -3.4. The goal group lies
    // two rows up at y -0.4, too far away for the two to be taken as neighbours.
    for (int i = 0; i < 5; ++i) field.push_back({kOtherColour, Spot(0) + engine::Vec2{0.8f * static_cast<float>(i) - 0.4f, 0.0f}});
    for (int i = 0; i < 3; ++i) field.push_back({kGoalColour, Spot(4) + engine::Vec2{0.8f * static_cast<float>(i), 0.0f}});
    field.push_back({BallType::White, Spot(7)});
    field.push_back({BallType::Blue, Spot(8)});
    field.push_back({BallType::Puple, Spot(9)});
    const std::vector<Ball*> balls = Lay(field);
    ASSERT_TRUE(Hinted().empty());

    const std::optional<double> after = SecondsUntil([&] { return !Hinted().empty(); }, 12.0);
    ASSERT_TRUE(after.has_value()) << "no hint was shown";
    // The hint search starts at the clock pass that finds 3 seconds left on the wait.
    EXPECT_GT(*after, c.waitMax - 3);
    // With a wait of 7 the hint has to come after 4 seconds and before 6, which leaves room for
    // the point in the one-second clock at which the touch fell.
    EXPECT_LT(*after, c.waitMax - 1);

    // Positions 5 to 7 of the layout are the goal-coloured three. The larger group of five must
    // stay dark, so size alone does not decide the hint.
    const std::vector<Ball*> expected(balls.begin() + 5, balls.begin() + 8);
    EXPECT_EQ(Hinted(), expected);
    EXPECT_FALSE(JumpGlows());
}

INSTANTIATE_TEST_SUITE_P(Stages, HintAfterIdle,
                         ::testing::Values(HintCase{"EarlyStage", 6, false, 6},
                                           HintCase{"OrdinaryStage", 50, false, 7},
                                           HintCase{"ClearAllStage", 50, true, 5}),
                         [](const auto& p) { return p.param.name; });

TEST_F(HintTest, TouchingABallHidesTheHintAndRestartsTheWait) {
    Start(Stage(50, 4, false));
    const std::vector<Ball*> balls = Lay({{kGoalColour, Spot(0)},
                                          {kGoalColour, Partner(0)},
                                          {kGoalColour, Partner(0) + engine::Vec2{0.8f, 0.0f}},
                                          {BallType::White, Spot(9)}});
    ASSERT_TRUE(SecondsUntil([&] { return !Hinted().empty(); }, 12.0).has_value());

    // The touched ball is the single white one, not part of the hinted group, so the hint goes out
    // on a touch elsewhere on the field as well.
    TouchLoneBall(balls[3]);
    EXPECT_TRUE(Hinted().empty());
    EXPECT_EQ(gm->autoFindTime, gm->autoFindTimeMax);
    // The full wait again before the next hint.
    const std::optional<double> again = SecondsUntil([&] { return !Hinted().empty(); }, 12.0);
    ASSERT_TRUE(again.has_value());
    EXPECT_GT(*again, gm->autoFindTimeMax - 3);
}

TEST_F(HintTest, AWantedBigBombBeatsTheGoalColour) {
    StageInfo info = Stage(50, 14, false);
    // These goals replace the ones Stage set, but the star goal for the goal colour stays in the
    // record. Both groups are therefore of use, and the test shows which one comes first.
    info.goalTypes = {GoalType::Special, GoalType::Star};
    info.specialGoals = {0, 0, 1, 0};
    Start(info);
    std::vector<Placed> field;
    field.reserve(14);
    // A chain of eleven is past the ten at which the chain tests get a BombL, while the
    // goal-coloured group of three would make no bomb at all.
    for (int i = 0; i < 11; ++i) field.push_back({kOtherColour, PlayTest::SnakePosition(i)});
    for (int i = 0; i < 3; ++i) field.push_back({kGoalColour, Spot(8) + engine::Vec2{0.8f * static_cast<float>(i), 0.0f}});
    Lay(field);

    ASSERT_TRUE(SecondsUntil([&] { return !Hinted().empty(); }, 12.0).has_value());
    const std::vector<Ball*> hinted = Hinted();
    EXPECT_EQ(hinted.size(), 11u);
    EXPECT_TRUE(std::all_of(hinted.begin(), hinted.end(), [](const Ball* b) { return b->ballType == kOtherColour; }));
}

TEST_F(HintTest, AChangedHintedGroupIsLookedForAgain) {
    Start(Stage(50, 7, false));
    const std::vector<Ball*> balls = Lay({{kGoalColour, Spot(0)},
                                          {kGoalColour, Partner(0)},
                                          {kGoalColour, Partner(0) + engine::Vec2{0.8f, 0.0f}},
                                          {kOtherColour, Spot(6)},
                                          {kOtherColour, Partner(6)},
                                          {kOtherColour, Partner(6) + engine::Vec2{0.8f, 0.0f}},
                                          {BallType::White, Spot(9)}});
    ASSERT_TRUE(SecondsUntil([&] { return !Hinted().empty(); }, 12.0).has_value());
    // The hinted group breaks apart without a touch.
    Pin(balls[2], Spot(3));
    Steps();
    // The moved ball leaves a goal-coloured pair, so the other colour has the one group of three
    // left. Four seconds is no more than the time a touch would put before the next hint (7 - 3),
    // so the replacement cannot depend on a full new wait. The empty check must come before
    // `front()`, as no ball may be lit while the search runs.
    ASSERT_TRUE(SecondsUntil([&] {
        const std::vector<Ball*> lit = Hinted();
        return !lit.empty() && lit.front()->ballType == kOtherColour;
    }, 4.0).has_value()) << "the broken hint was never replaced";
}

// ---------------------------------------------------------------------------
// The stuck field
// ---------------------------------------------------------------------------

struct StuckCase {
    std::string name;
    std::optional<BallType> extra;  // one more piece on the field
    bool glows;
};

class StuckField : public HintTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckField, LightsTheJumpButtonUnlessABombOrLinkBallCanStillPlay) {
    const StuckCase& c = GetParam();
    std::vector<Placed> field = PairsOnly();
    // The extra piece goes in before Start, because the stage deals as many balls as the finished
    // layout holds. Spot 7 is clear of all the pairs, so an extra colour ball links with nothing
    // and the field stays stuck.
    if (c.extra) field.push_back({*c.extra, Spot(7)});
    Start(Stage(50, static_cast<int>(field.size()), false));
    Lay(field);
    ASSERT_FALSE(JumpGlows());

    // Waits one second longer than the whole idle time, so a missing glow means the check decided
    // against it and not that it had yet to run.
    RunSeconds(gm->autoFindTimeMax + 1.0);
    EXPECT_EQ(JumpGlows(), c.glows);
    EXPECT_TRUE(Hinted().empty());
    EXPECT_TRUE(view().Playable()) << "an ordinary stage goes on";
}

INSTANTIATE_TEST_SUITE_P(Fields, StuckField,
                         ::testing::Values(StuckCase{"PairsOnly", std::nullopt, true},
                                           StuckCase{"WithABomb", BallType::Bomb, false},
                                           StuckCase{"WithALinkBall", BallType::Link, false},
                                           StuckCase{"WithALoneBall", BallType::White, true}),
                         [](const auto& p) { return p.param.name; });

TEST_F(HintTest, StuckCheckGlowsOnTheThirdClockPassAfterATouch) {
    Start(Stage(50, 10, false));
    const std::vector<Ball*> balls = Lay(PairsOnly());
    const std::optional<double> after = SecondsUntil([&] { return JumpGlows(); }, 12.0);
    ASSERT_TRUE(after.has_value());
    // The count starts at the touch that ends Lay. The third pass of a one-second clock falls
    // between 2 and 4 seconds later, depending on where in its second the touch came.
    EXPECT_GT(*after, 2.0);
    EXPECT_LT(*after, 4.0);
    // A touch turns it off again.
    TouchLoneBall(balls[0]);
    EXPECT_FALSE(JumpGlows());
}

TEST_F(HintTest, ClearAllStageThatCannotProgressIsLostWithoutAContinue) {
    Start(Stage(50, 10, true));
    Lay(PairsOnly());
    ASSERT_TRUE(view().Playable());

    // On this kind of stage a stuck field ends the game, where an ordinary stage lights the jump
    // button and plays on. The loss goes straight to the game-over popup with no continue offered,
    // as the checks below confirm.
    const std::optional<double> after = SecondsUntil([&] { return ui->IsActivedGameOverPopup(); }, 15.0);
    ASSERT_TRUE(after.has_value()) << "the stuck clear-all stage never ended";
    EXPECT_FALSE(ui->IsActivedContinuePopup());
    EXPECT_FALSE(gm->IsContinueOffered());
    EXPECT_EQ(gm->retryCount, -1);
    EXPECT_FALSE(JumpGlows()) << "a clear-all stage never asks for the jump";
}

TEST_F(HintTest, ClearAllStageWithAGroupLeftGoesOn) {
    Start(Stage(50, 11, true));
    std::vector<Placed> field = PairsOnly();
    // Lands at {-1.6, -2.7}, about 0.81 from both balls of the pair on spot 0, so one group of
    // three exists and the stage can still progress.
    field.push_back({kOtherColour, Spot(0) + engine::Vec2{0.4f, 0.7f}});  // a third touching the pair
    Lay(field);
    // Ten seconds is twice the 5-second idle wait of a clear-all stage, long enough for the stuck
    // check to have ended the stage if it had missed the group.
    RunSeconds(10.0);
    EXPECT_TRUE(view().Playable());
    EXPECT_FALSE(ui->IsActivedGameOverPopup());
    EXPECT_FALSE(Hinted().empty());
}

// ---------------------------------------------------------------------------
// The jump button
// ---------------------------------------------------------------------------

struct JumpCase {
    std::string name;
    int stage;
    bool glowing;
    int turnsUsed;
};

class JumpCost : public HintTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpCost, CostsATurnFromStageTenUnlessItGlows) {
    const JumpCase& c = GetParam();
    Start(Stage(c.stage, 10, false));
    // The glow is set by hand, so the price is tested apart from the stuck check that normally
    // lights it.
    ui->SetActiveForceButtonEffect(c.glowing);
    // Half a unit is neither empty nor the full 2.0, so a refill and an untouched gauge can be
    // told apart afterwards.
    gm->shuffleGaugeValue = 0.5f;
    const int turns = view().TurnsLeft();

    gm->OnClickedAddForceButton(false);

    EXPECT_EQ(view().TurnsLeft(), turns - c.turnsUsed);
    EXPECT_FALSE(JumpGlows());
    // A jump puts at least two seconds on top of the normal wait, whether or not it cost a turn.
    // On stage 50, with a wait of 7, that means 9 or more.
    EXPECT_GE(gm->autoFindTime, gm->autoFindTimeMax + 2);
    // A used turn fills the shuffle gauge again.
    EXPECT_FLOAT_EQ(gm->shuffleGaugeValue, c.turnsUsed > 0 ? 2.0f : 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Stages, JumpCost,
                         ::testing::Values(JumpCase{"StageNineIsFree", 9, false, 0},
                                           JumpCase{"StageTenCosts", 10, false, 1},
                                           JumpCase{"StageTenGlowingIsFree", 10, true, 0},
                                           JumpCase{"LaterStageCosts", 50, false, 1},
                                           JumpCase{"LaterStageGlowingIsFree", 50, true, 0}),
                         [](const auto& p) { return p.param.name; });

// Here the stuck check itself lights the button, which ties the free jump to the glow a player
// would really see.
TEST_F(HintTest, AJumpOnTheGlowOfARealStuckFieldIsFree) {
    Start(Stage(50, 10, false));
    Lay(PairsOnly());
    ASSERT_TRUE(SecondsUntil([&] { return JumpGlows(); }, 12.0).has_value());
    const int turns = view().TurnsLeft();
    gm->OnClickedAddForceButton(false);
    EXPECT_EQ(view().TurnsLeft(), turns);
}

TEST_F(HintTest, JumpThrowsLowBallsUpAndHighBallsDown) {
    Start(Stage(50, 10, false));
    // Lay is not used, because it pins the balls and this test needs two that are free to move.
    std::vector<Ball*> balls = LiveBalls();
    ASSERT_GE(balls.size(), 2u);
    // Free balls at rest, one low and one high, gravity off so only the jump moves them.
    Ball* low = balls[0];
    Ball* high = balls[1];
    for (Ball* ball : {low, high}) ball->rigid().SetGravityScale(0.0f);
    low->SetLocalPosition({-1.0f, 0.0f});
    high->SetLocalPosition({1.0f, 6.0f});
    // Speed left over from falling has to be cleared after the move, or it could decide the signs
    // checked below in place of the jump.
    for (Ball* ball : {low, high}) ball->rigid().SetVelocity({});

    gm->OnClickedAddForceButton(false);
    Steps();

    // The low ball is left of the middle and goes up and to the right; the high one is to the
    // right and goes down and to the left. The sideways push is therefore inward for both.
    EXPECT_GT(low->rigid().Velocity().y, 0.0f);
    EXPECT_GT(low->rigid().Velocity().x, 0.0f);
    EXPECT_LT(high->rigid().Velocity().y, 0.0f);
    EXPECT_LT(high->rigid().Velocity().x, 0.0f);
}

TEST_F(HintTest, JumpDoesNothingWhileAChainIsDrawnOrPlayIsOff) {
    Start(Stage(50, 10, false));
    const std::vector<Ball*> balls = Lay(PairsOnly());
    const int turns = view().TurnsLeft();

    Down(balls[0]->WorldPosition());
    gm->OnClickedAddForceButton(false);
    EXPECT_EQ(view().TurnsLeft(), turns) << "while a chain is drawn";
    // Lifting the finger ends the drag, so in the second half play being off is the one thing left
    // to stop the jump.
    Up();

    gm->SetGamePlayable(false);
    gm->OnClickedAddForceButton(false);
    EXPECT_EQ(view().TurnsLeft(), turns) << "while play is off";
}

TEST_F(HintTest, JumpsUseUpTheTurnsAndEndTheStage) {
    StageInfo info = Stage(50, 10, false);
    info.limit = 3;
    Start(info);
    Lay(PairsOnly());
    for (int i = 0; i < 3; ++i) {
        // A jump on a glowing button is free, so the glow is put out before each press to make
        // sure that all three turns are spent.
        ui->SetActiveForceButtonEffect(false);
        gm->OnClickedAddForceButton(false);
    }
    EXPECT_EQ(view().TurnsLeft(), 0);
    // Either popup counts as the end. The test is about the jumps using up the stage, not about
    // whether a continue is offered.
    const std::optional<double> after =
        SecondsUntil([&] { return ui->IsActivedContinuePopup() || ui->IsActivedGameOverPopup(); }, 10.0);
    EXPECT_TRUE(after.has_value()) << "the spent turns never ended the stage";
}

// ---------------------------------------------------------------------------
// The shuffle gauge
// ---------------------------------------------------------------------------

TEST_F(HintTest, ShuffleGaugeIsFullAtStartAndAfterEveryTurn) {
    Start(Stage(50, 6, false));
    EXPECT_FLOAT_EQ(gm->shuffleGaugeValue, 2.0f);
    const std::vector<Ball*> balls = Lay({{kGoalColour, Spot(0)},
                                          {kGoalColour, Partner(0)},
                                          {kGoalColour, Partner(0) + engine::Vec2{0.8f, 0.0f}},
                                          {BallType::White, Spot(7)},
                                          {BallType::Blue, Spot(8)},
                                          {BallType::Puple, Spot(9)}});
    // The gauge is full from the start, so it is emptied first; otherwise the last check would
    // hold even if the turn had not refilled it.
    gm->shuffleGaugeValue = 0.0f;
    DragChain({balls[0]->ballNum, balls[1]->ballNum, balls[2]->ballNum});
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_FLOAT_EQ(gm->shuffleGaugeValue, 2.0f);
}

}  // namespace
}  // namespace berrova::testing
