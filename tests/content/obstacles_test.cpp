// Boxes, jelly, the boss and UFOs through the real loop: what a chain drawn next to them targets,
// what chains and blasts do to them, their scores and goals, and the boss's and UFOs' turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/obstacle_fixture.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "play/ball.h"
#include "play/play_events.h"

namespace berrova::testing {
namespace {

using GoalType = DataMaster::GoalType;
using LimitType = DataMaster::LimitType;
using BombType = DataMaster::BombType;

// A box's hp counts the layers over its last one: 2 goes to 1, then 0, and the hit taken at 0
// breaks it. That is why two layers need three chains, and why the goal moves only on the third.
TEST_F(ObstacleTest, ABoxWithTwoLayersBreaksOnTheThirdChainBesideItAndScoresEachTime) {
    Start(20, [](StageInfo& info) {
        info.goalTypes = {GoalType::Rock};
        info.rockGoal = 1;
    });
    Ball* box = Box(2, 0, AboveChain());
    ASSERT_NE(box, nullptr);
    for (int chain = 1; chain <= 3; ++chain) {
        SCOPED_TRACE(chain);
        const int before = Score();
        ChainOfThree();
        EXPECT_EQ(Score() - before, 30 + 20) << "the chain's 30 and 20 for the hit";
        EXPECT_EQ(HitsOn(box), chain);
        // After the third hit the box is broken, so its hp is no longer read; the event and the
        // goal tell the result instead.
        if (chain < 3) {
            EXPECT_EQ(box->hp, 2 - chain);
            EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Rock), 1);
        }
    }
    EXPECT_TRUE(hits.back().broken);
    EXPECT_EQ(hits.back().cause, HitCause::Chain);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Rock), 0);
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Rock));
    EXPECT_TRUE(gm->rocks.rockList.empty());
}

TEST_F(ObstacleTest, ADrawnChainTargetsEachNeighbouringBoxOnceAndOnlyFromThreeBalls) {
    Start(20, [](StageInfo& info) {
        info.goalTypes = {GoalType::Rock};
        info.rockGoal = 2;
    });
    Ball* box = Box(1, 0, AboveChain());
    // A second box out of the chain's reach is the control: it must neither glow nor lose its
    // layer.
    Ball* far = Box(1, 0, {2.0f, 2.5f});
    ASSERT_TRUE(box != nullptr && far != nullptr);
    std::vector<int> nums;
    std::vector<Ball*> chain;
    for (int i = 0; i < 3; ++i) {
        // Passing the balls picked so far keeps FreeBall from returning the same one again, as
        // pinning alone does not exclude a ball.
        Ball* ball = FreeBall(chain);
        ASSERT_NE(ball, nullptr);
        Pin(ball, SnakePosition(i));
        chain.push_back(ball);
        nums.push_back(ball->ballNum);
    }
    Steps();

    DownOnBall(nums[0]);
    MoveToBall(nums[1]);
    EXPECT_TRUE(gm->rocks.rockCheckList.empty()) << "a chain of two could not burst";
    EXPECT_FALSE(box->IsGlowShown());
    MoveToBall(nums[2]);
    EXPECT_EQ(gm->rocks.rockCheckList, GameMaster::BallList{box}) << "once, though all three balls touch it";
    EXPECT_TRUE(box->IsGlowShown());
    EXPECT_FALSE(far->IsGlowShown());
    // Going back to the second ball drops the third from the chain, so the target list and the
    // glow must be undone before the burst.
    MoveToBall(nums[1]);  // drag back to two balls
    Steps(2);
    EXPECT_TRUE(gm->rocks.rockCheckList.empty());
    EXPECT_FALSE(box->IsGlowShown());
    MoveToBall(nums[2]);
    Up();
    RunSeconds(1.0);
    EXPECT_EQ(HitsOn(box), 1);
    // One layer is gone but the box still stands at 0; it would take another hit to break.
    EXPECT_EQ(box->hp, 0);
    EXPECT_EQ(far->hp, 1);
}

