/*
 * Checks where the icons of released balls and bombs fly: into an open goal slot, off the side of
 * the screen, or nowhere at all. The fixture opens slots for yellow, blue and one bomb size, and
 * each test then launches flights and looks for active icons in the pool. An icon's position after
 * a short run tells its destination, and a running scale tween on the slot tells that the slot
 * received it. Times matter, because a landed icon soon returns to the pool and is no longer
 * found.
 */
#include <gtest/gtest.h>

#include "hud_fixture.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using GoalType = DataMaster::GoalType;

class ReleaseEffectTest : public HudTest {
protected:
    ReleaseEffectTest() {
        ui.Init();
        ui.SetGameGoalUI({GoalType::Star, GoalType::Special});
        // Entry 0 is yellow and entry 2 is blue, matching the counts of 5 and 3 set next. The zero
        // entries are colours without a goal.
        ui.InitBallCountSlots({5, 0, 3, 0, 0}, {});
        ui.ChangeStarGoalCount(BallType::Yellow, 5, false);
        ui.ChangeStarGoalCount(BallType::Blue, 3, false);
        // Only the second bomb entry has a count, which is why BombM icons fly and BombS icons do
        // not.
        ui.InitBombCountSlots({0, 2, 0, 0});
        ui.ChangeBombCount(DataMaster::BombType::BombM, 2);
        ui.SetPosCountSlots();
    }

    static hud::FlightBall Colour(BallType kind, int hp = 0) {
        hud::FlightBall b;
        b.kind = kind;
        b.hp = hp;
        b.uiPosition = {20.0f, -300.0f};
        return b;
    }

    // Launches a plain flight with no bomb. The left flag matters only for icons that leave by the
    // side: true ends at x = -640, false at 640.
    void Fly(const hud::FlightBall& ball, bool left = false) {
        ui.ShowReleaseEffectOf(ball, nullptr, left, false, DataMaster::BombType::End, -1, false);
    }

    // Pool icons are active only while in use, so the active children are the flights in progress,
    // in pool order and not launch order.
    std::vector<engine::SceneObject*> Flying() const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* icon : e().effects.starPool->children()) {
            if (icon->activeSelf()) out.push_back(icon);
        }
        return out;
    }

    // True only while the tween runs, so a test has to ask shortly after the landing.
    bool Pulsing(GoalSlot slot) const {
        return e().goals.slots[static_cast<std::size_t>(slot)].slot->IsTweening(engine::TweenProperty::Scale);
    }
};

TEST_F(ReleaseEffectTest, OpenSlotReceivesTheIconAndPulses) {
    Fly(Colour(BallType::Blue));
    ASSERT_EQ(Flying().size(), 1u);
    // The pointer is kept because the icon stays in the pool's tree and can still be read after
    // Flying() stops listing it.
    engine::SceneObject* icon = Flying()[0];
    RunSeconds(0.6);
    EXPECT_EQ(icon->localPosition(), ui.SlotTarget(GoalSlot::Blue));
    EXPECT_TRUE(Pulsing(GoalSlot::Blue));
    EXPECT_FALSE(Pulsing(GoalSlot::Yellow));
    RunSeconds(0.35);
    EXPECT_TRUE(Flying().empty()) << "the icon goes back to the pool 0.3 s after it lands";
}

TEST_F(ReleaseEffectTest, MetGoalSendsTheIconOffTheSideWithoutAPulse) {
    // A remaining count of 0 means the goal is met, so yellow no longer accepts icons.
    ui.ChangeStarGoalCount(BallType::Yellow, 0, false);
    Fly(Colour(BallType::Yellow), true);
    ASSERT_EQ(Flying().size(), 1u);
    engine::SceneObject* icon = Flying()[0];
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(icon->localPosition().x, -640.0f);
    EXPECT_FALSE(Pulsing(GoalSlot::Yellow));
}

