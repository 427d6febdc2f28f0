/*
 * Checks how the picture of a ball leaves the field and what happens when it arrives, without a
 * HUD or a clock. A test describes the ball in a FlightBall, opens some goal slots through
 * FakeSlots and reads the returned plan or answer. The result depends on the ball's kind and flags
 * together with the open slots, so several tests run the same ball with its slot open and closed.
 */
#include "hud/flight_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "test_pictures.h"

namespace berrova::hud {
namespace {

using BallType = DataMaster::BallType;
using BossType = DataMaster::BossType;

// Stands in for the goal panel. The target depends on the slot alone, 10 units of x per slot
// number, so a flight to a wrong slot shows up, and FakeSlots({}) can supply expected targets
// whatever slots the call had open.
class FakeSlots : public SlotQuery {
public:
    explicit FakeSlots(std::set<GoalSlot> open) : open_(std::move(open)) {}
    bool IsSlotOpen(GoalSlot slot) const override { return open_.count(slot) != 0; }
    engine::Vec2 SlotTarget(GoalSlot slot) const override { return {10.0f * static_cast<float>(slot), 540.0f}; }

private:
    std::set<GoalSlot> open_;
};

// Leaves the fields it does not set at their defaults, so a test adds just the flag it is about.
// An hp of 1 is used below for balls with a layer on them.
FlightBall Colour(BallType kind, int hp = 0) {
    FlightBall b;
    b.kind = kind;
    b.hp = hp;
    b.uiPosition = {30.0f, -200.0f};
    return b;
}

class FlightChoiceTest : public ::testing::Test {
protected:
    // Fills in the shared arguments. The -1 stands where the last test on drops passes 2 to get
    // the picture drop_2.
    FlightPlan Choose(const FlightBall& ball, const std::set<GoalSlot>& open, bool left = false, bool diffuse = false,
                      bool tuto = false) {
        return ChooseFlight(ball, left, diffuse, tuto, -1, FakeSlots(open), pictures, random);
    }
    HudPictures pictures = testing::TestPictures();
    // The fixed seed gives the same draws on every run, and a new fixture starts them afresh for
    // each test.
    engine::Random random{3};
};

TEST_F(FlightChoiceTest, ColourBallFliesToItsOpenSlot) {
    const FlightPlan plan = Choose(Colour(BallType::Blue), {GoalSlot::Blue});
    EXPECT_EQ(plan.motion, FlightMotion::ToPoint);
    EXPECT_EQ(plan.target, FakeSlots({}).SlotTarget(GoalSlot::Blue));
    EXPECT_DOUBLE_EQ(plan.seconds, 0.55);
    EXPECT_FLOAT_EQ(plan.startScale, 2.0f);
    EXPECT_EQ(plan.picture, "ball_2");
}

TEST_F(FlightChoiceTest, MetColourGoalFliesOffTheSide) {
    for (bool left : {true, false}) {
        // With no slot open the ball leaves at x -640 or 640, as the left flag says. Its height is
        // not fixed, so a range is checked: 360 is allowed and 480 is not.
        const FlightPlan plan = Choose(Colour(BallType::Yellow), {}, left);
        EXPECT_EQ(plan.motion, FlightMotion::OffSide);
        EXPECT_FLOAT_EQ(plan.target.x, left ? -640.0f : 640.0f);
        EXPECT_GE(plan.target.y, 360.0f);
        EXPECT_LT(plan.target.y, 480.0f);
        EXPECT_DOUBLE_EQ(plan.seconds, 0.4);
        EXPECT_FLOAT_EQ(plan.startScale, 1.5f);
    }
}

TEST_F(FlightChoiceTest, FirstStageColoursFlyToTheCombinedSlot) {
    FlightBall second = Colour(BallType::Green);
    second.skinType = 1;
    // The last flag sends a colour to the combined slot even though its own is open as well.
    // Below, with the own slot alone open, the ball goes off the side.
    const FlightPlan plan = Choose(second, {GoalSlot::AllStar, GoalSlot::Green}, false, false, true);
    EXPECT_EQ(plan.target, FakeSlots({}).SlotTarget(GoalSlot::AllStar));
    EXPECT_EQ(plan.picture, "ball2_1");
    EXPECT_EQ(Choose(second, {GoalSlot::Green}, false, false, true).motion, FlightMotion::OffSide);
}

TEST_F(FlightChoiceTest, LayerWithoutItsGoalShowsNothing) {
    struct Case {
        const char* name;
        FlightBall ball;
        GoalSlot slot;
        const char* picture;
    };
    FlightBall jelly = Colour(BallType::White, 1);
    // The frog and the web are copies of the jelly ball that differ in one flag, so the flag must
    // win over the plain layer.
    FlightBall frog = jelly;
    frog.isCoverFrog = true;
    FlightBall web = jelly;
    web.isCoverWeb = true;
    FlightBall rock;
    rock.kind = BallType::Rock;
    FlightBall ice = rock;
    ice.isIceBall = true;
    FlightBall reaper;
    reaper.kind = BallType::Link;
    reaper.isReaper = true;
    FlightBall over;
    over.kind = BallType::Over;
    const Case cases[] = {
        {"jelly", jelly, GoalSlot::Jelly, "jelly"},
        {"frog", frog, GoalSlot::Frog, "frogIcon"},
        {"web", web, GoalSlot::Web, "web"},
        {"rock", rock, GoalSlot::Rock, "rock_1"},
        {"ice", ice, GoalSlot::Ice, "ice_5"},
        {"reaper", reaper, GoalSlot::Reaper, "reaper"},
        {"over", over, GoalSlot::Over, "overIcon"},
    };
    for (const Case& c : cases) {
        // Unlike a bare colour, which flies off the side, these show no flight at all while their
        // slot is closed.
        EXPECT_EQ(Choose(c.ball, {}).motion, FlightMotion::None) << c.name;
        const FlightPlan open = Choose(c.ball, {c.slot});
        EXPECT_EQ(open.motion, FlightMotion::ToPoint) << c.name;
        EXPECT_EQ(open.target, FakeSlots({}).SlotTarget(c.slot)) << c.name;
        EXPECT_EQ(open.picture, c.picture) << c.name;
    }
}

TEST_F(FlightChoiceTest, KindsWithoutAnIconShowNothing) {
    // Slots are open on purpose: these kinds show nothing even then. A Link ball needs its
    // isReaper flag to fly, which the rainbow below lacks.
    for (BallType kind : {BallType::End, BallType::Jail, BallType::Reaper, BallType::TimeBomb}) {
        FlightBall b;
        b.kind = kind;
        EXPECT_EQ(Choose(b, {GoalSlot::Jail, GoalSlot::Reaper, GoalSlot::TimeBomb}).motion, FlightMotion::None) << ToInt(kind);
    }
    FlightBall rainbow;
    rainbow.kind = BallType::Link;
    EXPECT_EQ(Choose(rainbow, {GoalSlot::Reaper}).motion, FlightMotion::None);
}

TEST_F(FlightChoiceTest, BoxWithoutItsGoalEscapesOverTheTop) {
    FlightBall bat;
    bat.kind = BallType::Rock;
    bat.isBatBox = true;
    std::set<float> sides;
    // The side varies from call to call, so 40 plans are made and the set must end up with both
    // -520 and 520. The fixed seed keeps the outcome the same on each run.
    for (int i = 0; i < 40; ++i) {
        const FlightPlan plan = Choose(bat, {});
        EXPECT_EQ(plan.motion, FlightMotion::ToPoint);
        EXPECT_FLOAT_EQ(plan.target.y, 900.0f);
        EXPECT_FLOAT_EQ(std::abs(plan.target.x), 520.0f);
        EXPECT_TRUE(plan.showBat);
        sides.insert(plan.target.x);
    }
    EXPECT_EQ(sides.size(), 2u);
    EXPECT_EQ(Choose(bat, {GoalSlot::Bat}).target, FakeSlots({}).SlotTarget(GoalSlot::Bat));
}

TEST_F(FlightChoiceTest, BombsBossesUfosAndSpreading) {
    FlightBall bomb;
    bomb.kind = BallType::Bomb;
    bomb.bombSize = DataMaster::BombType::BombL;
    bomb.uiPosition = {80.0f, 10.0f};
    FlightPlan plan = Choose(bomb, {});
    EXPECT_EQ(plan.target, (engine::Vec2{80.0f, -662.5f}));
    EXPECT_DOUBLE_EQ(plan.seconds, 0.4);
    EXPECT_EQ(plan.picture, "bomb_2");

    FlightBall boss;
    boss.kind = BallType::Boss;
    boss.bossType = BossType::Normal;
    boss.targetUiPosition = engine::Vec2{1.0f, 2.0f};
    EXPECT_EQ(Choose(boss, {}).motion, FlightMotion::RecordOnly);
    boss.bossType = BossType::Water;
    // With the spreading flag a Water boss flies, where the Normal one above is just recorded
    // although it has a target too.
    plan = Choose(boss, {}, false, true);
    EXPECT_EQ(plan.motion, FlightMotion::ToPoint);
    EXPECT_TRUE(plan.countsAsFrog);
    EXPECT_DOUBLE_EQ(plan.seconds, 0.3);
    EXPECT_FLOAT_EQ(plan.startScale, 1.25f);

    FlightBall jail;
    jail.kind = BallType::UFO;
    jail.isLocked = true;
    jail.uiPosition = {-40.0f, 0.0f};
    EXPECT_EQ(Choose(jail, {GoalSlot::Jail}).target, FakeSlots({}).SlotTarget(GoalSlot::Jail));
    // A locked UFO passes over an open UFO slot and rises straight up from its own x.
    EXPECT_EQ(Choose(jail, {GoalSlot::UFO}).target, (engine::Vec2{-40.0f, 900.0f}));
    EXPECT_EQ(Choose(jail, {}).picture, "lock");

    FlightBall drop;
    drop.kind = BallType::Drop;
    EXPECT_EQ(Choose(drop, {}).target, FakeSlots({}).SlotTarget(GoalSlot::Drop));
    EXPECT_EQ(ChooseFlight(drop, false, false, false, 2, FakeSlots({}), pictures, random).picture, "drop_2");
}

TEST_F(FlightChoiceTest, ArrivalPulsesOnlyOpenSlots) {
    const ArrivalTarget none;
    EXPECT_EQ(ChooseArrival(Colour(BallType::Yellow), false, none, FakeSlots({})).pulse, std::nullopt);
    EXPECT_EQ(ChooseArrival(Colour(BallType::Yellow), false, none, FakeSlots({GoalSlot::Yellow})).pulse, GoalSlot::Yellow);
    EXPECT_EQ(ChooseArrival(Colour(BallType::Yellow), false, none, FakeSlots({GoalSlot::AllStar, GoalSlot::Yellow})).pulse,
              GoalSlot::AllStar);

    FlightBall frog = Colour(BallType::Green, 1);
    frog.isCoverFrog = true;
    // For a spreading ball the three flags of the target decide. The frog's playTumbo needs the
    // first one and the snowball's further down needs the third. There is no pulse here although
    // the Frog slot is open.
    const ArrivalAnswer spread = ChooseArrival(frog, true, {true, true, false}, FakeSlots({GoalSlot::Frog}));
    EXPECT_TRUE(spread.playTumbo);
    EXPECT_EQ(spread.pulse, std::nullopt);
    EXPECT_FALSE(ChooseArrival(frog, true, {false, true, false}, FakeSlots({})).playTumbo);
    EXPECT_EQ(ChooseArrival(frog, false, none, FakeSlots({GoalSlot::Frog})).pulse, GoalSlot::Frog);

    FlightBall snow;
    snow.kind = BallType::Rock;
    snow.isSnowBall = true;
    EXPECT_TRUE(ChooseArrival(snow, true, {true, false, true}, FakeSlots({})).playTumbo);
    EXPECT_FALSE(ChooseArrival(snow, true, {true, false, false}, FakeSlots({})).playTumbo);
}

}  // namespace
}  // namespace berrova::hud
