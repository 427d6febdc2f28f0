// Frogs, ice blocks, snow balls and the water and ice bosses through the real loop: how often each
// spreads, onto which balls, how ice breaks and what a broken snow ball freezes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "content/obstacle_fixture.h"
#include "play/ball.h"
#include "play/play_events.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using GoalType = DataMaster::GoalType;

class SpreadTest : public ObstacleTest {
protected:
    // The spreads since the last call: the ball each went onto.
    std::vector<PieceChange> NewSpreads() {
        std::vector<PieceChange> spreads;
        for (size_t i = seen_; i < changes.size(); ++i) {
            if (changes[i].change == PieceChangeKind::Spread) spreads.push_back(changes[i]);
        }
        seen_ = changes.size();
        return spreads;
    }

    // A few balls only, nothing refilled: every ball is pinned where the test puts it.
    template <typename Edit>
    void StartSmall(int balls, Edit edit) {
        Start(balls, edit);
        gm->isEnableRebornBall = false;
    }

    // Every live ball of the field pinned at one of `places`, in list order; the rest far away in
    // the top row, apart.
    std::vector<Ball*> PinAll(const std::vector<engine::Vec2>& places) {
        std::vector<Ball*> pinned;
        int spare = 0;
        for (Ball* ball : LiveBalls()) {
            if (pinned.size() < places.size()) {
                Pin(ball, places[pinned.size()]);
                pinned.push_back(ball);
            } else {
                Pin(ball, {-2.4f + 1.2f * static_cast<float>(spare % 5), 3.0f - 1.0f * static_cast<float>(spare / 5)});
                ++spare;
            }
        }
        Steps();
        return pinned;
    }

    static bool IsIce(const Ball* ball) { return ball != nullptr && ball->isIceBall; }

private:
    size_t seen_ = 0;
};

TEST_F(SpreadTest, EachFrogKindSpreadsOnItsOwnBeat) {
    struct Case {
        const char* name;
        std::vector<int> kinds;                    // the frogs on the field at the start
        std::map<int, std::vector<int>> spreads;  // kind: the chains after which it spreads
    };
    const Case cases[] = {
        {"kind 1 alone", {1}, {{1, {3, 6}}}},
        {"kinds 1 and 2", {1, 2}, {{1, {3, 6}}, {2, {2, 4, 6}}}},
        {"kind 3", {3}, {{3, {1, 2, 3, 4, 5, 6}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        NewSpreads();
        Start(40, [](StageInfo& info) { info.goalTypes = {GoalType::Score}; info.scoreGoal = 100000; });
        std::vector<Ball*> frogs;
        for (const int kind : c.kinds) {
            Ball* ball = FreeBall(frogs);
            ASSERT_NE(ball, nullptr);
            ball->AddFrog(kind, false);
            gm->frogs.frogList.push_back(ball);
            frogs.push_back(ball);
        }
        std::map<int, std::vector<int>> spread;
        for (int chain = 1; chain <= 6; ++chain) {
            ChainOfThree();
            for (const PieceChange& change : NewSpreads()) {
                const Ball* frog = BallByNum(change.ball);
                ASSERT_NE(frog, nullptr);
                ASSERT_TRUE(frog->isCoverFrog);
                spread[frog->frogType].push_back(chain);
            }
        }
        EXPECT_EQ(spread, c.spreads);
        // The frogs the test put down were not in the record: the goal counts the new ones.
        EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Frog),
                  static_cast<int>(gm->frogs.frogList.size() - c.kinds.size()));
    }
}

TEST_F(SpreadTest, SpreadingNeverCoversACoveredBallOrOneOfTheChainBeingDrawn) {
    StartSmall(10, [](StageInfo& info) { info.goalTypes = {GoalType::Score}; info.scoreGoal = 100000; });
    // An ice block in the bottom row; beside it a jelly ball, two balls a finger holds in a chain,
    // and one free ball; a ball far above it.
    const std::vector<Ball*> balls = PinAll({{0.0f, -3.45f}, {-0.8f, -3.45f}, {0.8f, -3.45f}, {0.8f, -2.65f},
                                             {-0.8f, -2.65f}, {0.0f, 1.0f}, {0.8f, 1.0f}});
    ASSERT_EQ(balls.size(), 7u);
    Ball* block = balls[0];
    block->ChangeIceBlock(0, false);
    gm->rocks.rockList.push_back(block);
    gm->ice.iceList.push_back(block);
    balls[1]->AddCover(1);
    gm->jelly.jellyList.push_back(balls[1]);
    Ball* free = balls[4];
    Steps();

    DownOnBall(balls[2]->ballNum);
    MoveToBall(balls[3]->ballNum);
    ASSERT_EQ(gm->checkList.size(), 2u);
    gm->CheckDiffuceBlock();
    Up();
    std::vector<PieceChange> spreads = NewSpreads();
    ASSERT_EQ(spreads.size(), 1u);
    EXPECT_EQ(spreads.front().ball, free->ballNum) << "the only ball neither covered nor held";
    EXPECT_EQ(spreads.front().from, block->ballNum);
    EXPECT_TRUE(IsIce(free));
    EXPECT_FALSE(IsIce(balls[1]) || IsIce(balls[2]) || IsIce(balls[3]));

    // Now only the jelly and the held balls are left beside the ice: nothing spreads.
    const int ice = view().GoalLeft(DataMaster::GoalType::Ice);
    DownOnBall(balls[2]->ballNum);
    MoveToBall(balls[3]->ballNum);
    gm->CheckDiffuceBlock();
    Up();
    EXPECT_TRUE(NewSpreads().empty());
    EXPECT_FALSE(IsIce(balls[1]) || IsIce(balls[2]) || IsIce(balls[3]));
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Ice), ice);
}

