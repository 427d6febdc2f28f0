// Spawning: the colour mix of a stage, the random colour draw, where new balls appear, refills of
// burst balls, their return to the pool, list shuffles; and the wall pieces and the drop sensor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "engine/physics.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/drop_collision_manager.h"
#include "play/play_fixture.h"
#include "play/wall.h"
#include "profile/player_info_manager.h"
#include "stage_data/db_manager.h"

namespace berrova::testing {
namespace {

using Weights = std::array<int32_t, 5>;
using Counts = std::array<int, 5>;

class SpawningTest : public PlayTest {
protected:
    // The mix of `stage` with the given weights and failures, as a stage start computes it.
    void Mix(int stage, int ballCount, Weights weights, int fails) {
        AddStage(Record(stage, ballCount, weights));
        profile->InitStageInfo(stage);
        gm->failCount = fails;
        gm->rankGameType = DataMaster::RankGameType::End;
        gm->ballTypePerSum = 0;
        gm->SetBallTypePercent();
    }
    int LiveCount() const { return static_cast<int>(LiveBalls().size()); }
};

TEST_F(SpawningTest, ColourMixWeightsOwedCountsAndFailureBoost) {
    struct Case {
        const char* name;
        int stage, balls;
        Weights weights;
        int fails;
        Counts perList;
        Counts owed;
    };
    const Case cases[] = {
        {"three colours", 50, 49, {200, 200, 200, 0, 0}, 0, {200, 400, 600, 600, 600}, {16, 16, 16, 0, 0}},
        {"heavy colour boosted after one failure below stage 100", 50, 49, {300, 200, 200, 0, 0}, 1,
         {390, 590, 790, 790, 790}, {32, 16, 16, 0, 0}},
        {"not yet boosted at stage 150 after four; 24.5 owed rounds to even", 150, 49, {300, 200, 200, 0, 0}, 4,
         {300, 500, 700, 700, 700}, {24, 16, 16, 0, 0}},
        {"boosted at stage 150 after five", 150, 49, {300, 200, 200, 0, 0}, 5, {390, 590, 790, 790, 790},
         {32, 16, 16, 0, 0}},
        {"stage 300 still needs five", 300, 30, {0, 250, 0, 200, 0}, 5, {0, 325, 325, 525, 525}, {0, 24, 0, 15, 0}},
        {"stage 301 needs ten", 301, 30, {0, 250, 0, 200, 0}, 9, {0, 250, 250, 450, 450}, {0, 19, 0, 15, 0}},
        {"exactly 200 is never boosted", 40, 40, {200, 200, 200, 200, 0}, 10, {200, 400, 600, 800, 800},
         {10, 10, 10, 10, 0}},
        {"no colour at all owes nothing", 60, 49, {0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mix(c.stage, c.balls, c.weights, c.fails);
        EXPECT_EQ(gm->totalBallCount, c.balls);
        EXPECT_EQ(gm->ballTypePerList, c.perList);
        EXPECT_EQ(gm->ballTypeNumList, c.owed);
        EXPECT_EQ(gm->ballTypePerSum, c.perList[4]);
    }
}

TEST_F(SpawningTest, ComputingTheMixTwiceGivesTheSameMix) {
    Mix(50, 49, {200, 200, 200, 0, 0}, 0);
    gm->SetBallTypePercent();
    EXPECT_EQ(gm->ballTypePerSum, 600);
    EXPECT_EQ(gm->ballTypePerList, (Counts{200, 400, 600, 600, 600}));
}

TEST_F(SpawningTest, RankedModesUseFourOrThreeColours) {
    struct Case {
        DataMaster::RankGameType mode;
        int colours;
    };
    for (const Case& c : {Case{DataMaster::RankGameType::Combo, 4}, Case{DataMaster::RankGameType::TurnScore, 3},
                          Case{DataMaster::RankGameType::TimeDrop, 3}}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            profile->InitStageInfo(DataMaster::firstRankStage + ToInt(c.mode));
            gm->rankGameType = c.mode;
            gm->rand.Seed(seed);
            gm->SetBallTypePercent();
            int used = 0;
            int previous = 0;
            for (int cumulative : gm->ballTypePerList) {
                if (cumulative != previous) {
                    ++used;
                    EXPECT_EQ(cumulative - previous, 200);
                }
                previous = cumulative;
            }
            EXPECT_EQ(used, c.colours) << "mode " << ToInt(c.mode) << " seed " << seed;
        }
    }
}

TEST_F(SpawningTest, DrawsFollowTheWeights) {
    Mix(20, 49, {600, 0, 200, 200, 0}, 0);
    gm->rand.Seed(42);
    std::map<DataMaster::BallType, int> seen;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++seen[gm->GetRandomBallType(false, DataMaster::BallType::End)];
    // A draw above the sum repeats the last colour, so in the long run each colour keeps its share.
    EXPECT_NEAR(seen[DataMaster::BallType::Yellow] / double(draws), 0.6, 0.03);
    EXPECT_NEAR(seen[DataMaster::BallType::Blue] / double(draws), 0.2, 0.03);
    EXPECT_NEAR(seen[DataMaster::BallType::Puple] / double(draws), 0.2, 0.03);
    EXPECT_EQ(seen.count(DataMaster::BallType::Green), 0u);
    EXPECT_EQ(seen.count(DataMaster::BallType::White), 0u);

    // The same seed gives the same draws.
    gm->rand.Seed(7);
    std::vector<DataMaster::BallType> first;
    first.reserve(50);
    for (int i = 0; i < 50; ++i) first.push_back(gm->GetRandomBallType(false, DataMaster::BallType::End));
    gm->rand.Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(gm->GetRandomBallType(false, DataMaster::BallType::End), first[size_t(i)]);
}

TEST_F(SpawningTest, DeniedColourOnlyComesBackAsARepeat) {
    Mix(20, 49, {200, 200, 0, 0, 0}, 0);
    gm->rand.Seed(3);
    gm->lastBallType = DataMaster::BallType::Green;
    bool freshSeen = false;
    for (int i = 0; i < 500; ++i) {
        const DataMaster::BallType got = gm->GetRandomBallType(false, DataMaster::BallType::Green);
        ASSERT_TRUE(got == DataMaster::BallType::Yellow || got == DataMaster::BallType::Green);
        if (got == DataMaster::BallType::Yellow) freshSeen = true;
        // Once a fresh colour came, Green can only repeat a Green, which never comes fresh.
        if (freshSeen) {
            EXPECT_EQ(got, DataMaster::BallType::Yellow);
        }
    }
    EXPECT_TRUE(freshSeen);

    // The only colour denied: every draw ends as a repeat of the last one.
    Mix(20, 49, {0, 0, 0, 300, 0}, 0);
    gm->lastBallType = DataMaster::BallType::White;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(gm->GetRandomBallType(false, DataMaster::BallType::Puple), DataMaster::BallType::White);
}

TEST_F(SpawningTest, OpeningColoursAreDrawnByWhatIsOwedAndLowerIt) {
    struct Case {
        Counts owed;
        std::vector<int> expected;
        Counts owedAfter;
    };
    const Case cases[] = {
        {{1, 2, 0, 0, 2}, {1, 4, 0, 1, 4}, {0, 0, 0, 0, 0}},
        {{2, 2, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 0, 0, 0}},
        // Owed counts used up: the colour drawn last repeats.
        {{0, 0, 1, 0, 0}, {2, 2, 2, 2}, {0, 0, -3, 0, 0}},
        // Nothing owed from the start: the last colour drawn before repeats.
        {{0, 0, 0, 0, 0}, {4, 4, 4}, {0, 0, 0, 0, -3}},
    };
    for (const Case& c : cases) {
        gm->lastBallType = DataMaster::BallType::White;
        gm->ballTypeNumList = c.owed;
        const std::vector<int> colours = gm->DrawOpeningColours(static_cast<int>(c.expected.size()));
        EXPECT_EQ(colours, c.expected);
        EXPECT_EQ(gm->ballTypeNumList, c.owedAfter);
        // What a refill repeats when its draw picks no colour is the opening's last colour.
        EXPECT_EQ(ToInt(gm->lastBallType), c.expected.back());
    }
    EXPECT_TRUE(gm->DrawOpeningColours(0).empty());
}

TEST_F(SpawningTest, OpeningDrawTakesTheColourOwedMost) {
    gm->isDebugMode = false;
    gm->lastBallType = DataMaster::BallType::White;
    gm->ballTypeNumList = {3, 5, 5, 1, 0};
    EXPECT_EQ(gm->GetRandomBallType(true, DataMaster::BallType::End), DataMaster::BallType::Green);
    EXPECT_EQ(gm->lastBallType, DataMaster::BallType::Green);
    gm->ballTypeNumList = {0, 0, -2, 0, 0};
    EXPECT_EQ(gm->GetRandomBallType(true, DataMaster::BallType::End), DataMaster::BallType::Green);

    gm->isDebugMode = true;
    gm->ballTypeNumList = {9, 0, 0, 0, 0};
    EXPECT_EQ(gm->GetRandomBallType(true, DataMaster::BallType::End), DataMaster::BallType::Green);
    EXPECT_EQ(gm->GetRandomBallType(false, DataMaster::BallType::End), DataMaster::BallType::Green);
}

TEST_F(SpawningTest, NewBallsAreDealtOnSevenColumnsAndTheCounterCycles) {
    Ball* ball = gm->CreateTypeBall(DataMaster::BallType::Blue);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->ballNum, 2);  // placed with counter 1, numbered after it
    EXPECT_EQ(gm->ballCreateCount, 2);

    // Each ball starts a little to one side of its column, never inside a side wall.
    const float jitter = 0.2f + 1e-4f;
    const float rise = 0.125f * 0.67f;
    struct Case {
        int n;
        float x, y;
    };
    const Case cases[] = {{1, -2.35f, 4.0f}, {2, -1.57f, 4.0f + rise}, {7, 2.33f, 4.0f + 6 * rise},
                          {8, -2.35f, 4.0f + 7 * rise}, {100, -1.57f, 4.0f + 99 * rise}};
    for (const Case& c : cases) {
        gm->ballCreateCount = c.n;
        gm->SetBallCreatePos(ball);
        EXPECT_NEAR(ball->LocalPosition().x, c.x, jitter) << c.n;
        EXPECT_LE(std::abs(ball->LocalPosition().x), 2.4f + 1e-4f) << c.n;
        EXPECT_NEAR(ball->LocalPosition().y, c.y, 1e-4f) << c.n;
        EXPECT_EQ(gm->ballCreateCount, c.n == 100 ? 1 : c.n + 1) << c.n;
    }
    // The 101st ball of a step is placed like the first.
    gm->SetBallCreatePos(ball);
    EXPECT_NEAR(ball->LocalPosition().x, -2.35f, jitter);
    EXPECT_NEAR(ball->LocalPosition().y, 4.0f, 1e-4f);

    // The sideways offsets come from the play's seeded generator: the same seed deals the same
    // places, and the offsets spread over both sides of the column.
    auto deal = [&](uint64_t seed) {
        gm->rand.Seed(seed);
        gm->ballCreateCount = 4;  // the middle column, x -0.01
        std::vector<float> xs;
        for (int i = 0; i < 40; ++i) {
            gm->ballCreateCount = 4;
            gm->SetBallCreatePos(ball);
            xs.push_back(ball->LocalPosition().x);
        }
        return xs;
    };
    const std::vector<float> first = deal(5);
    EXPECT_EQ(first, deal(5));
    EXPECT_NE(first, deal(6));
    EXPECT_LT(*std::min_element(first.begin(), first.end()), -0.01f - 0.05f);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), -0.01f + 0.05f);

