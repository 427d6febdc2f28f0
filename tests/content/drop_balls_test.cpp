// Drop balls on the real play scene: how each is made (size, column, look), the floor's sensor
// that alone brings them out, what one brought out is worth, the next one from the top, and the
// endless supply and extra limit of the ranked drop modes; and the over line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/drop_collision_manager.h"
#include "play/play_events.h"
#include "profile/player_info_manager.h"
#include "scene/field_layout.h"
#include "stage_data/db_manager.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

constexpr int kStage = 71;  // no lesson, no fixed opening

class DropTest : public ContentTest {
protected:
    DropTest() {
        PlayEvents* events = scene->Find<PlayEvents>();
        events->onDropBroughtOut = [this](const DropBroughtOut& out) { broughtOut.push_back(out); };
    }

    static StageInfo DropStage(int dropGoal, int dropStart, int dropType, int balls = 30) {
        StageInfo info = OneColour(kStage, balls, LimitType::Turn, 20);
        info.goalTypes = {GoalType::Drop};
        info.dropGoal = dropGoal;
        info.dropStart = dropStart;
        info.dropType = dropType;
        return info;
    }

    static float BodyScale(const Ball& ball) { return ball.parts().body->localScale().x; }

    // Lays a drop ball on the floor: the sensor under it takes it at the next physics step.
    void OnTheFloor(Ball* drop) {
        const float radius = BodyScale(*drop) > 0.9f ? DataMaster::ballBigColSize : DataMaster::ballColSize;
        Pin(drop, {drop->LocalPosition().x, FieldLayout::floorY + radius + 0.005f});
        Steps(2);
    }

    Ball* FirstDrop() const { return gm->drops.seedBallList.empty() ? nullptr : gm->drops.seedBallList.front(); }

    std::vector<DropBroughtOut> broughtOut;
};

// ---------------------------------------------------------------------------
// Making drop balls
// ---------------------------------------------------------------------------

TEST_F(DropTest, GoalBallsTakeTheirSizesAndColumnsInTurnAndStopAtTheGoal) {
    AddStage(DropStage(5, 2, 10100));
    StartStage(kStage);
    ASSERT_EQ(gm->drops.seedBallList.size(), 2u) << "the record's start count is on the field";
    // Made in this order: big in the middle, then normal on the left.
    Ball* first = gm->drops.seedBallList[0];
    Ball* second = gm->drops.seedBallList[1];
    EXPECT_FLOAT_EQ(BodyScale(*first), 1.0f) << "a big drop ball";
    EXPECT_FLOAT_EQ(BodyScale(*second), 0.67f) << "a normal drop ball";

    // Each one brought out brings the next, dealt at the top of its column: big at 1.5, normal
    // at 0, normal at -1.5; then no more.
    struct Next {
        float x;
        float scale;
    };
    const Next expected[] = {{1.5f, 1.0f}, {0.0f, 0.67f}, {-1.5f, 0.67f}};  // big, then normal
    for (const Next& next : expected) {
        OnTheFloor(FirstDrop());
        ASSERT_FALSE(gm->drops.seedBallList.empty());
        const Ball* made = gm->drops.seedBallList.back();
        // Dealt a step ago: it has barely begun to fall.
        EXPECT_NEAR(made->LocalPosition().x, next.x, 0.01f);
        EXPECT_GT(made->LocalPosition().y, 3.5f);
        EXPECT_FLOAT_EQ(BodyScale(*made), next.scale);
        EXPECT_EQ(made->ballType, BallType::Drop);
    }
    EXPECT_EQ(gm->drops.dropGoalCountAll, 0);
    OnTheFloor(FirstDrop());
    OnTheFloor(FirstDrop());
    EXPECT_TRUE(gm->drops.seedBallList.empty()) << "no sixth drop ball";
    EXPECT_EQ(broughtOut.size(), 5u);
}

struct SizeCase {
    std::string name;
    int dropGoal;
    int dropStart;
    int dropType;
    std::vector<bool> big;  // of the balls on the field at the start, in the order made
};

