// Spider webs, jailed balls, reapers and time bombs through the real loop: what pins and frees a
// ball, which chains a lock yields to, what blasts do to locks, and how time bombs count down, are
// defused and end the attempt.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/obstacle_fixture.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/play_events.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;

// Shares the tools of the lock tests: picking bare balls, pinning them in a chosen row so that a
// chain can be drawn, and reading the badge that shows a count.
class LockTest : public ObstacleTest {
protected:
    // A live bare ball of `colour` that is not one of `taken`.
    Ball* FreeBallOf(BallType colour, const std::vector<Ball*>& taken) const {
        for (Ball* ball : view().Balls()) {
            // Webs and jails keep their strength in `hp`, so a value above zero marks a ball that
            // still has to be freed. Empty entries of the ball list are skipped.
            if (ball == nullptr || !IsLive(ball) || ball->ballType != colour || ball->hp > 0) continue;
            if (std::find(taken.begin(), taken.end(), ball) == taken.end()) return ball;
        }
        return nullptr;
    }

    // Bare balls of `colour` pinned at `places`, in order.
    std::vector<Ball*> PinAt(BallType colour, const std::vector<engine::Vec2>& places, std::vector<Ball*> taken = {}) {
        std::vector<Ball*> pinned;
        for (const engine::Vec2 place : places) {
            Ball* ball = FreeBallOf(colour, taken);
            // When the colour runs out the row ends early, so the result can be shorter than
            // `places`; the order is kept.
            if (ball == nullptr) break;
            Pin(ball, place);
            // Keeps the next search from returning the ball just pinned. `taken` is a copy, so the
            // caller's list does not change.
            taken.push_back(ball);
            pinned.push_back(ball);
        }
        Steps();
        return pinned;
    }

    // Jails carry the ball type UFO, so with a single jail in the stage this finds it. Returns
    // null when no live one is left.
    Ball* FirstUfoType() const {
        for (Ball* ball : view().Balls()) {
            if (IsLive(ball) && ball->ballType == BallType::UFO) return ball;
        }
        return nullptr;
    }

    engine::Sprite* BadgeOnes(const Ball& ball) const {
        // Jails, reapers and time bombs all show their count in this array, at the slot held in
        // the ball's `ufoIndex`. Ask only for a ball that has such a slot; a missing badge or
        // digit gives null.
        engine::SceneObject* badge = gm->objImageUFOHps[static_cast<size_t>(ball.ufoIndex)];
        engine::SceneObject* ones = badge != nullptr ? badge->Find("Ones") : nullptr;
        return ones != nullptr ? ones->sprite() : nullptr;
    }

    // Both axes have to be frozen, since a ball held on one could still slide along the other.
    bool Frozen(const Ball& ball) const { return ball.rigid().FreezeX() && ball.rigid().FreezeY(); }
};