    // A lesson at step 92 deals a unit lower.
    gm->isTutorialMission = true;
    gm->tutorialStep = 92;
    gm->ballCreateCount = 1;
    gm->SetBallCreatePos(ball);
    EXPECT_NEAR(ball->LocalPosition().y, 3.0f, 1e-4f);
}

TEST_F(SpawningTest, RandomBallsTakeTheirColourFromTheOwedCount) {
    Mix(20, 10, {200, 0, 0, 0, 0}, 0);
    EXPECT_EQ(gm->ballTypeNumList[0], 10);
    Ball* ball = gm->CreateRandomBall(false);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->ballType, DataMaster::BallType::Yellow);
    EXPECT_EQ(gm->ballTypeNumList[0], 9);
    gm->CreateTypeBall(DataMaster::BallType::Yellow);
    EXPECT_EQ(gm->ballTypeNumList[0], 9);
    const size_t before = view().Balls().size();
    gm->CreateNormalBalls(3);
    EXPECT_EQ(view().Balls().size(), before + 3);
}

TEST_F(SpawningTest, RefillsKeepTheFieldAtItsBallCount) {
    AddStage(Record(20, 30, {200, 200, 200, 200, 0}));
    StartStage(20, 5);
    ASSERT_EQ(LiveCount(), 30);
    const Counts owedAtStart = gm->ballTypeNumList;
    const int owedSum = owedAtStart[0] + owedAtStart[1] + owedAtStart[2] + owedAtStart[3] + owedAtStart[4];
    for (int round = 0; round < 6; ++round) {
        std::vector<Ball*> live = LiveBalls();
        for (int i = 0; i < 5; ++i) gm->RebornBall(live[static_cast<size_t>(i) * 3 + static_cast<size_t>(round)]);
        // The new balls come at once; the burst ones leave half a second later.
        EXPECT_EQ(LiveCount(), 35);
        RunSeconds(0.6);
        EXPECT_EQ(LiveCount(), 30);
        EXPECT_EQ(static_cast<int>(view().Balls().size()), 30);
        const Counts owed = gm->ballTypeNumList;
        EXPECT_EQ(owed[0] + owed[1] + owed[2] + owed[3] + owed[4], owedSum);
    }
    Settle();
    for (Ball* ball : LiveBalls()) EXPECT_LT(ball->LocalPosition().y, 3.6f);
}

