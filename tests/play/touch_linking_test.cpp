// The finger on the field: which balls join the chain, the link distance,
// dragging back one ball per physics step, dead balls, and the field dimming.
#include <gtest/gtest.h>

#include <string>

#include "engine/animator.h"
#include "engine/physics.h"
#include "play/play_fixture.h"

namespace berrova::testing {
namespace {

// Presses, drags and lifts a finger over balls pinned at known places and checks which of them end
// up in gm->checkList, the chain being built. A test starts a small stage, gives the balls the
// kinds it needs, pins them and, in most cases, runs the physics before the first press. Chain
// length is read while the finger is still down, because lifting it ends the chain. The
// parameterised tests cover the link distance and the order of colours; the plain ones cover
// dragging back, dead balls and the dimmed field.
constexpr int kStage = 60;

class TouchTest : public PlayTest {
protected:
    // The record has to be added before StartStage, which starts the stage from it. The default
    // weights give two colours equal shares, so a test that needs one colour passes {200, 0, 0, 0,
    // 0} or sets the balls up itself.
    void StartWith(int balls, std::array<int32_t, 5> weights = {200, 200, 0, 0, 0}) {
        AddStage(Record(kStage, balls, weights));
        StartStage(kStage);
    }
    int ChainLength() const { return static_cast<int>(gm->checkList.size()); }
};

struct DistanceCase {
    // Used as the test's name suffix, which googletest limits to letters, digits and underscores,
    // hence words instead of "1.3".
    std::string name;
    float distance;
    bool links;
};

class LinkDistance : public TouchTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(LinkDistance, DecidesByCentreDistance) {
    StartWith(2, {200, 0, 0, 0, 0});
    std::vector<Ball*> balls = LiveBalls();
    ASSERT_EQ(balls.size(), 2u);
    const float y = -3.45f;
    // Both centres share the same y, so the distance between them is simply the second ball's x.
    Pin(balls[0], {0.0f, y});
    Pin(balls[1], {GetParam().distance, y});
    Steps();

    DownOnBall(balls[0]->ballNum);
    MoveToBall(balls[1]->ballNum);

    // A refused ball leaves the chain at 1, the ball first pressed.
    EXPECT_EQ(ChainLength(), GetParam().links ? 2 : 1);
    Up();
}

// The limit is inclusive: 1.276 still links and 1.3 does not.
INSTANTIATE_TEST_SUITE_P(Distances, LinkDistance,
                         ::testing::Values(DistanceCase{"Touching", 0.8f, true},
                                           DistanceCase{"ExactlyTheLimit", 1.276f, true},
                                           DistanceCase{"OnePointThreeApart", 1.3f, false}),
                         [](const auto& p) { return p.param.name; });

// A row of touching balls: 'Y' yellow, 'G' green, 'L' a link ball, 'y' a reaper
// that needs yellow, 'b' a reaper that needs yellow and green.
struct RowCase {
    std::string name;
    // One character per ball, in the order the finger visits them.
    std::string row;
    int chainLength;  // after dragging along the whole row
};

class LinkRow : public TouchTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LinkRow, JoinsOnlyAllowedBalls) {
    const RowCase& c = GetParam();
    const int n = static_cast<int>(c.row.size());
    StartWith(n);
    std::vector<Ball*> balls = LiveBalls();
    ASSERT_EQ(static_cast<int>(balls.size()), n);
    std::vector<int> nums;
    for (int i = 0; i < n; ++i) {
        Ball* ball = balls[static_cast<size_t>(i)];
        switch (c.row[static_cast<size_t>(i)]) {
            case 'Y': ball->InitBall(BallType::Yellow, ball->ballNum); break;
            case 'G': ball->InitBall(BallType::Green, ball->ballNum); break;
            case 'L': ball->InitLink(); break;
            case 'y':
                // A reaper is set up as a link ball first and then given its needs. The five flags
                // follow the colour order, yellow first and green second.
                ball->InitLink();
                ball->InitReaperBall({true, false, false, false, false}, 0, 0, 0);
                break;
            case 'b':
                ball->InitLink();
                ball->InitReaperBall({true, true, false, false, false}, 0, 0, 0);
                break;
        }
        Pin(ball, SnakePosition(i));
        nums.push_back(ball->ballNum);
    }
    Steps();

