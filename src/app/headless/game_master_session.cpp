#include "app/headless/game_master_session.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "app/headless/headless_main.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/link_rule.h"
#include "play/play_events.h"
#include "profile/data_dir.h"
#include "profile/player_info_manager.h"
#include "services/analytics_manager.h"
#include "scene/play_scene_builder.h"
#include "stage_data/db_manager.h"

namespace berrova::headless {
namespace {

bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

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
    // Declared in the order they are built; they go in reverse.
    std::unique_ptr<engine::Preferences> preferences;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::MainLoop> loop;
    GameMaster* gameMaster = nullptr;
    std::vector<TraceEvent> events;
};

GameMasterSession::GameMasterSession(std::filesystem::path dataDir, std::filesystem::path stageTableFile)
    : parts_(std::make_unique<Parts>()) {
    parts_->dataDir = std::move(dataDir);
    parts_->stageTableFile = std::move(stageTableFile);
}

GameMasterSession::~GameMasterSession() {
    if (parts_->gameMaster != nullptr) parts_->gameMaster->EndStage();
    parts_->loop.reset();
    parts_->scene.reset();
    parts_->preferences.reset();
}

std::filesystem::path GameMasterSession::DefaultStageTable() {
#ifdef BERROVA_DEFAULT_DATA_DIR
    return std::filesystem::path(BERROVA_DEFAULT_DATA_DIR) / "stage_table.csv";
#else
    return "data/stage_table.csv";
#endif
}

bool GameMasterSession::Start(int stage, uint64_t seed, std::string& error) {
    std::string table;
    if (!ReadText(parts_->stageTableFile, table)) {
        error = "cannot read the stage table '" + parts_->stageTableFile.string() + "'";
        return false;
    }
    parts_->preferences = std::make_unique<engine::Preferences>(ProfileStorePath(parts_->dataDir).string());
    parts_->scene = std::make_unique<engine::Scene>(parts_->preferences.get());
    parts_->loop = std::make_unique<engine::MainLoop>(*parts_->scene);

    // The controllers play reaches, added before the play scene so that they outlive it.
    engine::Scene& scene = *parts_->scene;
    PlayerInfoManager& profile = scene.Emplace<PlayerInfoManager>(*parts_->preferences, scene.GetSequencer(), nullptr);
    profile.Init();
    DBManager& db = scene.Emplace<DBManager>(std::move(table), parts_->dataDir);
    db.InitAdv();
    // A HUD, lobby and analytics of this scene's own: without them play falls back to spares
    // shared by the whole process, and a second run would start from the first run's leftovers.
    scene.Emplace<UIManager>();
    scene.Emplace<MenuManager>();
    scene.Emplace<AnalyticsManager>();
    parts_->gameMaster = &BuildPlayScene(scene, *parts_->loop);

    PlayEvents& events = parts_->scene->Emplace<PlayEvents>();
    events.onChainResolved = [this](const ChainResolved& resolved) { parts_->events.push_back(FromChain(resolved)); };
    events.onBombBlasted = [this](const BombBlasted& blasted) { parts_->events.push_back(FromBomb(blasted)); };

    profile.InitStageInfo(stage);
    parts_->gameMaster->rand.Seed(seed);
    parts_->gameMaster->StartGame();
    return true;
}

void GameMasterSession::RunFrame() {
    if (parts_->loop) parts_->loop->RunFrame(engine::MainLoop::kDefaultFrameSeconds);
}

int64_t GameMasterSession::FixedStepCount() const {
    return parts_->scene ? parts_->scene->GetClock().fixedStepCount : 0;
}

double GameMasterSession::GameTime() const { return parts_->scene ? parts_->scene->GetClock().gameTime : 0.0; }

void GameMasterSession::TouchDown(engine::Vec2 world) {
    if (!parts_->scene) return;
    parts_->scene->GetInput().Begin(parts_->scene->GetCamera().WorldToScreen(world));
}

void GameMasterSession::TouchMove(engine::Vec2 world) {
    if (!parts_->scene) return;
    parts_->scene->GetInput().Move(parts_->scene->GetCamera().WorldToScreen(world));
}

void GameMasterSession::TouchUp() {
    if (parts_->scene) parts_->scene->GetInput().End();
}

std::vector<BallView> GameMasterSession::LiveBalls() const {
    std::vector<BallView> balls;
    if (parts_->gameMaster == nullptr) return balls;
    for (const Ball* ball : parts_->gameMaster->ballList) {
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
    if (const GameMaster* gm = parts_->gameMaster) {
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