// A colour the stage's mix leaves out never comes, neither in the opening deal nor in the refills
// after it: every shipped stage whose mix lacks a colour (and the ranked modes, whose mixes are
// drawn), on a few seeds each.
TEST_F(SpawningTest, NoColourOutsideTheStagesMixIsEverDealt) {
    LoadShippedStages();
    std::vector<int> stages;
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        const auto weights = db->GetStarPerList(stage, 0);
        if (std::find(weights.begin(), weights.end(), 0) != weights.end()) stages.push_back(stage);
    }
    ASSERT_GT(stages.size(), 400u);
    for (int mode = 0; mode < 7; ++mode) stages.push_back(DataMaster::firstRankStage + mode);

    int refills = 0;
    for (int stage : stages) {
        // A seed of its own for every start: the deal makes the same number of draws for every
        // stage of one ball count, so a shared seed would bring the same first refill draw.
        for (uint64_t k = 0; k < 3; ++k) {
            const uint64_t seed = static_cast<uint64_t>(stage) * 3 + k;
            SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
            profile->InitStageInfo(stage);
            gm->rand.Seed(seed);
            gm->StartGame();
            for (int i = 0; i < 200 && static_cast<int>(LiveBalls().size()) < gm->totalBallCount; ++i) Steps();
            ASSERT_GE(static_cast<int>(LiveBalls().size()), gm->totalBallCount) << "the opening was never dealt";

            std::array<bool, 5> inMix{};
            for (int c = 0; c < 5; ++c) {
                const int below = c == 0 ? 0 : gm->ballTypePerList[static_cast<size_t>(c - 1)];
                inMix[static_cast<size_t>(c)] = gm->ballTypePerList[static_cast<size_t>(c)] > below;
            }
            auto checkField = [&](const char* when) {
                for (const Ball* ball : LiveBalls()) {
                    if (!ball->IsColorBall()) continue;
                    ASSERT_TRUE(inMix[static_cast<size_t>(ToInt(ball->ballType))])
                        << when << ": a ball of colour " << ToInt(ball->ballType) << ", not in the mix";
                }
            };
            checkField("deal");
            // The colour a refill repeats when its draw picks none.
            ASSERT_TRUE(inMix[static_cast<size_t>(ToInt(gm->lastBallType))])
                << "the deal leaves colour " << ToInt(gm->lastBallType) << " to repeat";
            // The first refills are the ones that would repeat the colour the deal left behind.
            std::vector<Ball*> colourBalls;
            for (Ball* ball : LiveBalls()) {
                if (ball->IsColorBall() && ball->hp == 0) colourBalls.push_back(ball);
            }
            for (size_t i = 0; i < colourBalls.size() && i < 12; ++i, ++refills) gm->RebornBall(colourBalls[i]);
            checkField("refill");
        }
    }
    EXPECT_GT(refills, 15000);
}

