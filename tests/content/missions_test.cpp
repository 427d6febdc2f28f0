// Multi-step stages: winning a step goes on to the next on the same field, with
// that step's own goals, and the last step ends the stage.
#include <gtest/gtest.h>

#include "content/content_fixture.h"
#include "hud/ui_manager.h"
#include "play/ball.h"

namespace berrova::testing {
namespace {

using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

constexpr int kStage = 88;

// Three records under one stage number make the steps: a one-chain win with a box, then a jelly
// goal of 2, then a rock goal of 5. Each step has other goals, so a test can tell which record is
// in force.
class MissionTest : public ContentTest {
protected:
    void SetUp() override {
        StageInfo first = WonByOneChain(kStage, 12, LimitType::Time, 40);
        first.rockCounts = {0, 0, 1};  // a box that stays on the field: a chain beside it takes one layer
        StageInfo second = OneColour(kStage, 16, LimitType::Time, 99);
        second.goalTypes = {GoalType::Jelly};
        second.jellyGoal = 2;
        StageInfo third = OneColour(kStage, 16, LimitType::Time, 99);
        third.goalTypes = {GoalType::Rock};
        third.rockGoal = 5;
        // The second argument is the step's index, counted from 0.
        AddStage(first, 0);
        AddStage(second, 1);
        AddStage(third, 2);
    }

    // Waits for the step number and for playable state together, so the checks that follow a wait
    // run when the new step can be played.
    bool WaitForStep(int step) {
        return RunUntil([&] { return gm->missionStep == step && view().Playable(); }, 20.0);
    }
};

TEST_F(MissionTest, AWonStepGoesOnToTheNextOnTheSameField) {
    StartStage(kStage);
    EXPECT_EQ(gm->missionStep, 0);
    // This is the last step's index and not a count: three steps give 2.
    EXPECT_EQ(gm->missionStepMax, 2);
    ASSERT_EQ(gm->rocks.rockList.size(), 1u);
    // The pointer is kept so that the later check shows this very box survived, not a new one like
    // it.
    Ball* box = gm->rocks.rockList.front();

    ChainOfThree();
    ASSERT_TRUE(view().StageClear());
    // Set only after the clear is established, so the spent clock meets a step that is already
    // won.
    gm->leftTime = 0;  // the clock ran out as the winning chain burst

    ASSERT_TRUE(WaitForStep(1));
    EXPECT_FALSE(view().StageClear());
    EXPECT_EQ(view().TimeLeft(), 1) << "a spent limit starts the next step at 1";
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Jelly), 2) << "the second step's own goals";
    EXPECT_FALSE(view().GoalCleared(DataMaster::GoalType::Jelly));
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Score)) << "the first step's goal is not asked again";
    EXPECT_TRUE(box->IsActive() && box->BallKind() == DataMaster::BallType::Rock) << "the box is kept";
    EXPECT_EQ(static_cast<int>(LiveBalls().size()), 16) << "the field is topped up to the step's count";
    EXPECT_FALSE(ui->isClearPopup);

    // Goal progress is reported directly instead of being played out; the call to CheckCompleteAll
    // then lets the full count win the step.
    gm->ChangeJellyGoalCount(2);
    gm->CheckCompleteAll();
    ASSERT_TRUE(WaitForStep(2));
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Rock), 5);

    gm->ChangeRockGoalCount(5);
    gm->CheckCompleteAll();
    ASSERT_TRUE(RunUntil([&] { return ui->isClearPopup; }, 40.0)) << "the last step ends the stage";
    EXPECT_EQ(gm->missionStep, 2);
}

TEST_F(MissionTest, RetryStartsAgainFromTheFirstStep) {
    StartStage(kStage);
    ChainOfThree();
    ASSERT_TRUE(WaitForStep(1));

    gm->OnClickedRetryButton();
    ASSERT_TRUE(WaitForStep(0));
    // 40 is the first step's limit; the second step's 99 or a carried-over clock would show here.
    EXPECT_EQ(view().TimeLeft(), 40);
    EXPECT_EQ(gm->rocks.rockList.size(), 1u) << "a fresh first-step field";
    EXPECT_EQ(Score(), 0);
}

}  // namespace
}  // namespace berrova::testing