TEST_F(LockTest, AStrongWebPinsItsBallThroughTheFirstHitAndFreesItOnTheSecond) {
    Start(24, [](StageInfo& info) {
        info.goalTypes = {GoalType::SpiderWeb};
        // The count in the second entry makes a web of two layers, which is the strength of 2
        // checked below.
        info.webCounts = {0, 1};
        info.webGoal = 1;
    });
    ASSERT_EQ(gm->webs.webList.size(), 1u);
    Ball* web = gm->webs.webList.front();
    EXPECT_EQ(web->hp, 2);
    EXPECT_TRUE(Frozen(*web)) << "a web pins its ball where it lies";
    ASSERT_EQ(ChangesOf(PieceChangeKind::Pin), 1);
    EXPECT_EQ(changes.front().ball, web->ballNum);

    // Three fruit in a row that ends beside the web, towards the middle of the field.
    const engine::Vec2 at = web->LocalPosition();
    const float side = at.x > 0.0f ? -1.0f : 1.0f;
    // Each call pins new fruit, because the previous chain has used up its own. The places run
    // inward at 2.4, 1.6 and 0.8, so the web is touched last. `at` can be reused, since the web is
    // pinned and has not moved.
    const auto chainThroughWeb = [&] {
        std::vector<Ball*> chain = PinAt(BallType::Yellow, {at + engine::Vec2{side * 2.4f, 0.0f},
                                                            at + engine::Vec2{side * 1.6f, 0.0f},
                                                            at + engine::Vec2{side * 0.8f, 0.0f}}, {web});
        chain.push_back(web);
        Chain(chain);
    };
    chainThroughWeb();
    EXPECT_EQ(web->hp, 1);
    EXPECT_TRUE(web->isCoverWeb && IsLive(web)) << "a covered ball stays on the field";
    EXPECT_TRUE(Frozen(*web)) << "and pinned";
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::SpiderWeb), 1) << "the goal counts webs removed, not layers";
    EXPECT_EQ(ChangesOf(PieceChangeKind::Free), 0);

    chainThroughWeb();
    EXPECT_EQ(web->hp, 0);
    EXPECT_FALSE(web->isCoverWeb);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::SpiderWeb), 0);
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::SpiderWeb));
    EXPECT_FALSE(Frozen(*web)) << "free to fall again";
    ASSERT_EQ(ChangesOf(PieceChangeKind::Free), 1);
    // The hit that takes the last layer is reported as broken, together with the change that frees
    // the ball.
    EXPECT_TRUE(hits.back().broken);
}

TEST_F(LockTest, AJailYieldsOnlyToAChainOfAsManyBareFruitAsItsLocks) {
    struct Case {
        int jailHp;
        int fruit;
        bool freed;
    };
    // A strength of 0 falls back to 3 locks, so a chain of 3 is enough there. 4 fruit against 5
    // locks and 3 against 4 are each one short.
    for (const Case& c : {Case{5, 4, false}, Case{5, 5, true}, Case{0, 3, true}, Case{4, 3, false}}) {
        SCOPED_TRACE(::testing::Message() << "jail " << c.jailHp << ", chain of " << c.fruit);
        // The recorded events pile up over the whole test, so without clearing them the counts of
        // one case would run into the next.
        hits.clear();
        changes.clear();
        Start(30, [&](StageInfo& info) {
            info.goalTypes = {GoalType::Jail};
            info.jailCounts = {1, 0, 0, 0, 0};
            info.jailHp = c.jailHp;
        });
        Ball* jail = FirstUfoType();
        ASSERT_NE(jail, nullptr);
        const int locks = c.jailHp <= 0 ? 3 : c.jailHp;
        EXPECT_EQ(jail->lockCount, locks);
        EXPECT_EQ(jail->hp, locks);
        ASSERT_NE(BadgeOnes(*jail), nullptr);
        EXPECT_EQ(BadgeOnes(*jail)->tint, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "a jail's count is red";
        std::vector<Ball*> chain = PinFreeBalls(c.fruit);
        // The jail takes the place that follows the last fruit, so it ends the chain and does not
        // count as fruit.
        Pin(jail, SnakePosition(c.fruit));
        chain.push_back(jail);
        Steps();
        // Kept before the chain, because a freed jail is replaced by another ball that must turn
        // up at this spot.
        const engine::Vec2 place = jail->LocalPosition();
        Chain(chain);
        if (!c.freed) {
            // A chain that is too short takes nothing off: no hit is reported, and the strength
            // stays whole instead of dropping by the fruit played.
            EXPECT_TRUE(hits.empty());
            EXPECT_EQ(jail->hp, locks);
            EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Jail), 1);
            continue;
        }
        EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Jail), 0);
        EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Jail));
        ASSERT_EQ(ChangesOf(PieceChangeKind::Free), 1);
        const PieceChange& freed = changes.back();
        EXPECT_EQ(freed.piece, PieceKind::Jail);
        // Freed as soon as its strength is down to three: one step from three or four, two from five.
        EXPECT_EQ(static_cast<int>(hits.size()), std::max(1, locks - 3));
        // The change names the replacing ball by its number in `as`, so the old jail pointer is
        // not used to find it.
        Ball* fruit = BallByNum(freed.as);
        ASSERT_NE(fruit, nullptr) << "a fruit of its colour takes its place";
        EXPECT_EQ(fruit->ballType, BallType::Yellow);
        EXPECT_NEAR((fruit->LocalPosition() - place).Length(), 0.0f, 0.5f);
    }
}