TEST_F(SpawningTest, BurstBallsAreCountedAndReturnedOnce) {
    AddStage(Record(20, 10, {200, 200, 0, 0, 0}));
    StartStage(20, 5);
    Ball* ball = LiveBalls().front();
    const int colour = ToInt(ball->ballType);
    const int owed = gm->ballTypeNumList[size_t(colour)];
    const int waiting = gm->ballPool->available();
    gm->DestroyBall(ball);
    gm->DestroyBall(ball);
    gm->RebornBall(ball);  // already on its way out: no replacement either
    EXPECT_EQ(gm->ballTypeNumList[size_t(colour)], owed + 1);
    RunSeconds(0.6);
    EXPECT_EQ(gm->ballPool->available(), waiting + 1);
    EXPECT_TRUE(gm->ballPool->IsWaiting(ball));
    EXPECT_EQ(std::count(view().Balls().begin(), view().Balls().end(), ball), 0);
    EXPECT_EQ(LiveCount(), 9);
}

TEST_F(SpawningTest, AnEmptyPoolCreatesNothing) {
    std::vector<Ball*> taken;
    while (Ball* ball = gm->ballPool->Pop()) taken.push_back(ball);
    const Counts owed = gm->ballTypeNumList;
    const int counter = gm->ballCreateCount;
    EXPECT_EQ(gm->CreateRandomBall(false), nullptr);
    EXPECT_EQ(gm->CreateTypeBall(DataMaster::BallType::Green), nullptr);
    EXPECT_EQ(gm->CreateBomb(taken.front(), DataMaster::BombType::BombS), nullptr);
    EXPECT_EQ(gm->ballTypeNumList, owed);
    EXPECT_EQ(gm->ballCreateCount, counter);

    // A refill from an empty pool leaves an empty entry, which walkers skip.
    Ball* ball = taken.front();
    ball->InitBall(DataMaster::BallType::Blue, 1);
    gm->ballList.push_back(ball);
    gm->RebornBall(ball);
    EXPECT_EQ(view().Balls().back(), nullptr);
    RunSeconds(0.6);
    EXPECT_EQ(gm->ballPool->available(), 1);
}