class DropSizes : public DropTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DropSizes, TheRecordSizesTheBallsOnTheFieldAtTheStart) {
    const SizeCase& c = GetParam();
    AddStage(DropStage(c.dropGoal, c.dropStart, c.dropType));
    StartStage(kStage);
    ASSERT_EQ(gm->drops.seedBallList.size(), c.big.size());
    for (size_t i = 0; i < c.big.size(); ++i) {
        EXPECT_EQ(BodyScale(*gm->drops.seedBallList[i]) > 0.9f, c.big[i]) << "drop ball " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropSizes,
    ::testing::Values(SizeCase{"StartZeroPutsTheWholeGoalOnTheField", 3, 0, 111, {true, true, true}},
                      SizeCase{"TheDefaultCodeMakesEveryBallNormal", 3, 0, 222222222, {false, false, false}},
                      SizeCase{"AShortCodeMakesTheLaterBallsNormal", 4, 0, 11, {true, true, false, false}}),
    [](const auto& p) { return p.param.name; });

TEST_F(DropTest, StageTwoShowsTheGoldenSeedOnly) {
    StageInfo info = DropStage(3, 0, 222222222);
    info.stageNum = 2;
    AddStage(info);
    StartStage(2);
    ASSERT_EQ(gm->drops.seedBallList.size(), 3u);
    for (const Ball* drop : gm->drops.seedBallList) EXPECT_EQ(drop->dropTypeIndex, 3);
}

// ---------------------------------------------------------------------------
// Bringing them out
// ---------------------------------------------------------------------------

TEST_F(DropTest, OnlyTheFloorBringsADropBallOutAndItCountsOnce) {
    AddStage(DropStage(2, 1, 0));
    StartStage(kStage);
    Ball* drop = FirstDrop();
    ASSERT_NE(drop, nullptr);
    const int scoreBefore = Score();

    // Against a side wall, and resting on other balls, it stays.
    Pin(drop, {FieldLayout::innerHalfWidth - DataMaster::ballColSize - 0.005f, 0.0f});
    Steps(5);
    EXPECT_TRUE(IsLive(drop));
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Drop), 2);

    OnTheFloor(drop);
    EXPECT_FALSE(IsLive(drop));
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Drop), 1);
    EXPECT_EQ(Score() - scoreBefore, 200);
    ASSERT_EQ(broughtOut.size(), 1u);
    EXPECT_EQ(broughtOut[0].left, 1);

    // Lifted off and back onto the sensor while it bursts: nothing more.
    Pin(drop, {drop->LocalPosition().x, 0.0f});
    Steps(2);
    OnTheFloor(drop);
    gm->OnColEnterDropBall(drop);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Drop), 1);
    EXPECT_EQ(Score() - scoreBefore, 200);
    EXPECT_EQ(broughtOut.size(), 1u);
}

TEST_F(DropTest, TheLastDropBallBroughtOutWinsTheStage) {
    AddStage(DropStage(2, 0, 0));
    StartStage(kStage);
    ASSERT_EQ(gm->drops.seedBallList.size(), 2u);
    ASSERT_NE(gm->dropSensor, nullptr);
    EXPECT_TRUE(gm->dropSensor->IsActive());
    OnTheFloor(FirstDrop());
    EXPECT_FALSE(view().GoalCleared(DataMaster::GoalType::Drop));
    OnTheFloor(FirstDrop());
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Drop));
    // With no drop ball left the floor carries no sensor: the field steps as one without drops.
    EXPECT_FALSE(gm->dropSensor->IsActive());
    EXPECT_TRUE(RunUntil([&] { return ui->isClearPopup; }, 40.0)) << "the stage was not won";
}

TEST_F(DropTest, ChainsAndBlastsLeaveADropBallAlone) {
    AddStage(DropStage(1, 1, 0, 12));
    StartStage(kStage);
    Ball* drop = FirstDrop();
    ASSERT_NE(drop, nullptr);
    // Three balls in a row with the drop ball lying right against the first.
    const std::vector<int> chain = PinSnake(3);
    Pin(drop, SnakePosition(0) + engine::Vec2{0.0f, 0.8f});
    Steps();

    // The finger on the drop ball starts nothing, and passing over it adds nothing.
    Down(drop->WorldPosition());
    EXPECT_TRUE(gm->checkList.empty());
    Up();
    DownOnBall(chain[0]);
    Move(drop->WorldPosition());
    EXPECT_EQ(std::count(gm->checkList.begin(), gm->checkList.end(), drop), 0);
    MoveToBall(chain[1]);
    MoveToBall(chain[2]);
    Up();
    RunSeconds(1.0);
    EXPECT_TRUE(IsLive(drop)) << "a chain next to it burst it";

    // A bomb whose blast covers it, set off by the finger.
    Ball* bomb = gm->CreateBomb(drop->WorldPosition() + engine::Vec2{0.8f, 0.0f}, DataMaster::BombType::BombL);
    ASSERT_NE(bomb, nullptr);
    Pin(bomb, drop->LocalPosition() + engine::Vec2{0.8f, 0.0f});
    Steps();
    Down(bomb->WorldPosition());
    Up();
    RunSeconds(2.0);
    EXPECT_FALSE(IsLive(bomb)) << "the bomb did not go off";
    EXPECT_TRUE(IsLive(drop)) << "a blast burst it";
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Drop), 1);
}

