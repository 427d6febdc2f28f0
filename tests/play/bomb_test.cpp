// Bombs: the blast area of each size, selecting a bomb with the finger and releasing it on the
// bomb, sliding off, what a blast does to each kind, and the end-of-stage cascade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/bomb.h"
#include "play/play_events.h"
#include "play/play_fixture.h"

namespace berrova::testing {
namespace {

using BombType = DataMaster::BombType;

class BombTest : public PlayTest {
protected:
    BombTest() {
        PlayEvents& events = scene->Emplace<PlayEvents>();
        events.onBombBlasted = [this](const BombBlasted& blast) { blasts.push_back(blast); };
        gm->isEnableRebornBall = false;  // a blast only takes balls away, so what it took is plain
    }

    Ball* Colour(engine::Vec2 at, BallType type = BallType::Green) {
        Ball* ball = gm->CreateTypeBall(type);
        if (ball == nullptr) return nullptr;
        Pin(ball, at);
        gm->ballList.push_back(ball);
        return ball;
    }
    Ball* MakeBomb(engine::Vec2 at, BombType size) {
        Ball* bomb = gm->CreateBomb(at, size);
        if (bomb != nullptr) Pin(bomb, at);
        return bomb;
    }
    // Sets the bomb off the way the cascade does: area on it, a few steps to collect, blast.
    void SetOff(Ball* bomb) {
        gm->SetBombArea(bomb);
        Steps(3);
        gm->Bomb(gm->GetBombModel(gm->selectBomb));
    }
    static std::set<int> Nums(const std::vector<Ball*>& balls) {
        std::set<int> nums;
        for (const Ball* ball : balls) nums.insert(ball->ballNum);
        return nums;
    }

    std::vector<BombBlasted> blasts;
};

TEST_F(BombTest, EachSizeTakesExactlyTheBallsInItsShape) {
    struct Case {
        BombType size;
        std::function<bool(engine::Vec2)> inShape;  // by the ball's centre, the bomb at the origin
    };
    const Case cases[] = {
        // The small circle has a radius of 0.95 and the large one 1.7; a ball is hit by its body (0.4).
        {BombType::BombS, [](engine::Vec2 p) { return p.Length() < 0.95f + 0.4f; }},
        {BombType::BombM, [](engine::Vec2 p) { return std::abs(p.x) < 0.5f || std::abs(p.y) < 0.5f; }},
        {BombType::BombL, [](engine::Vec2 p) { return p.Length() < 1.7f + 0.4f; }},
        {BombType::BombXL, [](engine::Vec2) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.size));
        blasts.clear();
        // A grid of balls 0.85 apart over the whole field; no centre lies near a shape's edge.
        std::vector<Ball*> inside;
        std::vector<Ball*> outside;
        for (int row = -4; row <= 4; ++row) {
            for (int column = -3; column <= 3; ++column) {
                if (row == 0 && column == 0) continue;
                const engine::Vec2 at{static_cast<float>(column) * 0.85f, static_cast<float>(row) * 0.85f};
                Ball* ball = Colour(at);
                ASSERT_NE(ball, nullptr);
                (c.inShape(at) ? inside : outside).push_back(ball);
            }
        }
        Ball* bomb = MakeBomb({0.0f, 0.0f}, c.size);
        ASSERT_NE(bomb, nullptr);
        SetOff(bomb);

        ASSERT_EQ(blasts.size(), 1u);
        std::set<int> hit(blasts[0].hit.begin(), blasts[0].hit.end());
        EXPECT_EQ(hit, Nums(inside));
        for (const Ball* ball : inside) EXPECT_TRUE(ball->isDead);
        for (const Ball* ball : outside) EXPECT_FALSE(ball->isDead);
        EXPECT_TRUE(bomb->isDead);
        EXPECT_EQ(blasts[0].score, (c.size == BombType::BombL ? 130 : c.size == BombType::BombXL ? 150 : 100) +
                                       10 * static_cast<int>(inside.size()));
        EXPECT_EQ(gm->selectBomb, BombType::End);
        EXPECT_FALSE(gm->GetBombModel(c.size)->IsActive());
        gm->ClearAllBall();
        Steps(2);
    }
}

TEST_F(BombTest, TouchingABombLightsItsAreaAndReleasingSetsItOff) {
    gm->isPlayable = true;
    Ball* near = Colour({0.8f, 0.0f});
    Ball* alsoNear = Colour({0.0f, 0.8f}, BallType::Blue);
    Ball* far = Colour({2.4f, 2.4f});
    Ball* bomb = MakeBomb({0.0f, 0.0f}, BombType::BombS);
    RunSeconds(0.3);  // a new bomb cannot be touched at once

    Down(bomb->WorldPosition());
    Steps(3);
    EXPECT_EQ(gm->selectBomb, BombType::BombS);
    EXPECT_TRUE(near->IsGlowShown());
    EXPECT_TRUE(alsoNear->IsGlowShown());
    EXPECT_FALSE(far->IsGlowShown());
    EXPECT_TRUE(gm->isSelectBlack);
    EXPECT_TRUE(blasts.empty());
    const engine::Sprite* area = gm->GetBombModel(BombType::BombS)->object().sprite();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->enabled) << "the held bomb shows its area in its own shape";