TEST_F(LockTest, BlastsTakeALockOffAJailDownToThreeAndThenFreeIt) {
    Start(30, [](StageInfo& info) {
        info.goalTypes = {GoalType::Jail};
        info.jailCounts = {1, 0, 0, 0, 0};
        info.jailHp = 5;
    });
    Ball* jail = FirstUfoType();
    ASSERT_NE(jail, nullptr);
    Pin(jail, {0.8f, 0.0f});
    // The first two blasts take one lock each, 5 to 4 to 3, and the lock count, the strength and
    // the badge must move together. At three the rule changes: the next blast frees the jail
    // instead of showing a 2.
    for (const int locksLeft : {4, 3}) {
        SetOff(PinnedBomb({0.0f, 0.0f}, BombType::BombS));
        EXPECT_EQ(jail->lockCount, locksLeft);
        EXPECT_EQ(jail->hp, locksLeft);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.back().locks, locksLeft);
        EXPECT_EQ(hits.back().cause, HitCause::Bomb);
        EXPECT_EQ(BadgeOnes(*jail)->picture, "icons/badge_digit_" + std::to_string(locksLeft));
        EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Jail), 1);
    }
    SetOff(PinnedBomb({0.0f, 0.0f}, BombType::BombS));
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Jail), 0) << "three locks: the blast's damage frees it";
    EXPECT_EQ(ChangesOf(PieceChangeKind::Free), 1);
}

// Sets up a field with a single reaper and builds the chains that end in it. A reaper falls only
// when the mark of each needed colour has been taken.
class ReaperTest : public LockTest {
protected:
    // A yellow and blue field with one reaper of lock count `locks` in the middle of the field,
    // needing the colours of `code` (a reaper code: '1' marks a colour, the last digit the place).
    void StartReaper(int locks, int code) {
        Start(40, [&](StageInfo& info) {
            // Only entries 0 and 2 get a share, which are yellow and blue. The same positions hold
            // the colours in the reaper code and in `isJailComp`: 121223 has its '1' in places 0
            // and 2.
            info.starPers = {200, 0, 200, 0, 0};
            info.goalTypes = {GoalType::Reaper};
            info.reaperCount = 1;
            info.reaperLockCounts = {locks, 0, 0, 0, 0};
            info.reaperTypes = {code, 222222, 222222, 222222, 222222};
            info.reaperGoal = 1;
        });
        // A failed ASSERT leaves only this helper, with `reaper` still null, so the tests check
        // the pointer before they use it.
        ASSERT_EQ(gm->reapers.reaperList.size(), 1u);
        reaper = gm->reapers.reaperList.front();
    }

    // `fruit` bare balls of `colour` in a row that ends beside the reaper, on its left (yellow) or
    // its right (blue), then the reaper: the chain in touch order.
    std::vector<Ball*> ChainIntoReaper(BallType colour, int fruit) {
        const float side = colour == BallType::Yellow ? -1.0f : 1.0f;
        const engine::Vec2 at = reaper->LocalPosition();
        // The row runs three places outward at the reaper's height and three back inward, 0.8
        // lower. It holds six places, so `fruit` must not exceed 6.
        const std::vector<engine::Vec2> row{at + engine::Vec2{side * 0.8f, 0.0f}, at + engine::Vec2{side * 1.6f, 0.0f},
                                            at + engine::Vec2{side * 2.4f, 0.0f}, at + engine::Vec2{side * 2.4f, -0.8f},
                                            at + engine::Vec2{side * 1.6f, -0.8f}, at + engine::Vec2{side * 0.8f, -0.8f}};
        std::vector<engine::Vec2> places(row.begin(), row.begin() + fruit);
        // Reversed so that the touch order starts at the far end and comes in to the reaper. For 4
        // fruit it starts at the lower place 2.4 away, then passes 2.4, 1.6 and 0.8 at the
        // reaper's height.
        std::reverse(places.begin(), places.end());
        std::vector<Ball*> chain = PinAt(colour, places);
        chain.push_back(reaper);
        return chain;
    }