// The three box kinds share one routine and differ in type index, goal and counter. A box of one
// layer takes two blasts: the first only lowers hp from 1 to 0, the second breaks it and moves
// that kind's counter from 1 to 0.
TEST_F(ObstacleTest, BlastsTakeALayerForNothingAndBreakTheBoxForTwenty) {
    struct Case {
        const char* name;
        int typeIndex;
        GoalType goal;
        // A pointer to member lets one test body read whichever counter belongs to the case.
        int GameMaster::RockState::*count;
    };
    for (const Case& c : {Case{"box", 0, GoalType::Rock, &GameMaster::RockState::rockGoalCount},
                          Case{"bat box", 1, GoalType::Bat, &GameMaster::RockState::batGoalCount},
                          Case{"ghost box", 2, GoalType::Ghost, &GameMaster::RockState::ghostGoalCount}}) {
        SCOPED_TRACE(c.name);
        // Hits gather across the cases and are matched by ball number, so an earlier case's
        // entries must not be counted.
        hits.clear();
        Start(20, [&](StageInfo& info) {
            info.goalTypes = {c.goal, GoalType::Score};
            // These blasts come nowhere near this score, so a goal is still open once the box
            // breaks.
            info.scoreGoal = 100000;
            info.rockGoal = info.batGoal = info.ghostGoal = 0;
            if (c.goal == GoalType::Rock) info.rockGoal = 1;
            if (c.goal == GoalType::Bat) info.batGoal = 1;
            if (c.goal == GoalType::Ghost) info.ghostGoal = 1;
        });
        Ball* box = Box(1, c.typeIndex, {0.8f, 0.0f});
        ASSERT_NE(box, nullptr);
        int before = Score();
        SetOff(PinnedBomb({0.0f, 0.0f}, BombType::BombS));
        ASSERT_EQ(HitsOn(box), 1);
        EXPECT_EQ(hits.back().cause, HitCause::Bomb);
        EXPECT_EQ(box->hp, 0);
        EXPECT_EQ(gm->rocks.*c.count, 1);
        // The first blast serves as the baseline, which spares the test from knowing how many bare
        // balls a blast catches.
        const int firstBlast = Score() - before;
        before = Score();
        SetOff(PinnedBomb({0.0f, 0.0f}, BombType::BombS));
        EXPECT_EQ(HitsOn(box), 2);
        EXPECT_TRUE(hits.back().broken);
        EXPECT_EQ(gm->rocks.*c.count, 0);
        // Each blast scores its base and its bare balls alike; only the breaking hit adds 20.
        EXPECT_EQ(Score() - before, firstBlast + 20) << "20 for the hit on the box";
    }
}

// Each cover has two layers. The first chain scores but leaves the goal at 2; only the hit that
// removes the last layer lowers it to 1.
TEST_F(ObstacleTest, ADoubleJellyNeedsTwoHitsAndCountsOnce) {
    Start(20, [](StageInfo& info) {
        info.goalTypes = {GoalType::Jelly};
        info.jellyGoal = 2;
    });
    std::vector<Ball*> covered;
    for (int i = 0; i < 2; ++i) {
        Ball* ball = FreeBall(covered);
        ASSERT_NE(ball, nullptr);
        ball->AddCover(2);
        // Covering a ball by hand does not go through the stage's own setup, so the test also
        // enters it in the jelly list.
        gm->jelly.jellyList.push_back(ball);
        covered.push_back(ball);
    }
    // A chain of three bare balls and the covered one.
    const auto chainWithCover = [&] {
        std::vector<Ball*> chain;
        for (int i = 0; i < 3; ++i) {
            // Fresh balls are picked on every call because the last chain burst its own. FreeBall
            // skips balls with hp above 0, so a covered one is not taken as bare.
            chain.push_back(FreeBall(chain));
            Pin(chain.back(), SnakePosition(i));
        }
        Pin(covered[0], SnakePosition(3));
        Steps();
        std::vector<int> nums;
        nums.reserve(chain.size() + 1);
        for (Ball* ball : chain) nums.push_back(ball->ballNum);
        nums.push_back(covered[0]->ballNum);
        const int before = Score();
        DragChain(nums);
        RunSeconds(1.0);
        return Score() - before;
    };
    // Three bare balls give 10 each; the covered one adds 20 in place of a fruit's 10.
    EXPECT_EQ(chainWithCover(), 30 + 20) << "20 for the jelly";
    EXPECT_EQ(covered[0]->hp, 1);
    EXPECT_TRUE(covered[0]->IsActive() && !covered[0]->isDead) << "a covered ball stays on the field";
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Jelly), 2);
    chainWithCover();
    EXPECT_EQ(covered[0]->hp, 0);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Jelly), 1);
    EXPECT_EQ(HitsOn(covered[0]), 2);
    EXPECT_TRUE(hits.back().broken);
}

