#pragma once
// A stand-in stage for tests of the runner's own logic: the real scene clock, main loop, input
// and camera, and a fixed list of balls that never move. Every physics step reads the finger the
// way the play controller does (screen position through the camera); lifting it after touching
// three or more balls reports a chain of the balls touched, in touch order.
#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "app/headless/headless_game.h"
#include "engine/main_loop.h"
#include "engine/scene.h"

namespace berrova::testing {

using headless::BallView;
using headless::BombTrace;
using headless::FinalView;
using headless::HeadlessGame;
using headless::TraceEvent;

class FakeGame : public HeadlessGame {
public:
    struct StepRead {
        int64_t step = 0;
        bool down = false;
        engine::Vec2 world;
    };

    FakeGame() {
        scene_.GetCamera().SetScreenSize(720, 1280);
        loop_.AddFixedStepHook([this] { ReadTouch(); });
    }

    bool Start(int stage, uint64_t seed, std::string& error) override {
        started = true;
        stage_ = stage;
        seed_ = seed;
        if (failStart) error = "refused";
        return !failStart;
    }
    void RunFrame() override { loop_.RunFrame(engine::MainLoop::kDefaultFrameSeconds); }
    int64_t FixedStepCount() const override { return scene_.GetClock().fixedStepCount; }
    double GameTime() const override { return scene_.GetClock().gameTime; }

    void TouchDown(engine::Vec2 world) override { scene_.GetInput().Begin(ToScreen(world)); }
    void TouchMove(engine::Vec2 world) override { scene_.GetInput().Move(ToScreen(world)); }
    void TouchUp() override { scene_.GetInput().End(); }

    std::vector<BallView> LiveBalls() const override { return balls; }
    std::vector<TraceEvent> TakeEvents() override { return std::exchange(events_, {}); }
    FinalView Final() const override { return FinalView{score_, 20 - chains_, 0, 0, maxLink_}; }

    // A live ball at a world position (the field's local space is the world here).
    void AddBall(int num, DataMaster::BallType kind, engine::Vec2 at) {
        BallView ball;
        ball.num = num;
        ball.kind = kind;
        ball.colour = DataMaster::IsColor(kind) ? kind : DataMaster::BallType::End;
        ball.local = at;
        ball.world = at;
        if (kind == DataMaster::BallType::Bomb) ball.bomb = DataMaster::BombType::BombS;
        balls.push_back(ball);
    }

    std::vector<BallView> balls;
    std::vector<StepRead> reads;  // every physics step that saw the finger down, and each lift
    bool started = false;
    bool failStart = false;

private:
    engine::Vec2 ToScreen(engine::Vec2 world) const { return scene_.GetCamera().WorldToScreen(world); }

    const BallView* BallAt(engine::Vec2 world) const {
        for (const BallView& ball : balls) {
            if (std::hypot(ball.world.x - world.x, ball.world.y - world.y) < 0.4f) return &ball;
        }
        return nullptr;
    }

    bool IsBomb(int num) const {
        for (const BallView& ball : balls) {
            if (ball.num == num) return ball.kind == DataMaster::BallType::Bomb;
        }
        return false;
    }

    void ReadTouch() {
        const engine::Input& input = scene_.GetInput();
        const int64_t step = scene_.GetClock().fixedStepCount;
        if (input.IsDown()) {
            const engine::Vec2 world = scene_.GetCamera().ScreenToWorld(input.ScreenPosition());
            reads.push_back({step, true, world});
            const BallView* ball = BallAt(world);
            if (ball && (touched_.empty() || touched_.back() != ball->num)) touched_.push_back(ball->num);
            wasDown_ = true;
            return;
        }
        if (!wasDown_) return;
        wasDown_ = false;
        reads.push_back({step, false, {}});
        if (touched_.size() == 1 && IsBomb(touched_.front())) {
            TraceEvent event;
            event.kind = TraceEvent::Kind::Bomb;
            event.bomb = BombTrace{touched_.front(), DataMaster::BombType::BombS, {}};
            events_.push_back(event);
        } else if (touched_.size() >= 3) {
            TraceEvent event;
            event.chain.balls = touched_;
            event.chain.kind = DataMaster::BallType::Yellow;
            event.chain.score = 10 * static_cast<int>(touched_.size());
            events_.push_back(event);
            score_ += event.chain.score;
            ++chains_;
            maxLink_ = std::max(maxLink_, static_cast<int>(touched_.size()));
        }
        touched_.clear();
    }

    engine::Scene scene_;
    engine::MainLoop loop_{scene_};
    int stage_ = 0;
    uint64_t seed_ = 0;
    bool wasDown_ = false;
    std::vector<int> touched_;
    std::vector<TraceEvent> events_;
    int score_ = 0;
    int chains_ = 0;
    int maxLink_ = 0;
};

}  // namespace berrova::testing