    bool MarkShown(BallType colour) const {
        // The colour marks hang on a badge of their own, found through `jailIndex`, while the lock
        // digit is found through `ufoIndex`.
        const engine::SceneObject* badge = gm->objImageJailBalls[static_cast<size_t>(reaper->jailIndex)];
        // Any colour other than yellow is looked up as blue, the only other colour on this field.
        // A missing mark reads as not shown.
        const engine::SceneObject* mark = badge->Find(std::string("Mark") + (colour == BallType::Yellow ? "yellow" : "blue"));
        return mark != nullptr && mark->activeSelf();
    }

    Ball* reaper = nullptr;
};

TEST_F(ReaperTest, OnlyAChainOfANeededColourAndLongEnoughTakesItsMarkAndTheLastDefeatsIt) {
    StartReaper(5, 121223);  // yellow and blue, in the middle of the field
    ASSERT_NE(reaper, nullptr);
    EXPECT_TRUE(MarkShown(BallType::Yellow));
    EXPECT_TRUE(MarkShown(BallType::Blue));
    EXPECT_EQ(BadgeOnes(*reaper)->picture, "icons/badge_digit_5");

    Chain(ChainIntoReaper(BallType::Yellow, 4));
    EXPECT_TRUE(hits.empty()) << "four bare fruit do not reach a lock of five";
    EXPECT_FALSE(reaper->isJailComp[0]);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains.back().matchCheckCount, 4) << "the reaper itself never counts";

    Chain(ChainIntoReaper(BallType::Yellow, 5));
    EXPECT_TRUE(reaper->isJailComp[0]);
    EXPECT_FALSE(MarkShown(BallType::Yellow));
    EXPECT_TRUE(MarkShown(BallType::Blue));
    EXPECT_EQ(BadgeOnes(*reaper)->picture, "icons/badge_digit_5") << "marks go, the lock count stays";
    // One hit for the whole chain, not one for each fruit. It names the colour taken and the
    // number of colours still needed.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.back().colour, BallType::Yellow);
    EXPECT_EQ(hits.back().left, 1);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Reaper), 1);

    // The lock count is a minimum, so six fruit serve as well as five. With yellow already taken,
    // this chain takes the last mark and defeats the reaper.
    Chain(ChainIntoReaper(BallType::Blue, 6), 2.0);
    EXPECT_TRUE(hits.back().broken);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Reaper), 0);
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Reaper));
    EXPECT_TRUE(gm->reapers.reaperList.empty());
    EXPECT_GE(CountEffects("reaper"), 2);
}

TEST_F(ReaperTest, BlastsBringTheLockCountDownToThreeThenTakeAMarkAtRandom) {
    StartReaper(5, 121223);
    ASSERT_NE(reaper, nullptr);
    const engine::Vec2 beside = reaper->LocalPosition() + engine::Vec2{0.0f, 0.8f};
    for (const int locks : {4, 3}) {
        SetOff(PinnedBomb(beside, BombType::BombS));
        EXPECT_EQ(reaper->reaperLockCount, locks);
        EXPECT_EQ(BadgeOnes(*reaper)->picture, "icons/badge_digit_" + std::to_string(locks));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.back().locks, locks);
        // The colour End in a hit means that the blast lowered the lock count and took no mark.
        EXPECT_EQ(hits.back().colour, BallType::End);
    }
    SetOff(PinnedBomb(beside, BombType::BombS));
    EXPECT_EQ(reaper->reaperLockCount, 3);
    ASSERT_NE(hits.back().colour, BallType::End) << "the third blast takes a mark";
    EXPECT_NE(reaper->isJailComp[0], reaper->isJailComp[2]) << "exactly one of its two colours";
    // The colour is picked at random, so the test cannot name it. It checks instead that the badge
    // agrees with the flag, whichever mark was taken.
    EXPECT_EQ(MarkShown(BallType::Yellow), !reaper->isJailComp[0]);
}