TEST_F(ObstacleTest, BreakingOneFruitScoresTenAndCountsForItsColourButLeavesAUfo) {
    Start(20, [](StageInfo& info) {
        info.goalTypes = {GoalType::Star, GoalType::UFO};
        info.starGoals = {5, 0, 0, 0, 0};
        info.ufoGoals = {1, 0, 0, 0, 0};
        info.ufoHp = 4;
    });
    Ball* fruit = FreeBall();
    ASSERT_NE(fruit, nullptr);
    const int before = Score();
    gm->BreakBall(fruit, true);
    EXPECT_EQ(Score() - before, 10);
    EXPECT_EQ(view().StarGoalLeft(DataMaster::BallType::Yellow), 4);
    Ball* ufo = nullptr;
    // The record sets a UFO goal but places none by hand, so the test looks for a live one on the
    // field.
    for (Ball* ball : view().Balls()) {
        if (IsLive(ball) && ball->ballType == DataMaster::BallType::UFO) ufo = ball;
    }
    ASSERT_NE(ufo, nullptr);
    gm->BreakBall(ufo, true);
    EXPECT_TRUE(IsLive(ufo));
    // Still measured from before the fruit broke, so an unchanged 10 means the call on the UFO
    // scored nothing.
    EXPECT_EQ(Score() - before, 10);
    // An item's hit on a cover is reported as the item's.
    Ball* covered = FreeBall();
    ASSERT_NE(covered, nullptr);
    covered->AddCover(1);
    gm->AttackJelly(covered, false);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().cause, HitCause::Item);
    EXPECT_EQ(hits.back().piece, PieceKind::Jelly);
}

class BossTest : public ObstacleTest {
protected:
    // The tests pass u'B' for a shield that the BombM blast breaks, and u'0' for a boss that can
    // be hurt at once.
    void StartBoss(int hp, int count, char16_t shield) {
        Start(24, [&](StageInfo& info) {
            info.goalTypes = {GoalType::Boss};
            info.bossHp = hp;
            info.bossCount = count;
            info.bossSpecialType = shield;
        });
    }
    // Returns null when no boss is on the field, so callers assert on it. The place is a little
    // higher than a box's but still beside the chain, which the chain damage relies on.
    Ball* PinnedBoss() {
        Ball* boss = gm->boss.bossBall;
        if (boss != nullptr) Pin(boss, AboveChain() + engine::Vec2{0.0f, 0.3f});
        Steps();
        return boss;
    }
    std::string BadgeOnes() const { return gm->spriteBossHPOne->sprite()->picture; }
};

