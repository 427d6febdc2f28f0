// Released chains: grades, scores and bombs, covered balls, the bomb's place,
// refills keeping the field full, and a ball pool that runs dry.
#include <gtest/gtest.h>

#include <string>

#include "hud/ui_manager.h"
#include "engine/object_pool.h"
#include "play/play_fixture.h"
#include "services/sound_clips.h"

namespace berrova::testing {
namespace {

using BombType = DataMaster::BombType;
using KillEffectType = DataMaster::KillEffectType;

// Drags chains over a field pinned in a known shape, then reads back what the release did.
// StartOneColour has to come first, because PinSnake arranges balls the stage has already dealt
// and returns their numbers in chain order. DragChain then draws and releases the chain, and the
// results are read from the recorded `chains`, the score, the turns left and the balls still on
// the field. Tests that depend on refills or returned balls run another second before they count.
constexpr int kStage = 50;

// A turn stage of one colour, so any touching balls link.
class ChainTest : public PlayTest {
protected:
    // Only the first of the five colour weights is above zero, so each colour ball dealt, refills
    // included, is of the same colour. `balls` is the size of the field, which the refill tests
    // compare against.
    void StartOneColour(int balls) {
        AddStage(Record(kStage, balls, {200, 0, 0, 0, 0}));
        StartStage(kStage);
    }
    // Dead bombs are left out, so a bomb that has already gone off is not mistaken for one the
    // chain has just made.
    std::vector<Ball*> BombsOnField() const {
        std::vector<Ball*> bombs;
        for (Ball* ball : LiveBalls()) {
            if (ball->ballType == BallType::Bomb && !ball->isDead) bombs.push_back(ball);
        }
        return bombs;
    }
};

// `End` stands for "none" in both enums: no grade in `grade`, no bomb in `bomb`. The scores are
// for chains without covers, where each linked ball bursts.
struct GradeCase {
    std::string name;
    int length;
    int score;
    KillEffectType grade;
    BombType bomb;
};

class ChainGrades : public ChainTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(ChainGrades, ScoreGradeAndBomb) {
    const GradeCase& c = GetParam();
    // The stage deals exactly as many balls as the chain needs, so the whole field is linked and
    // any bomb found afterwards comes from this release.
    StartOneColour(c.length);
    const std::vector<int> chain = PinSnake(c.length);
    const int turns = view().TurnsLeft();

    DragChain(chain);

    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].balls, chain);
    EXPECT_EQ(chains[0].score, c.score);
    EXPECT_EQ(Score(), c.score);
    EXPECT_EQ(chains[0].grade, c.grade);
    EXPECT_EQ(ui->lastChainEffect, c.grade);
    EXPECT_EQ(view().TurnsLeft(), turns - 1);
    const std::vector<Ball*> bombs = BombsOnField();
    if (c.bomb == BombType::End) {
        EXPECT_TRUE(bombs.empty());
    } else {
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(bombs[0]->bombType, c.bomb);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ChainGrades,
                         ::testing::Values(GradeCase{"Three", 3, 30, KillEffectType::End, BombType::End},
                                           GradeCase{"Five", 5, 80, KillEffectType::End, BombType::End},
                                           GradeCase{"Six", 6, 120, KillEffectType::Good, BombType::BombS},
                                           GradeCase{"Eight", 8, 230, KillEffectType::Excellent, BombType::BombM},
                                           GradeCase{"Ten", 10, 380, KillEffectType::Amazing, BombType::BombL},
                                           GradeCase{"Fifteen", 15, 930, KillEffectType::Perfect, BombType::BombXL}),
                         [](const auto& p) { return p.param.name; });

// The link count and the burst count part ways here. Seven balls are linked, but the two under
// covers take a hit instead of bursting, so the chain is valued as one of five: 80 points and no
// bomb, the same as the "Five" grade case, although six bare balls would have earned one.
TEST_F(ChainTest, CoveredBallsLinkButDoNotBurstOrScore) {
    StartOneColour(7);
    const std::vector<int> chain = PinSnake(7);
    BallByNum(chain[2])->AddCover(1);
    BallByNum(chain[4])->AddCover(2);

    DragChain(chain);

    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].matchCheckCount, 7);
    EXPECT_EQ(chains[0].matchDamageCount, 5);
    // The chain scores its five bare balls; each cover hit adds 20 of its own.
    EXPECT_EQ(chains[0].score, 80);
    EXPECT_EQ(Score(), 80 + 2 * 20) << "20 for each jelly";
    EXPECT_EQ(chains[0].bomb, BombType::End);
    for (int covered : {chain[2], chain[4]}) {
        Ball* ball = BallByNum(covered);
        ASSERT_NE(ball, nullptr);
        // A covered ball stays in play after the hit, so its chain mark has to be cleared as well.
        EXPECT_FALSE(ball->isDead);
        EXPECT_FALSE(ball->isMarked);
    }
}

// Positions count from 0 along the snake, so `place` can be handed straight to SnakePosition. Each
// case keeps at least six bare balls, the shortest length in the grade cases that makes a bomb:
// eight linked with positions 6 and 7 covered leaves six, and the bomb appears at position 5.
struct PlaceCase {
    std::string name;
    int length;
    std::vector<int> covered;  // chain positions carrying a cover
    int place;                 // chain position the bomb appears at
};