TEST_F(SpreadTest, AFrogHemmedInByCoversSpreadsBesideAnotherCoveredBall) {
    StartSmall(12, [](StageInfo& info) { info.goalTypes = {GoalType::Score}; info.scoreGoal = 100000; });
    // A kind-3 frog in the bottom left corner with jelly all round it; a jelly ball in the bottom
    // right with a free ball beside it; a chain of three in the middle, away from both.
    const std::vector<Ball*> balls =
        PinAll({{-2.4f, -3.45f}, {-1.6f, -3.45f}, {-2.4f, -2.65f}, {-1.6f, -2.65f}, {1.6f, -3.45f}, {2.4f, -3.45f},
                {-0.4f, -0.5f}, {0.4f, -0.5f}, {1.2f, -0.5f}});
    ASSERT_EQ(balls.size(), 9u);
    balls[0]->AddFrog(3, false);
    gm->frogs.frogList.push_back(balls[0]);
    for (const int i : {1, 2, 3, 4}) {
        balls[static_cast<size_t>(i)]->AddCover(1);
        gm->jelly.jellyList.push_back(balls[static_cast<size_t>(i)]);
    }
    Steps();
    NewSpreads();
    Chain({balls[6], balls[7], balls[8]});
    const std::vector<PieceChange> spreads = NewSpreads();
    ASSERT_EQ(spreads.size(), 1u);
    EXPECT_EQ(spreads.front().ball, balls[5]->ballNum);
    EXPECT_EQ(spreads.front().from, balls[4]->ballNum) << "from the covered ball that has a free neighbour";
    EXPECT_TRUE(balls[5]->isCoverFrog);
    EXPECT_EQ(balls[5]->frogType, 3);
}

TEST_F(SpreadTest, IceSpreadsOnceAChainAndBreaksByTheChainRule) {
    Start(40, [](StageInfo& info) {
        info.goalTypes = {GoalType::Ice};
        info.iceCounts = {0, 1, 0};
        info.iceGoal = 1;
    });
    ASSERT_EQ(gm->ice.iceList.size(), 1u);
    Ball* block = gm->ice.iceList.front();
    EXPECT_EQ(block->hp, 1);
    Pin(block, AboveChain());
    Steps();
    NewSpreads();
    const int kept = view().GoalLeft(DataMaster::GoalType::Ice);
    ASSERT_EQ(kept, 1);

    ChainOfThree();
    EXPECT_EQ(block->hp, 0) << "the chain beside it takes a layer";
    EXPECT_TRUE(block->isIceBall);
    EXPECT_EQ(NewSpreads().size(), 1u);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Ice), 2) << "the new block counts for the goal";

    const size_t hitsBefore = hits.size();
    ChainOfThree();
    EXPECT_FALSE(block->isIceBall) << "the second hit thaws it";
    EXPECT_EQ(block->ballType, BallType::Yellow);
    EXPECT_TRUE(IsLive(block));
    // The new block may have been beside the chain too.
    const auto broken = std::count_if(hits.begin() + static_cast<std::ptrdiff_t>(hitsBefore), hits.end(),
                                      [](const PieceHit& h) { return h.piece == PieceKind::IceBlock && h.broken; });
    const int spreadsNow = static_cast<int>(NewSpreads().size());
    EXPECT_GE(broken, 1);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Ice), 2 - static_cast<int>(broken) + spreadsNow);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Ice), static_cast<int>(gm->ice.iceList.size()));
}

TEST_F(SpreadTest, ASnowBallBrokenByAChainLowersNoGoalAndFreezesExactlyThree) {
    Start(40, [](StageInfo& info) {
        info.goalTypes = {GoalType::Rock};
        info.rockCounts = {1, 0, 0};
        info.rockGoal = 1;
        info.snowBallCount = 1;
    });
    Ball* snow = nullptr;
    Ball* box = nullptr;
    for (Ball* rock : gm->rocks.rockList) {
        if (rock->isSnowBall) snow = rock;
        else box = rock;
    }
    ASSERT_TRUE(snow != nullptr && box != nullptr);
    EXPECT_EQ(snow->hp, 2);
    Pin(snow, AboveChain());
    Pin(box, {2.2f, 2.8f});  // far from every chain
    Steps();
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        ChainOfThree();
        EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Rock), 1);
    }
    EXPECT_FALSE(IsLive(snow));
    const std::vector<PieceChange> spreads = NewSpreads();
    ASSERT_EQ(spreads.size(), 3u);
    for (const PieceChange& change : spreads) EXPECT_EQ(change.from, snow->ballNum);
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Ice), 3);
    EXPECT_EQ(gm->ice.iceList.size(), 3u);
}