    Up();
    EXPECT_TRUE(gm->isBombPlaying);
    RunSeconds(1.0);
    EXPECT_FALSE(area->enabled) << "the area goes with the blast";
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(std::set<int>(blasts[0].hit.begin(), blasts[0].hit.end()), Nums({near, alsoNear}));
    EXPECT_FALSE(gm->isBombPlaying);
    EXPECT_TRUE(gm->bombList.empty());
    EXPECT_FALSE(near->IsActive());
    EXPECT_FALSE(bomb->IsActive());
    EXPECT_TRUE(far->IsActive());
    EXPECT_EQ(Score(), 120);
}

// The blast loop holds each bomb by its deal: one that went back to the pool while it waited and
// was dealt again, even as a bomb, is another piece and does not go off.
TEST_F(BombTest, AQueuedBombDealtAgainMeanwhileDoesNotGoOff) {
    Ball* near = Colour({0.8f, 0.0f});
    Ball* bomb = MakeBomb({0.0f, 0.0f}, BombType::BombS);
    ASSERT_NE(bomb, nullptr);
    RunSeconds(0.3);
    gm->bombList.emplace_back(bomb);
    gm->SetBombArea(bomb);
    gm->StartSequence(gm->BombPlay(), GameMaster::kBombPlay);

    gm->ReturnBall(bomb);
    Ball* again = MakeBomb({0.0f, 2.0f}, BombType::BombS);
    ASSERT_EQ(again, bomb) << "the same pooled ball, dealt again as a new bomb";
    RunSeconds(1.0);
    EXPECT_TRUE(blasts.empty());
    EXPECT_FALSE(gm->isBombPlaying);
    EXPECT_TRUE(again->IsActive());
    EXPECT_FALSE(near->isDead);
}

TEST_F(BombTest, SlidingOffTheBombCancelsIt) {
    gm->isPlayable = true;
    Ball* near = Colour({0.8f, 0.0f});
    Ball* bomb = MakeBomb({0.0f, 0.0f}, BombType::BombL);
    RunSeconds(0.3);

    Down(bomb->WorldPosition());
    Steps(2);
    EXPECT_TRUE(near->IsGlowShown());
    EXPECT_TRUE(gm->GetBombModel(BombType::BombL)->object().sprite()->enabled);
    Move(near->WorldPosition());
    Steps(2);
    Up();
    RunSeconds(1.0);
    EXPECT_FALSE(gm->GetBombModel(BombType::BombL)->object().sprite()->enabled);
    EXPECT_TRUE(blasts.empty());
    EXPECT_TRUE(bomb->IsActive());
    EXPECT_EQ(bomb->ballType, BallType::Bomb);
    EXPECT_TRUE(gm->bombList.empty());
    EXPECT_EQ(gm->selectBomb, BombType::End);
    EXPECT_FALSE(near->IsGlowShown());
    EXPECT_FALSE(near->isDead);
}

TEST_F(BombTest, ABlastNeverSetsOffAnotherBomb) {
    Ball* other = MakeBomb({0.8f, 0.0f}, BombType::BombXL);
    Ball* drop = gm->CreateTypeBall(BallType::Green);
    drop->InitDrop(1, false);
    Pin(drop, {0.0f, 0.8f});
    gm->ballList.push_back(drop);
    Ball* bomb = MakeBomb({0.0f, 0.0f}, BombType::BombM);
    SetOff(bomb);
    RunSeconds(1.0);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(other->IsActive());
    EXPECT_FALSE(other->isDead);
    EXPECT_EQ(other->ballType, BallType::Bomb);
    EXPECT_FALSE(drop->isDead);
    EXPECT_FALSE(bomb->IsActive());
}