TEST_F(ReleaseEffectTest, FirstStageColoursFlyToTheCombinedSlotWhileItCounts) {
    ui.SetPosCountSlots();
    ui.SetTutoAllClear();
    // The last argument marks the first stage. Green has no count of its own in this fixture, yet
    // its icon goes to the combined slot.
    ui.ShowReleaseEffectOf(Colour(BallType::Green), nullptr, false, false, DataMaster::BombType::End, -1, true);
    ASSERT_EQ(Flying().size(), 1u);
    engine::SceneObject* icon = Flying()[0];
    RunSeconds(0.6);
    EXPECT_EQ(icon->localPosition(), ui.SlotTarget(GoalSlot::AllStar));
    EXPECT_TRUE(Pulsing(GoalSlot::AllStar));

    ui.ChangeAllStarGoalCount(0, false);
    // Lets the first icon return to the pool, so that the next check finds only the new flight.
    RunSeconds(1.0);
    ui.ShowReleaseEffectOf(Colour(BallType::Green), nullptr, false, false, DataMaster::BombType::End, -1, true);
    ASSERT_EQ(Flying().size(), 1u);
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(Flying()[0]->localPosition().x, 640.0f) << "a met count sends the icon off the side";
}

TEST_F(ReleaseEffectTest, BossThatDoesNotSpreadHoldsNoIcon) {
    hud::FlightBall boss;
    boss.kind = BallType::Boss;
    boss.bossType = DataMaster::BossType::Normal;
    // A target is given on purpose, so a missing one cannot be the reason that no icon appears.
    boss.targetUiPosition = engine::Vec2{0.0f, 0.0f};
    Fly(boss);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ReleaseEffectTest, JellyLayerWithoutJellyGoalShowsNoIcon) {
    // An hp of 1 gives the ball its layer. With no jelly goal the icon is not even sent off the
    // side.
    Fly(Colour(BallType::Green, 1));
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ReleaseEffectTest, BombIconsFlyOnlyToShownBombSlots) {
    ui.ShowGoalChangeEffectAt({0.0f, 0.0f}, DataMaster::BombType::BombS);
    EXPECT_TRUE(Flying().empty());
    ui.ShowGoalChangeEffectAt({0.0f, 0.0f}, DataMaster::BombType::End);  // no boss slot
    EXPECT_TRUE(Flying().empty());
    ui.ShowGoalChangeEffectAt({0.0f, 0.0f}, DataMaster::BombType::BombM);
    ASSERT_EQ(Flying().size(), 1u);
    RunSeconds(0.6);
    EXPECT_TRUE(Pulsing(GoalSlot::BombM));
}

TEST_F(ReleaseEffectTest, EmptyPoolShowsNothingAndANewStartReturnsEveryIcon) {
    const std::size_t poolSize = e().effects.starPool->childCount();
    // No time passes in this loop, so no icon comes back. The five calls beyond the pool's size
    // are dropped and do not take icons from earlier flights.
    for (std::size_t i = 0; i < poolSize + 5; ++i) Fly(Colour(BallType::Blue));
    EXPECT_EQ(Flying().size(), poolSize);

    ui.Init();  // icons still in the air go back too
    EXPECT_TRUE(Flying().empty());
    // A full round of new flights works only if Init gave back every icon.
    for (std::size_t i = 0; i < poolSize; ++i) Fly(Colour(BallType::Yellow));
    EXPECT_EQ(Flying().size(), poolSize);
}

TEST_F(ReleaseEffectTest, OverLineIconNeedsItsOpenSlot) {
    ui.ShowReleaseEffect(BallType::Over, {0.0f, 0.0f}, false);
    EXPECT_TRUE(Flying().empty());
    ui.ShowReleaseEffect(BallType::Blue, {0.0f, 0.0f}, true);  // a reaper's key colour
    ASSERT_EQ(Flying().size(), 1u);
    RunSeconds(0.45);
    // Blue still has an open slot, but the flag sends the icon off the left side, so the slot must
    // not pulse.
    EXPECT_FLOAT_EQ(Flying()[0]->localPosition().x, -640.0f);
    EXPECT_FALSE(Pulsing(GoalSlot::Blue));
    ui.ShowReleaseEffect(BallType::Rock, {0.0f, 0.0f}, true);
    // The count stays at one because the blue icon is still out and the rock adds none.
    EXPECT_EQ(Flying().size(), 1u);
}

}  // namespace
}  // namespace berrova::testing