TEST_F(SpreadTest, ASnowBallWithTwoBallsNearFreezesThemAndTheFirstOtherBallOfTheField) {
    StartSmall(8, [](StageInfo& info) {
        info.goalTypes = {GoalType::Score};
        info.scoreGoal = 100000;
        info.snowBallCount = 1;
    });
    Ball* snow = gm->rocks.rockList.empty() ? nullptr : gm->rocks.rockList.front();
    ASSERT_NE(snow, nullptr);
    std::vector<Ball*> fruit;
    for (Ball* ball : LiveBalls()) {
        if (ball != snow) fruit.push_back(ball);
    }
    ASSERT_GE(fruit.size(), 4u);
    // The snow ball with two fruit beside it in the middle; the others spread along the bottom.
    Pin(snow, {0.0f, 0.0f});
    Pin(fruit[3], {-0.8f, 0.0f});
    Pin(fruit[5], {0.8f, 0.0f});
    for (size_t i = 0, slot = 0; i < fruit.size(); ++i) {
        if (i == 3 || i == 5) continue;
        Pin(fruit[i], {-2.4f + 0.8f * static_cast<float>(slot++), -3.45f});
    }
    snow->Damage(2);  // one hit from breaking
    Steps();
    // The first fruit of the ball list that is neither near: the third to freeze.
    Ball* third = nullptr;
    for (Ball* ball : view().Balls()) {
        if (ball != snow && ball != fruit[3] && ball != fruit[5] && IsLive(ball) && ball->IsColorBall()) {
            third = ball;
            break;
        }
    }
    ASSERT_NE(third, nullptr);
    SetOff(PinnedBomb({0.0f, 1.2f}, BombType::BombS));
    EXPECT_TRUE(IsIce(fruit[3]));
    EXPECT_TRUE(IsIce(fruit[5]));
    EXPECT_TRUE(IsIce(third));
    EXPECT_EQ(gm->ice.iceList.size(), 3u);
}

class BossAttackTest : public SpreadTest {
protected:
    void StartBoss(char16_t letter) {
        Start(40, [&](StageInfo& info) {
            info.goalTypes = {GoalType::Boss};
            info.bossType = letter;
            info.bossCount = 1;
            info.bossHp = 60;
        });
        bossBall = gm->boss.bossBall;
        ASSERT_NE(bossBall, nullptr);
        Pin(bossBall, {1.6f, 0.5f});  // away from the chains at the bottom left
        Steps();
        NewSpreads();
    }
    std::string Face() const { return bossBall->SpriteBall().picture; }
    Ball* bossBall = nullptr;
};

TEST_F(BossAttackTest, TheWaterBossTurnsABallBesideItIntoAFrogEverySecondChain) {
    StartBoss(u'B');
    EXPECT_EQ(Face(), "obstacles/boss_water");
    for (int attack = 1; attack <= 2; ++attack) {
        SCOPED_TRACE(attack);
        ChainOfThree();
        EXPECT_EQ(Face(), "obstacles/boss_water_ready") << "ready to attack after the first chain";
        EXPECT_TRUE(NewSpreads().empty());
        ChainOfThree();
        EXPECT_EQ(Face(), "obstacles/boss_water");
        // The boss's frog; by the fourth chain the first frog has spread on its own too.
        std::vector<PieceChange> spreads = NewSpreads();
        std::erase_if(spreads, [&](const PieceChange& c) { return c.from != bossBall->ballNum; });
        ASSERT_EQ(spreads.size(), 1u);
        const Ball* frog = BallByNum(spreads.front().ball);
        ASSERT_NE(frog, nullptr);
        EXPECT_TRUE(frog->isCoverFrog);
        EXPECT_EQ(frog->frogType, 1);
        EXPECT_LT((frog->WorldPosition() - bossBall->WorldPosition()).Length(), 1.3125f + 0.4f + 0.01f);
        EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Frog), static_cast<int>(gm->frogs.frogList.size()))
            << "every frog, the boss's and their own, counts for the frog goal";
    }
}

TEST_F(BossAttackTest, TheIceBossFreezesABallBesideItEverySecondChain) {
    StartBoss(u'C');
    for (int attack = 1; attack <= 2; ++attack) {
        ChainOfThree();
        EXPECT_EQ(Face(), "obstacles/boss_ice_ready");
        ChainOfThree();
        // The ice spreads on its own too, from the second attack on: count the boss's.
        int fromBoss = 0;
        for (const PieceChange& change : NewSpreads()) fromBoss += change.from == bossBall->ballNum ? 1 : 0;
        EXPECT_EQ(fromBoss, 1);
    }
    EXPECT_EQ(view().GoalLeft(DataMaster::GoalType::Ice), static_cast<int>(gm->ice.iceList.size()));
    EXPECT_GE(view().GoalLeft(DataMaster::GoalType::Ice), 2);
}

}  // namespace
}  // namespace berrova::testing