// ---------------------------------------------------------------------------
// The ranked drop modes
// ---------------------------------------------------------------------------

TEST_F(DropTest, TurnDropGivesATurnAndABigBallForEachUntilTheFirstContinue) {
    db->InitAdv();  // the ranked modes' built-in records
    StartStage(9906);
    ASSERT_EQ(gm->drops.seedBallList.size(), 2u) << "two big drop balls to start with";
    for (const Ball* drop : gm->drops.seedBallList) EXPECT_FLOAT_EQ(BodyScale(*drop), 1.0f);

    gm->leftTurn = 7;
    OnTheFloor(FirstDrop());
    EXPECT_EQ(view().TurnsLeft(), 8);
    EXPECT_EQ(gm->drops.dropBallCount, 1);
    ASSERT_EQ(gm->drops.seedBallList.size(), 2u) << "a new one took its place";
    const Ball* made = gm->drops.seedBallList.back();
    EXPECT_FLOAT_EQ(BodyScale(*made), 1.0f) << "big";
    const float x = made->LocalPosition().x;
    EXPECT_TRUE(std::abs(x + 1.5f) < 0.01f || std::abs(x) < 0.01f || std::abs(x - 1.5f) < 0.01f) << x;

    // After a continue: the count and a new ball, no turn.
    gm->retryCount = 1;
    OnTheFloor(FirstDrop());
    EXPECT_EQ(view().TurnsLeft(), 8);
    EXPECT_EQ(gm->drops.dropBallCount, 2);
    EXPECT_EQ(gm->drops.seedBallList.size(), 2u);
}

TEST_F(DropTest, TimeDropStartsWithThreeAndGivesTwoSecondsUntilTheClockIsOut) {
    db->InitAdv();
    StartStage(9907);
    ASSERT_EQ(gm->drops.seedBallList.size(), 3u);
    const int before = view().TimeLeft();
    OnTheFloor(FirstDrop());
    EXPECT_EQ(view().TimeLeft(), before + 2);
    // With the clock out nothing is added, and nothing says so.
    gm->leftTime = 0;
    OnTheFloor(FirstDrop());
    EXPECT_EQ(view().TimeLeft(), 0);
    EXPECT_EQ(gm->drops.dropBallCount, 2);
}

// ---------------------------------------------------------------------------
// The over line
// ---------------------------------------------------------------------------

struct OverCase {
    std::string name;
    int overCount;
    std::vector<int> chains;  // lengths, in order
    int left;                 // of an over goal of 3
};

class OverLine : public ContentTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(OverLine, EachChainThatReachesTheLineCountsOnce) {
    const OverCase& c = GetParam();
    StageInfo info = OneColour(kStage, 40, LimitType::Turn, 20);
    info.goalTypes = {GoalType::Over};
    info.overGoal = 3;
    info.overCount = c.overCount;
    AddStage(info);
    StartStage(kStage);
    EXPECT_EQ(gm->overLine.overCountLine, c.overCount == 0 ? 99 : c.overCount);
    for (int length : c.chains) {
        DragChain(PinSnake(length));
        RunSeconds(1.5);
        Settle();
    }
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Over), c.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverLine,
                         ::testing::Values(OverCase{"ShorterChainsDoNotCount", 7, {6, 5}, 3},
                                           OverCase{"AChainOnTheLineCounts", 7, {7}, 2},
                                           OverCase{"AFarLongerChainStillCountsOnce", 7, {12}, 2},
                                           OverCase{"ALineOfZeroIsNeverReached", 0, {12}, 3}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace berrova::testing