    DownOnBall(nums[0]);
    for (int i = 1; i < n; ++i) MoveToBall(nums[static_cast<size_t>(i)]);

    EXPECT_EQ(ChainLength(), c.chainLength);
    Up();
}

// In the refusing rows the last ball is the refused one, so the length is one short of the row.
// "YbG" and "GbG" differ only in the starting colour: the reaper needs both colours, yet the green
// after it joins only the chain that began green.
INSTANTIATE_TEST_SUITE_P(Rows, LinkRow,
                         ::testing::Values(RowCase{"OneColour", "YYY", 3},
                                           RowCase{"ColourChangeRefused", "YYG", 2},
                                           RowCase{"ColourChangeThroughLinkBall", "YYLGG", 5},
                                           RowCase{"LinkBallFirst", "LGG", 3},
                                           RowCase{"ReaperAfterItsColour", "YYy", 3},
                                           RowCase{"ReaperAfterOtherColour", "GGy", 2},
                                           RowCase{"OtherColourAfterReaperRefused", "YbG", 2},
                                           RowCase{"ReaperColourMatchesChainStart", "GbG", 3},
                                           RowCase{"ReaperNeverFollowsLinkBall", "YLy", 2}),
                         [](const auto& p) { return p.param.name; });

TEST_F(TouchTest, DragBackRemovesOneBallPerStep) {
    StartWith(6, {200, 0, 0, 0, 0});
    const std::vector<int> chain = PinSnake(5);
    DownOnBall(chain[0]);
    for (size_t i = 1; i < chain.size(); ++i) MoveToBall(chain[i]);
    ASSERT_EQ(ChainLength(), 5);

    // Holding the last ball itself changes nothing.
    Steps(3);
    EXPECT_EQ(ChainLength(), 5);

    // The move itself already costs one ball, 5 to 4. Two more steps remove the next two, and
    // removal stops once the ball under the finger is the chain's last.
    MoveToBall(chain[1]);
    EXPECT_EQ(ChainLength(), 4);
    Steps();
    EXPECT_EQ(ChainLength(), 3);
    Steps();
    EXPECT_EQ(ChainLength(), 2);
    Steps(5);
    EXPECT_EQ(ChainLength(), 2);
    EXPECT_EQ(gm->lastCheckBall, BallByNum(chain[1]));
    for (size_t i = 2; i < chain.size(); ++i) EXPECT_FALSE(BallByNum(chain[i])->isMarked) << i;

    Up();
    EXPECT_TRUE(chains.empty()) << "a chain dragged back to two balls burst";
}

TEST_F(TouchTest, DeadBallIsIgnored) {
    StartWith(3, {200, 0, 0, 0, 0});
    const std::vector<int> row = PinSnake(3);
    Ball* dead = BallByNum(row[0]);
    dead->Dead();

    // Presses the dead ball's own place; neither it nor its live neighbours may start a chain
    // there.
    Down(dead->WorldPosition());
    EXPECT_EQ(ChainLength(), 0);
    Up();
}

TEST_F(TouchTest, ChainDimsTheFieldAndReleaseRestoresTouchCircles) {
    StartWith(4);
    std::vector<Ball*> balls = LiveBalls();
    // The stage deals its colours at random, so two balls of each colour are set by hand.
    balls[0]->InitBall(BallType::Yellow, balls[0]->ballNum);
    balls[1]->InitBall(BallType::Yellow, balls[1]->ballNum);
    balls[2]->InitBall(BallType::Green, balls[2]->ballNum);
    balls[3]->InitBall(BallType::Green, balls[3]->ballNum);
    for (int i = 0; i < 4; ++i) Pin(balls[static_cast<size_t>(i)], SnakePosition(i));
    Steps();

    DownOnBall(balls[0]->ballNum);
    EXPECT_TRUE(gm->isSelectBlack);
    EXPECT_TRUE(gm->aniSelectBlack->IsInState("SelectBlack"));
    EXPECT_FALSE(balls[2]->IsTouchable()) << "other colours stay touchable during a chain";
    EXPECT_TRUE(balls[1]->IsTouchable());

    Up();
    EXPECT_FALSE(gm->isSelectBlack);
    EXPECT_TRUE(gm->aniSelectBlack->IsInState("SelectBlack_Re"));
    for (Ball* ball : balls) EXPECT_TRUE(ball->IsTouchable());
}

}  // namespace
}  // namespace berrova::testing