TEST_F(ReaperTest, AReaperWithNoMarkJoinsNoChainAndBlastsOnlyLowerItsLocks) {
    // No place of this code holds a '1', so the reaper needs no colour and no chain can take
    // anything from it.
    StartReaper(4, 222223);
    ASSERT_NE(reaper, nullptr);
    Chain(ChainIntoReaper(BallType::Yellow, 3));
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(std::count(chains.back().balls.begin(), chains.back().balls.end(), reaper->ballNum), 0);
    const engine::Vec2 beside = reaper->LocalPosition() + engine::Vec2{0.0f, 0.8f};
    // The first blast lowers the locks from 4 to 3. The other two find no mark to take and change
    // nothing, so the reaper lives and its goal stays open.
    for (int blast = 0; blast < 3; ++blast) SetOff(PinnedBomb(beside, BombType::BombS));
    EXPECT_EQ(reaper->reaperLockCount, 3);
    EXPECT_TRUE(IsLive(reaper));
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Reaper), 1);
}

// Starts stages whose goal is to defuse every time bomb, on a turn limit or on a clock, with the
// timer and the number of bombs on the field chosen by the test.
class TimeBombTest : public LockTest {
protected:
    // Yellow time bombs of the first timer kind: `total` of them, `start` on the field at first.
    void StartBombs(int total, int start, int timer, LimitType limit = LimitType::Turn, int limitValue = 30) {
        StageInfo info = OneColour(kObstacleStage, 30, limit, limitValue);
        info.goalTypes = {GoalType::TimeBomb};
        info.timeBombCounts[0] = total;
        info.timeBombHps = {timer, 0, 0};
        // Bombs beyond this number are held back: with a total of 2 and a start of 1, the second
        // one falls after the first is defused.
        info.timeBombStart = start;
        info.timeBombGoal = total;
        AddStage(info);
        StartStage(kObstacleStage);
    }

    bool Warning(const Ball& bomb) const { return bomb.parts().timeWarnEffect->activeSelf(); }
};

TEST_F(TimeBombTest, ATimeBombCountsDownEachTurnWarnsAtTwoAndEndsTheAttemptAtZero) {
    StartBombs(1, 1, 3);
    ASSERT_EQ(gm->timeBombs.tBombList.size(), 1u);
    Ball* bomb = gm->timeBombs.tBombList.front();
    EXPECT_EQ(BadgeOnes(*bomb)->picture, "icons/badge_digit_3");
    EXPECT_EQ(BadgeOnes(*bomb)->tint, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f})) << "black while it runs";
    EXPECT_FALSE(Warning(*bomb));
    ChainOfThree();
    EXPECT_EQ(bomb->timeCount, 2);
    EXPECT_TRUE(Warning(*bomb));
    EXPECT_EQ(BadgeOnes(*bomb)->picture, "icons/badge_digit_2");
    ChainOfThree();
    EXPECT_EQ(bomb->timeCount, 1);
    EXPECT_EQ(ChangesOf(PieceChangeKind::Explode), 0);
    ChainOfThree();
    EXPECT_EQ(ChangesOf(PieceChangeKind::Explode), 1);
    // The step to zero is reported as a countdown as well as an explosion, so a timer of 3 gives
    // three countdowns and not two.
    EXPECT_EQ(ChangesOf(PieceChangeKind::Countdown), 3);
    EXPECT_TRUE(gm->timeBombs.tBombList.empty());
    EXPECT_EQ(gm->retryCount, -1);
    EXPECT_TRUE(RunUntil([&] { return ui->IsActivedGameOverPopup(); }, 6.0)) << "lost, with no continue offered";
    EXPECT_FALSE(gm->IsContinueOffered());
}