TEST_F(SpawningTest, ShuffleKeepsTheSetAndFollowsTheSeed) {
    AddStage(Record(20, 25, {200, 200, 200, 200, 200}));
    StartStage(20, 9);
    GameMaster::BallList list = view().Balls();
    std::vector<DataMaster::BallType> colours;
    for (Ball* ball : list) colours.push_back(ball->ballType);
    gm->Shuffle(list);
    std::vector<DataMaster::BallType> after;
    for (Ball* ball : list) after.push_back(ball->ballType);
    EXPECT_TRUE(std::is_permutation(colours.begin(), colours.end(), after.begin(), after.end()));
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), view().Balls().begin(), view().Balls().end()));
    EXPECT_NE(list, view().Balls());

    std::vector<int> numbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    gm->rand.Seed(11);
    std::vector<int> first = numbers;
    gm->Shuffle(first);
    gm->rand.Seed(11);
    std::vector<int> second = numbers;
    gm->Shuffle(second);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), numbers.begin()));
    std::vector<int> one{5};
    gm->Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(SpawningTest, WallLooksAndTheWallStopsBalls) {
    engine::SceneObject& holder = scene->Root().CreateChild("Walls");
    Wall wall(holder, scene->GetPhysics());
    struct Case {
        char digit;
        bool ball, skull, gear;
    };
    for (const Case& c : {Case{'1', true, false, false}, Case{'2', false, true, false}, Case{'3', false, false, true},
                          Case{'7', true, false, false}}) {
        wall.SetWallType(c.digit);
        EXPECT_EQ(wall.objWallBall->activeSelf(), c.ball) << c.digit;
        EXPECT_EQ(wall.objWallSkull->activeSelf(), c.skull) << c.digit;
        EXPECT_EQ(wall.objWallGear->activeSelf(), c.gear) << c.digit;
    }
    wall.SetLocalPosition({0.0f, -1.0f});
    Ball* ball = gm->CreateTypeBall(DataMaster::BallType::Green);
    ASSERT_NE(ball, nullptr);
    ball->SetLocalPosition({0.0f, 1.0f});
    for (int i = 0; i < 75; ++i) {
        Steps();
        // Rests on (or rolls off) the post, never through it.
        ASSERT_GT(engine::Vec2::Distance(ball->LocalPosition(), {0.0f, -1.0f}), 0.78f);
    }
    wall.SetActive(false);
    RunSeconds(1.0);
    EXPECT_LT(ball->LocalPosition().y, -1.5f);  // a hidden piece stops nothing
}

