#pragma once
// The obstacle families on the real play scene: a one-colour turn stage whose record a test edits,
// the hits and changes play reports, and a few moves that lay pieces out where a test wants them.
#include <algorithm>
#include <vector>

#include "content/content_fixture.h"
#include "play/ball.h"
#include "play/play_events.h"

namespace berrova::testing {

inline constexpr int kObstacleStage = 150;

class ObstacleTest : public ContentTest {
protected:
    // Above the chain's middle ball: next to all three balls of a chain on the snake's first places.
    static engine::Vec2 AboveChain() { return SnakePosition(1) + engine::Vec2{0.0f, 0.8f}; }

    void SetUp() override {
        if (PlayEvents* events = scene->Find<PlayEvents>()) {
            events->onPieceHit = [this](const PieceHit& hit) { hits.push_back(hit); };
            events->onPieceChange = [this](const PieceChange& change) { changes.push_back(change); };
        }
    }

    // A one-colour turn stage of `balls` balls; `edit` adds the goals and pieces under test.
    template <typename Edit>
    void Start(int balls, Edit edit) {
        StageInfo info = OneColour(kObstacleStage, balls, LimitType::Turn, 30);
        edit(info);
        AddStage(info);
        StartStage(kObstacleStage);
    }

    // A live bare ball of the field that is not one of `taken`.
    Ball* FreeBall(const std::vector<Ball*>& taken = {}) const {
        for (Ball* ball : view().Balls()) {
            if (ball == nullptr || !ball->IsActive() || ball->isDead || !ball->IsColorBall() || ball->hp > 0) continue;
            if (std::find(taken.begin(), taken.end(), ball) == taken.end()) return ball;
        }
        return nullptr;
    }

    // One of the field's balls turned into a box and pinned at `at`.
    Ball* Box(int layers, int typeIndex, engine::Vec2 at) {
        Ball* ball = FreeBall();
        if (ball == nullptr) return nullptr;
        ball->InitBatBoxBall(layers, typeIndex);
        gm->rocks.rockList.push_back(ball);
        Pin(ball, at);
        return ball;
    }

    Ball* PinnedBomb(engine::Vec2 at, BombType size) {
        Ball* bomb = gm->CreateBomb(at, size);
        if (bomb != nullptr) Pin(bomb, at);
        Steps();
        return bomb;
    }

    void SetOff(Ball* bomb) {
        gm->SetBombArea(bomb);
        Steps(3);
        gm->Bomb(gm->GetBombModel(gm->selectBomb));
        RunSeconds(1.0);
    }

    int HitsOn(const Ball* piece) const {
        return static_cast<int>(
            std::count_if(hits.begin(), hits.end(), [&](const PieceHit& h) { return h.ball == piece->ballNum; }));
    }

    int ChangesOf(PieceChangeKind kind) const {
        return static_cast<int>(
            std::count_if(changes.begin(), changes.end(), [&](const PieceChange& c) { return c.change == kind; }));
    }

    // Pins free balls of the field along the snake from `first`, `count` of them, and returns them.
    std::vector<Ball*> PinFreeBalls(int count, int first = 0, std::vector<Ball*> taken = {}) {
        std::vector<Ball*> pinned;
        for (int i = 0; i < count; ++i) {
            Ball* ball = FreeBall(taken);
            if (ball == nullptr) break;
            Pin(ball, SnakePosition(first + i));
            taken.push_back(ball);
            pinned.push_back(ball);
        }
        Steps();
        return pinned;
    }

    static std::vector<int> Nums(const std::vector<Ball*>& balls) {
        std::vector<int> nums;
        for (const Ball* ball : balls) nums.push_back(ball->ballNum);
        return nums;
    }

    // Drags the balls as one chain and lets its burst play out.
    void Chain(const std::vector<Ball*>& balls, double seconds = 1.0) {
        DragChain(Nums(balls));
        RunSeconds(seconds);
    }

    std::vector<PieceHit> hits;
    std::vector<PieceChange> changes;
};

}  // namespace berrova::testing