// Two counters are at work: the ball's own hp is the shield, and gm->boss.bossHp is the boss's hit
// points. While the first is 1 the second cannot move, and the blast that takes the shield to 0
// does no damage itself.
TEST_F(BossTest, AShieldYieldsOnlyToItsBombAndThenChainsAndBombsHit) {
    StartBoss(30, 1, u'B');
    Ball* boss = PinnedBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->hp, 1);
    EXPECT_FALSE(gm->objImageBossHp->activeSelf()) << "the shield hides the hit points";

    ChainOfThree();
    EXPECT_EQ(gm->boss.bossHp, 30) << "a chain does nothing to a shielded boss";
    for (BombType other : {BombType::BombS, BombType::BombL, BombType::BombXL}) {
        SetOff(PinnedBomb({-1.5f, 1.0f}, other));
        EXPECT_EQ(boss->hp, 1);
        EXPECT_EQ(gm->boss.bossHp, 30);
    }
    SetOff(PinnedBomb({-1.5f, 1.0f}, BombType::BombM));
    EXPECT_EQ(boss->hp, 0) << "the cross bomb breaks the shield";
    EXPECT_EQ(gm->boss.bossHp, 30) << "and does no damage";
    EXPECT_TRUE(gm->objImageBossHp->activeSelf());
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().piece, PieceKind::Shield);

    ChainOfThree();
    // A chain beside the boss costs it one hit point, whatever its three balls score.
    EXPECT_EQ(gm->boss.bossHp, 29);
    EXPECT_EQ(hits.back().cause, HitCause::Chain);
    const struct {
        BombType size;
        int damage;
    } blasts[] = {{BombType::BombS, 3}, {BombType::BombM, 5}, {BombType::BombL, 10}};
    // The running total goes 29, 26, 21, 11, so the badge ends with a 1 in the ones place and its
    // tens digit shown.
    int hp = 29;
    for (const auto& blast : blasts) {
        SetOff(PinnedBomb({-1.5f, 1.0f}, blast.size));
        hp -= blast.damage;
        EXPECT_EQ(gm->boss.bossHp, hp);
        EXPECT_EQ(hits.back().damage, blast.damage);
    }
    EXPECT_EQ(BadgeOnes(), "icons/badge_digit_1");
    EXPECT_TRUE(gm->spriteBossHPTen->activeSelf());
}

TEST_F(BossTest, AnExtraLargeBombKillsABossOfFiveAndItsBadgeShowsZero) {
    StartBoss(5, 1, u'0');
    ASSERT_NE(PinnedBoss(), nullptr);
    SetOff(PinnedBomb({-1.5f, 1.0f}, BombType::BombXL));
    RunSeconds(0.5);
    // The blast takes 20 from 5 and the stored value is not held at zero. The badge and the
    // event's remaining count are, so both show 0.
    EXPECT_EQ(gm->boss.bossHp, -15);
    EXPECT_EQ(BadgeOnes(), "icons/badge_digit_0");
    EXPECT_FALSE(gm->spriteBossHPTen->activeSelf());
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::Boss));
    EXPECT_EQ(gm->boss.bossBall, nullptr);
    EXPECT_TRUE(hits.back().broken);
    EXPECT_EQ(hits.back().left, 0);
}

// leftBoss counts the bosses still to come, not the one on the field: a total of 2 reads 1 at
// first and 0 once the second arrives. The goal stays open until that one falls too.
TEST_F(BossTest, ASecondBossComesWithFullHitPoints) {
    StartBoss(3, 2, u'0');
    Ball* first = PinnedBoss();
    ASSERT_NE(first, nullptr);
    // The number is noted while the first boss is on the field, so the later comparison need not
    // touch that ball.
    const int firstNum = first->ballNum;
    EXPECT_EQ(gm->boss.leftBoss, 1);
    // The small bomb's damage of 3 is exactly the boss's hit points.
    SetOff(PinnedBomb({-1.5f, 1.0f}, BombType::BombS));
    RunSeconds(0.5);
    ASSERT_NE(gm->boss.bossBall, nullptr);
    EXPECT_NE(gm->boss.bossBall->ballNum, firstNum);
    EXPECT_EQ(gm->boss.bossHp, 3);
    EXPECT_EQ(gm->boss.leftBoss, 0);
    EXPECT_FALSE(view().GoalCleared(DataMaster::GoalType::Boss));
}