TEST_F(SpawningTest, DropSensorSeesBallsRestingOnItsWall) {
    engine::BodyDef def;
    def.type = engine::BodyDef::Type::Static;
    def.position = {0.0f, -2.0f};
    engine::Body* ledge = scene->GetPhysics().CreateBody(def);
    ASSERT_NE(ledge, nullptr);
    ledge->AddBox({1.0f, 0.1f}, {}, 0.0f, false, engine::kLayerWall);
    DropCollisionManager sensor(*ledge, {1.0f, 0.1f}, {}, false);

    Ball* early = gm->CreateTypeBall(DataMaster::BallType::Green);
    ASSERT_NE(early, nullptr);
    early->SetLocalPosition({0.0f, -1.0f});
    RunSeconds(1.0);
    EXPECT_EQ(sensor.ball, nullptr) << "a sensor switched off sees nothing";
    gm->ReturnBall(early);

    sensor.SetActive(true);
    Ball* colour = gm->CreateTypeBall(DataMaster::BallType::Blue);
    ASSERT_NE(colour, nullptr);
    colour->SetLocalPosition({-0.6f, -1.0f});
    RunSeconds(1.0);
    EXPECT_EQ(sensor.ball, colour);
    EXPECT_NEAR(colour->LocalPosition().y, -1.5f, 0.05f);  // resting on the ledge still counts as touching

    Ball* drop = gm->ballPool->Pop();
    ASSERT_NE(drop, nullptr);
    drop->InitDrop(1, false);
    drop->SetLocalPosition({0.6f, -1.0f});
    RunSeconds(1.0);
    EXPECT_EQ(sensor.ball, drop);
    EXPECT_EQ(drop->ballType, DataMaster::BallType::Drop);
}

}  // namespace
}  // namespace berrova::testing