TEST_F(BombTest, CoversTakeAHitAndLocksComeOffOneAtATime) {
    auto around = [](float radius, float angle) { return engine::Vec2{radius * std::cos(angle), radius * std::sin(angle)}; };
    constexpr float kStep = 0.8976f;  // a seventh of a turn
    // Seven balls touching the bomb all round, and three pieces in the gaps just beyond them,
    // as a small bomb's area holds them in a full field; one more ball out of its reach.
    std::vector<Ball*> bare;
    bare.reserve(7);
    for (int i = 0; i < 7; ++i) bare.push_back(Colour(around(0.82f, static_cast<float>(i) * kStep)));
    Ball* jelly = Colour(around(1.25f, 4.5f * kStep));
    jelly->AddCover(1);
    Ball* ufo = Colour(around(1.25f, 0.5f * kStep));
    ufo->InitUFO(0, 5, 0);
    ufo->InitJailBall(5);
    Pin(ufo, around(1.25f, 0.5f * kStep));
    Ball* weak = Colour(around(1.25f, 3.5f * kStep));
    weak->InitUFO(1, 2, 1);
    weak->lockCount = 2;
    Pin(weak, around(1.25f, 3.5f * kStep));
    Ball* beyond = Colour(around(1.6f, 2.0f * kStep));
    const int comboBefore = view().Combo();

    Ball* bomb = MakeBomb({0.0f, 0.0f}, BombType::BombS);
    SetOff(bomb);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].score, 170);  // 100 and 10 for each of the seven bare balls
    EXPECT_EQ(view().Combo(), comboBefore + 2);
    for (const Ball* ball : bare) EXPECT_TRUE(ball->isDead);
    EXPECT_FALSE(beyond->isDead);
    EXPECT_FALSE(jelly->isDead);
    EXPECT_FALSE(ufo->isDead);
    EXPECT_EQ(ufo->lockCount, 4);
    EXPECT_EQ(weak->lockCount, 2);
    EXPECT_EQ(jelly->hp, 0);  // the cover took its hit, worth 20 of its own
    EXPECT_EQ(Score(), 170 + 20) << "20 for the jelly";
}

TEST_F(BombTest, ComboModeAddsTheSizeBonusAndRestartsTheCombo) {
    struct Case {
        BombType size;
        int bonus;
    };
    for (const Case& c : {Case{BombType::BombS, 2}, Case{BombType::BombM, 4}, Case{BombType::BombL, 9},
                          Case{BombType::BombXL, 19}}) {
        gm->isComboMode = true;
        gm->comboCount = 0;
        Ball* bomb = MakeBomb({0.0f, 0.0f}, c.size);
        SetOff(bomb);
        EXPECT_EQ(view().Combo(), c.bonus + 1) << ToInt(c.size);
        EXPECT_EQ(gm->comboTimeCounter, gm->comboTimeMax + 10);
        gm->ClearAllBall();
        Steps(2);
    }
}

TEST_F(BombTest, EndOfStageCascadeSetsOffEveryBombLastFirstThenClears) {
    engine::SceneObject& frames = scene->Root().CreateChild("Frames");
    gm->objPhysicFrames = &frames;
    Ball* first = MakeBomb({-2.0f, -2.5f}, BombType::BombS);
    Ball* second = MakeBomb({0.0f, 2.5f}, BombType::BombS);
    Ball* third = MakeBomb({2.0f, -2.5f}, BombType::BombS);
    Ball* target = Colour({2.0f, -1.7f});
    gm->isBombPlaying = true;  // the cascade waits for bombs still going off
    gm->StartSequence(gm->ClearAllBombPlay());
    RunSeconds(1.0);
    EXPECT_TRUE(blasts.empty());
    gm->isBombPlaying = false;
    RunSeconds(1.5);
    ASSERT_EQ(blasts.size(), 3u);
    EXPECT_EQ(blasts[0].ball, third->ballNum);
    EXPECT_EQ(blasts[1].ball, second->ballNum);
    EXPECT_EQ(blasts[2].ball, first->ballNum);
    EXPECT_TRUE(target->isDead);
    RunSeconds(2.0);
    EXPECT_FALSE(frames.activeSelf());
    // The field stays dimmed: by the dark overlay, or by the full dim of the popup that follows.
    EXPECT_TRUE(ui->isBlackFrame || ui->isAllBlackFrame);
    for (const Ball* bomb : {first, second, third}) EXPECT_FALSE(bomb->IsActive());
}

TEST_F(BombTest, BombsAreMadeAtTheirTargetAndNothingWithoutOne) {
    Ball* target = Colour({1.0f, -1.0f});
    const size_t before = view().Balls().size();
    EXPECT_EQ(gm->CreateBomb(nullptr, BombType::BombS), nullptr);
    EXPECT_EQ(gm->CreateBomb(target, BombType::End), nullptr);
    Ball* bomb = gm->CreateBomb(target, BombType::BombL);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(view().Balls().size(), before + 1);
    EXPECT_EQ(bomb->bombType, BombType::BombL);
    EXPECT_NEAR(engine::Vec2::Distance(bomb->WorldPosition(), {1.0f, -1.0f}), 0.0f, 1e-4f);
    EXPECT_TRUE(bomb->parts().bombEffect->activeSelf());
    EXPECT_EQ(gm->GetBombModel(BombType::End), nullptr);
}

}  // namespace
}  // namespace berrova::testing
