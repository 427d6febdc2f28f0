#pragma once
// A real stage in play for the benchmarks: a play session (profile store in a temporary folder,
// the shipped stage table, the controllers, the play scene and the main loop) started with a
// seed and run until the field is open to touches and at rest. Touches go through the scene's
// input like a finger's, one physics step per touch so every one is read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/bot_player.h"
#include "engine/temporary_folder.h"
#include "engine/input.h"
#include "engine/main_loop.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/link_rule.h"
#include "play/play_events.h"
#include "scene/play_session.h"

namespace berrova::bench {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// A stage of the shipped table with three colours and a turn limit: long chains exist on it.
inline constexpr int kThreeColourStage = 3;

class StageRig {
public:
    // Starts `stage` with `seed` and runs it until it is playable and settled. False when the
    // session cannot start or the field never opens.
    bool Start(int stage, uint64_t seed, int maxFrames = 2000) {
        if (folder_.Path().empty()) return false;
        PlaySessionOptions options;
        options.dataDir = folder_.Path();
        options.stageTableFile = PlaySession::DefaultStageTable();
        options.stage = stage;
        options.seed = seed;
        options.beforeStart = [this](engine::Scene& scene) {
            scene.Emplace<PlayEvents>().onChainResolved = [this](const ChainResolved&) { ++chainsResolved; };
        };
        chainsResolved = 0;
        std::string error;
        if (!session_.Start(options, error)) return false;
        startFrames = RunUntilSettled(maxFrames);
        return Settled();
    }

    engine::Scene& scene() const { return *session_.scene(); }
    engine::MainLoop& loop() const { return *session_.loop(); }
    GameMaster& gm() const { return *session_.gameMaster(); }
    PlaySession& session() { return session_; }

    void Frame() { loop().RunFrame(kFrameSeconds); }

    // Frames until at least one physics step has run (a 1/60 s frame sometimes takes none).
    int FramesUntilStep() {
        const int64_t before = scene().GetClock().fixedStepCount;
        int frames = 0;
        while (scene().GetClock().fixedStepCount == before) {
            Frame();
            ++frames;
        }
        return frames;
    }

    bool Open() const {
        const GameMaster& g = gm();
        return g.isGameMode && g.isPlayable && !g.isDestroyPlaying && !g.isBombPlaying && !g.isWaitGameOver &&
               !g.isWaitTurnDelay && !g.isStageClear;
    }

    bool AtRest() const {
        for (const Ball* ball : gm().ballList) {
            if (ball == nullptr || !ball->IsActive()) continue;
            if (ball->rigid().Velocity().LengthSquared() > 1e-4f) return false;
        }
        return true;
    }

    bool Settled() const { return Open() && AtRest(); }

    // Frames run until the field is open and at rest (at most `maxFrames`).
    int RunUntilSettled(int maxFrames) {
        int frames = 0;
        while (frames < maxFrames && !Settled()) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // The stage has left play: goals met, the last turn's wait for game over, or play closed.
    bool Ended() const { return gm().isStageClear || gm().isWaitGameOver || !gm().isGameMode; }

    // Frames until the field is open and at rest again or the stage has ended (at most `maxFrames`).
    int RunUntilResolved(int maxFrames) {
        int frames = 0;
        while (frames < maxFrames && !Settled() && !Ended()) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Every live ball as the greedy player sees it; `balls` gets the same balls in the same order.
    std::vector<headless::BallView> Views(std::vector<Ball*>* balls = nullptr) const {
        std::vector<headless::BallView> views;
        for (Ball* ball : gm().ballList) {
            if (ball == nullptr || !ball->IsActive() || ball->isDead) continue;
            headless::BallView view;
            view.num = ball->ballNum;
            view.kind = ball->ballType;
            view.link = LinkPieceOf(*ball);
            view.colour = view.link.colour;
            view.local = ball->LocalPosition();
            view.world = ball->WorldPosition();
            view.hp = ball->hp;
            view.locks = ball->lockCount;
            views.push_back(view);
            if (balls != nullptr) balls->push_back(ball);
        }
        return views;
    }

    // A chain of exactly `length` balls on the field now, in touch order: the start of the greedy
    // player's best chain. Empty when the best chain is shorter. Balls, not spawn numbers: a bomb
    // taken from the pool keeps the number of the ball it last was, so numbers are not unique.
    std::vector<Ball*> ChainOf(int length) const {
        std::vector<Ball*> balls;
        const std::vector<headless::BallView> views = Views(&balls);
        const std::optional<headless::BotMove> move = headless::ChooseGreedyMove(views, {});
        if (!move || move->kind != headless::BotMove::Kind::Chain) return {};
        if (move->balls.size() < static_cast<size_t>(length)) return {};
        std::vector<Ball*> chain;
        chain.reserve(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) chain.push_back(balls[move->balls[static_cast<size_t>(i)]]);
        return chain;
    }

    // The finger on each ball in turn, one physics step per ball, still held on the last one.
    bool DragTo(const std::vector<Ball*>& chain) {
        for (size_t i = 0; i < chain.size(); ++i) {
            const Ball* ball = chain[i];
            if (ball == nullptr || !ball->IsActive()) return false;
            const engine::Vec2 screen = scene().GetCamera().WorldToScreen(ball->WorldPosition());
            if (i == 0) {
                scene().GetInput().Begin(screen);
            } else {
                scene().GetInput().Move(screen);
            }
            FramesUntilStep();
        }
        return true;
    }

    // Lifts the finger; the release is read on the next physics step.
    int Release() {
        scene().GetInput().End();
        return FramesUntilStep();
    }

    int startFrames = 0;
    int chainsResolved = 0;

private:
    engine::TemporaryFolder folder_;
    PlaySession session_;  // declared after the folder: closed before the folder goes
};

}  // namespace berrova::bench