class UfoTest : public ObstacleTest {
protected:
    // The total is what the goal asks for and start is how many are on the field at the beginning;
    // the rest come later.
    void StartUfos(int total, int start, int hp) {
        Start(24, [&](StageInfo& info) {
            info.goalTypes = {GoalType::UFO};
            info.ufoGoals = {total, 0, 0, 0, 0};
            info.ufoStart = start;
            info.ufoHp = hp;
        });
    }
    std::vector<Ball*> Ufos() const {
        std::vector<Ball*> ufos;
        for (Ball* ball : view().Balls()) {
            if (ball != nullptr && ball->IsActive() && !ball->isDead && ball->ballType == DataMaster::BallType::UFO) {
                ufos.push_back(ball);
            }
        }
        return ufos;
    }
};

// The chain's fruit count sets how many steps the UFO is hit, and its hit points cap them. Three
// fruits against 5 leave 2; seven break it on the fifth step, and the other two cause no hit.
TEST_F(UfoTest, AChainTakesOneHitPointPerFruitStepByStep) {
    struct Case {
        int fruit;
        int hpLeft;
        int steps;
    };
    for (const Case& c : {Case{3, 2, 3}, Case{7, 0, 5}}) {
        SCOPED_TRACE(c.fruit);
        hits.clear();
        StartUfos(2, 1, 5);
        ASSERT_EQ(Ufos().size(), 1u);
        Ball* ufo = Ufos().front();
        std::vector<Ball*> chain;
        std::vector<int> nums;
        for (int i = 0; i < c.fruit; ++i) {
            chain.push_back(FreeBall(chain));
            Pin(chain.back(), SnakePosition(i));
            nums.push_back(chain.back()->ballNum);
        }
        // The UFO sits right after the last fruit, so it is the chain's final link.
        Pin(ufo, SnakePosition(c.fruit));
        nums.push_back(ufo->ballNum);
        Steps();
        DragChain(nums);
        EXPECT_EQ(HitsOn(ufo), 1) << "the first step as the chain resolves";
        // The extra 0.01 s carries the clock just past the second step and well short of the
        // third.
        RunSeconds(0.125 + 0.01);
        EXPECT_EQ(HitsOn(ufo), 2) << "then one every 0.125 s";
        // Five steps need only 0.5 s after the first, so by now a sixth would have shown up.
        RunSeconds(1.5);
        EXPECT_EQ(HitsOn(ufo), c.steps);
        if (c.hpLeft > 0) {
            EXPECT_EQ(ufo->hp, c.hpLeft);
            EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::UFO), 2);
        } else {
            EXPECT_TRUE(hits.back().broken);
            EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::UFO), 1);
        }
    }
}

TEST_F(UfoTest, NewUfosComeFromAboveUntilTheStagesTotalHasAppeared) {
    StartUfos(4, 2, 1);
    std::vector<int> seen;
    // Collects distinct ball numbers, so a UFO still present in a later round is counted once.
    const auto note = [&] {
        for (Ball* ufo : Ufos()) {
            if (std::find(seen.begin(), seen.end(), ufo->ballNum) == seen.end()) seen.push_back(ufo->ballNum);
        }
    };
    note();
    EXPECT_EQ(seen.size(), 2u);
    // Six rounds are more than four UFOs need; the spare ones would bring out a fifth if the total
    // were not kept.
    for (int round = 0; round < 6; ++round) {
        // Ufos() returns its own list, so breaking a UFO does not disturb this loop. The 1.5 s
        // that follow give replacements time to appear before they are noted.
        for (Ball* ufo : Ufos()) gm->DamageToUFO(ufo, 1);
        RunSeconds(1.5);
        note();
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(Ufos().empty());
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::UFO), 0);
    EXPECT_TRUE(view().GoalCleared(DataMaster::GoalType::UFO));
}

}  // namespace
}  // namespace berrova::testing