TEST_F(TimeBombTest, ABombDefusedAtOneNeverExplodesAndTheNextFallsInFullAndCountsFromTheNextTurn) {
    StartBombs(2, 1, 2);
    ASSERT_EQ(gm->timeBombs.tBombList.size(), 1u);
    Ball* bomb = gm->timeBombs.tBombList.front();
    ChainOfThree();
    ASSERT_EQ(bomb->timeCount, 1);
    std::vector<Ball*> chain = PinFreeBalls(3);
    Pin(bomb, SnakePosition(3));
    chain.push_back(bomb);
    Steps();
    // The number is kept because the defused ball leaves the field, and the bomb that follows is
    // told apart from it by number.
    const int defused = bomb->ballNum;
    DragChain(Nums(chain));
    EXPECT_EQ(ChangesOf(PieceChangeKind::Defuse), 1) << "defused as the chain resolves, before its turn counts";
    EXPECT_EQ(ChangesOf(PieceChangeKind::Explode), 0);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::TimeBomb), 1);
    // Read straight after the drag, before the next bomb has had its 0.2 seconds to fall, so the
    // list can be seen empty.
    EXPECT_TRUE(gm->timeBombs.tBombList.empty());
    RunSeconds(0.3);
    ASSERT_EQ(gm->timeBombs.tBombList.size(), 1u) << "the next comes 0.2 s later";
    Ball* next = gm->timeBombs.tBombList.front();
    EXPECT_NE(next->ballNum, defused);
    // A full count shows that the turn which defused the first bomb was not charged to the second.
    EXPECT_EQ(next->timeCount, 2);
    Settle();
    ChainOfThree();
    EXPECT_EQ(next->timeCount, 1);
    EXPECT_EQ(ChangesOf(PieceChangeKind::Explode), 0);
}

TEST_F(TimeBombTest, TwoBombsReachingZeroTogetherBothExplodeWithOneSound) {
    StartBombs(2, 2, 1);
    ASSERT_EQ(gm->timeBombs.tBombList.size(), 2u);
    // Effects are counted from the start of the stage, so only the difference tells what this turn
    // added: two explosions, but one effect.
    const int before = CountEffects("bomb_xl");
    ChainOfThree();
    EXPECT_EQ(ChangesOf(PieceChangeKind::Explode), 2);
    EXPECT_TRUE(gm->timeBombs.tBombList.empty());
    EXPECT_EQ(CountEffects("bomb_xl") - before, 1);
    EXPECT_EQ(gm->retryCount, -1);
}

TEST_F(TimeBombTest, OnAClockABombOfTenExplodesOnTheTenthTick) {
    StartBombs(1, 1, 10, LimitType::Time, 40);
    ASSERT_EQ(gm->timeBombs.tBombList.size(), 1u);
    // Used only in the failure message below. The expected ten counts all the ticks since the
    // stage started, including any before this line.
    const int ticksBefore = ChangesOf(PieceChangeKind::Countdown);
    ASSERT_TRUE(RunUntil([&] { return ChangesOf(PieceChangeKind::Explode) > 0; }, 15.0));
    EXPECT_EQ(ChangesOf(PieceChangeKind::Countdown), 10) << "ticks before play opened: " << ticksBefore;
    // The explosion comes after the tenth countdown in the record, so the tick is reported before
    // its result.
    EXPECT_EQ(changes.back().change, PieceChangeKind::Explode);
    EXPECT_GT(view().TimeLeft(), 0) << "with time left on the clock";
}

}  // namespace
}  // namespace berrova::testing