class BombPlace : public ChainTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BombPlace, IsTheLastBareBallOfTheChain) {
    const PlaceCase& c = GetParam();
    StartOneColour(c.length);
    const std::vector<int> chain = PinSnake(c.length);
    for (int i : c.covered) BallByNum(chain[static_cast<size_t>(i)])->AddCover(1);

    DragChain(chain);

    const std::vector<Ball*> bombs = BombsOnField();
    ASSERT_EQ(bombs.size(), 1u);
    const engine::Vec2 expected = SnakePosition(c.place);
    EXPECT_NEAR(bombs[0]->WorldPosition().x, expected.x, 0.05f);
    EXPECT_NEAR(bombs[0]->WorldPosition().y, expected.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Chains, BombPlace,
                         ::testing::Values(PlaceCase{"AllBare", 6, {}, 5},
                                           PlaceCase{"EndsOnCoveredBall", 8, {7}, 6},
                                           PlaceCase{"EndsOnTwoCoveredBalls", 8, {6, 7}, 5}),
                         [](const auto& p) { return p.param.name; });

// Both halves of the snake are six long, so both grade Good and could cheer. CountEffects gives a
// running total, so a count still at 1 after the second chain means that chain was silent.
TEST_F(ChainTest, TheLowestGradeCheersOnEveryOtherChain) {
    StartOneColour(12);
    const std::vector<int> snake = PinSnake(12);
    const std::string nice(sound_clips::niceSE);

    DragChain({snake.begin(), snake.begin() + 6});
    EXPECT_EQ(CountEffects(nice), 1);
    RunSeconds(1.0);
    DragChain({snake.begin() + 6, snake.end()});
    EXPECT_EQ(CountEffects(nice), 1) << "the second Good chain in a row cheered too";
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[1].grade, KillEffectType::Good);
}

// Two balls are below the shortest chain that counts. The release has to undo the drag completely:
// no chain recorded, no turn or score, an empty check list, and both balls unmarked and still on
// the field.
TEST_F(ChainTest, ChainOfTwoCostsNothing) {
    StartOneColour(4);
    const std::vector<int> chain = PinSnake(2);
    const int turns = view().TurnsLeft();

    DragChain(chain);
    RunSeconds(1.0);

    EXPECT_TRUE(chains.empty());
    EXPECT_EQ(view().TurnsLeft(), turns);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(gm->checkList.empty());
    for (int num : chain) {
        Ball* ball = BallByNum(num);
        ASSERT_NE(ball, nullptr) << "a ball of the dropped chain left the field";
        EXPECT_FALSE(ball->isMarked);
    }
    EXPECT_EQ(static_cast<int>(LiveBalls().size()), 4);
}

TEST_F(ChainTest, FieldStaysFullThroughRefills) {
    StartOneColour(12);
    const std::vector<int> snake = PinSnake(12);
    // Each round bursts three balls of the original snake, never a refill, so the numbers gathered
    // at the start stay good for all four. Chains of three make no bomb, so the field is made
    // whole by refills alone.
    for (int first : {0, 3, 6, 9}) {
        const auto at = static_cast<size_t>(first);
        DragChain({snake[at], snake[at + 1], snake[at + 2]});
        RunSeconds(1.0);
        EXPECT_EQ(static_cast<int>(LiveBalls().size()), gm->totalBallCount) << "after the chain from " << first;
        // The raw list is checked beside the live one because it can still hold a ball that is
        // bursting; equal sizes after a second mean none was left behind.
        EXPECT_EQ(static_cast<int>(view().Balls().size()), gm->totalBallCount);
    }
    EXPECT_EQ(chains.size(), 4u);
}

TEST_F(ChainTest, EmptyPoolCreatesNothingAndPlayGoesOn) {
    StartOneColour(12);
    const std::vector<int> snake = PinSnake(12);
    // Take every ball left in the pool and keep it off the field.
    std::vector<Ball*> held;
    while (Ball* ball = gm->ballPool->Pop()) {
        ball->SetActive(false);
        held.push_back(ball);
    }

    // Six balls would normally earn a bomb and refills, but both need a ball from the pool. With
    // none to be had, the field simply drops from twelve to six.
    DragChain({snake[0], snake[1], snake[2], snake[3], snake[4], snake[5]});
    RunSeconds(1.0);
    EXPECT_TRUE(BombsOnField().empty()) << "a bomb was made from an empty pool";
    EXPECT_EQ(static_cast<int>(LiveBalls().size()), 6);

    // The burst balls are back in the pool by now: the next chain refills again.
    DragChain({snake[6], snake[7], snake[8]});
    RunSeconds(1.0);
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(Score(), 120 + 30);
    // The second chain takes three of the six and gets three back, so the count is six again. The
    // shortfall left by the first chain is not made up.
    EXPECT_EQ(static_cast<int>(LiveBalls().size()), 6);
}

}  // namespace
}  // namespace berrova::testing
