#include "app/headless/game_master_session.h"

#include <utility>

#include "app/headless/headless_main.h"
#include "engine/main_loop.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/link_rule.h"
#include "play/play_events.h"
#include "scene/play_session.h"

namespace berrova::headless {
namespace {

TraceEvent FromChain(const ChainResolved& resolved) {
    TraceEvent event;
    event.kind = TraceEvent::Kind::Chain;
    event.chain = ChainTrace{resolved.balls, resolved.kind, resolved.score, resolved.bomb, resolved.grade};
    return event;
}

TraceEvent FromBomb(const BombBlasted& blasted) {
    TraceEvent event;
    event.kind = TraceEvent::Kind::Bomb;
    event.bomb = BombTrace{blasted.ball, blasted.type, blasted.hit};
    return event;
}

bool IsCovered(const Ball& ball) {
    return (ball.IsColorBall() && ball.hp > 0) || ball.isCoverWeb || ball.isCoverFrog || ball.isIceBall;
}

}  // namespace

struct GameMasterSession::Parts {
    std::filesystem::path dataDir;
    std::filesystem::path stageTableFile;
    std::vector<TraceEvent> events;  // before the session: it reports into this until it ends
    PlaySession session;

    engine::Scene* scene() const { return session.scene(); }
};

GameMasterSession::GameMasterSession(std::filesystem::path dataDir, std::filesystem::path stageTableFile)
    : parts_(std::make_unique<Parts>()) {
    parts_->dataDir = std::move(dataDir);
    parts_->stageTableFile = std::move(stageTableFile);
}

GameMasterSession::~GameMasterSession() = default;

std::filesystem::path GameMasterSession::DefaultStageTable() { return PlaySession::DefaultStageTable(); }

bool GameMasterSession::Start(int stage, uint64_t seed, std::string& error) {
    PlaySessionOptions options;
    options.dataDir = parts_->dataDir;
    options.stageTableFile = parts_->stageTableFile;
    options.stage = stage;
    options.seed = seed;
    options.beforeStart = [this](engine::Scene& scene) {
        PlayEvents& events = scene.Emplace<PlayEvents>();
        events.onChainResolved = [this](const ChainResolved& resolved) { parts_->events.push_back(FromChain(resolved)); };
        events.onBombBlasted = [this](const BombBlasted& blasted) { parts_->events.push_back(FromBomb(blasted)); };
    };
    return parts_->session.Start(options, error);
}

void GameMasterSession::RunFrame() {
    if (engine::MainLoop* loop = parts_->session.loop()) loop->RunFrame(engine::MainLoop::kDefaultFrameSeconds);
}

int64_t GameMasterSession::FixedStepCount() const {
    return parts_->scene() ? parts_->scene()->GetClock().fixedStepCount : 0;
}

double GameMasterSession::GameTime() const { return parts_->scene() ? parts_->scene()->GetClock().gameTime : 0.0; }

void GameMasterSession::TouchDown(engine::Vec2 world) {
    if (!parts_->scene()) return;
    parts_->scene()->GetInput().Begin(parts_->scene()->GetCamera().WorldToScreen(world));
}

void GameMasterSession::TouchMove(engine::Vec2 world) {
    if (!parts_->scene()) return;
    parts_->scene()->GetInput().Move(parts_->scene()->GetCamera().WorldToScreen(world));
}

void GameMasterSession::TouchUp() {
    if (parts_->scene()) parts_->scene()->GetInput().End();
}

std::vector<BallView> GameMasterSession::LiveBalls() const {
    std::vector<BallView> balls;
    if (parts_->session.gameMaster() == nullptr) return balls;
    for (const Ball* ball : parts_->session.gameMaster()->ballList) {
        if (ball == nullptr || !ball->IsActive() || ball->isDead) continue;
        BallView view;
        view.num = ball->ballNum;
        view.kind = ball->ballType;
        view.colour = LinkPieceOf(*ball).colour;
        view.local = ball->LocalPosition();
        view.world = ball->WorldPosition();
        view.hp = ball->hp;
        view.locks = ball->lockCount;
        view.bomb = ball->ballType == DataMaster::BallType::Bomb ? ball->bombType : DataMaster::BombType::End;
        view.covered = IsCovered(*ball);
        view.marked = ball->isMarked;
        view.reaper = ball->isReaperBall;
        balls.push_back(view);
    }
    return balls;
}

std::vector<TraceEvent> GameMasterSession::TakeEvents() { return std::exchange(parts_->events, {}); }

FinalView GameMasterSession::Final() const {
    FinalView view;
    if (const GameMaster* gm = parts_->session.gameMaster()) {
        view.score = gm->Score();
        view.leftTurn = gm->leftTurn;
        view.leftTime = gm->leftTime;
        view.comboCount = gm->comboCount;
        view.maxLinkCount = gm->maxLinkCount;
    }
    return view;
}

GameFactory DefaultGameFactory() {
    return [](const std::filesystem::path& dataDir, std::string&) -> std::unique_ptr<HeadlessGame> {
        return std::make_unique<GameMasterSession>(dataDir, GameMasterSession::DefaultStageTable());
    };
}

}  // namespace berrova::headless
