/*
 * Builds a playable stage out of the real controllers and drives it frame by frame for tests. The
 * constructor wires up the scene, stage database, profile and play controller; a test then adds
 * stage records, calls StartStage and sends touches. Each touch helper changes the input and runs
 * one frame, so the loop meets that touch before the next one arrives. Waiting and settling also
 * go through Steps, and resolved chains collect in one list that tests read afterwards.
 */
#include "play/play_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/physics.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "scene/hud_scene_builder.h"
#include "scene/play_scene_builder.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "stage_data/db_manager.h"

namespace berrova::testing {
namespace {

constexpr double kStep = engine::MainLoop::kFixedStep;

}  // namespace

PlayTest::PlayTest(Hud hud) {
    prefs = std::make_unique<engine::Preferences>((folder.Path() / "prefs.db").string());
    scene = std::make_unique<engine::Scene>(prefs.get(), &platform, &audio);
    loop = std::make_unique<engine::MainLoop>(*scene);

    db = &scene->Emplace<DBManager>();
    scene->Emplace<GameProgress>(prefs.get(), nullptr);
    profile = &scene->Emplace<PlayerInfoManager>(*prefs, scene->GetSequencer(), &platform, 1);
    profile->Init();
    scene->Emplace<AudioManager>(*scene, 1000).Init();  // enough players that no sound is dropped
    scene->Emplace<AnalyticsManager>();
    scene->Emplace<MenuManager>(scene->GetSequencer());
    ui = hud == Hud::Built ? &BuildHudScene(*scene) : &scene->Emplace<UIManager>();
    gm = &BuildPlayScene(*scene, *loop);
    scene->Emplace<PlayEvents>().onChainResolved = [this](const ChainResolved& c) { chains.push_back(c); };
}

PlayTest::~PlayTest() {
    // The loop's hooks look the scene up; the scene goes first, then the loop.
    scene.reset();
    // Left to themselves, the members would be destroyed in reverse order of declaration, which
    // puts the loop before the scene.
    loop.reset();
    // The scene was given a raw pointer to the store, so the store must outlive it. The temporary
    // folder that holds the file is a member and goes after this body.
    prefs.reset();
}

StageInfo PlayTest::Record(int stage, int ballCount, std::array<int32_t, 5> weights, DataMaster::LimitType limit,
                           int limitValue) {
    StageInfo info;
    info.stageNum = stage;
    info.ballCount = ballCount;
    info.starPers = weights;
    info.limitType = limit;
    info.limit = limitValue;
    // A score no test reaches: the stage stays in play (a stage with no goal at
    // all is won by its first chain).
    info.goalTypes = {DataMaster::GoalType::Score};
    info.scoreGoal = 100'000'000;
    return info;
}

void PlayTest::AddStage(const StageInfo& info, int missionStep) {
    db->InputNewDBData(info.stageNum, missionStep, info);
}

void PlayTest::LoadShippedStages() {
    std::ifstream file(std::filesystem::path(BERROVA_DATA_DIR) / "stage_table.csv", std::ios::binary);
    // A failed ASSERT returns from this helper only, so the caller carries on with no stages
    // loaded.
    ASSERT_TRUE(file) << "the shipped stage table cannot be read";
    std::ostringstream text;
    text << file.rdbuf();
    db->SetStageTableText(text.str());
    db->InitAdv();
}

void PlayTest::StartStage(int stage, uint64_t seed) {
    profile->InitStageInfo(stage);
    gm->rand.Seed(seed);
    gm->StartGame();
    // At 0.02 s a step the cap is 40 seconds of play time, so a stage that never opens fails
    // instead of hanging.
    for (int i = 0; i < 2000 && !(gm->isGameMode && gm->isPlayable); ++i) Steps();
    ASSERT_TRUE(gm->isGameMode && gm->isPlayable) << "the stage never became playable";
    Settle();
}

void PlayTest::Steps(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(kStep);
}

void PlayTest::RunSeconds(double seconds) {
    // Rounded because a quotient just under a whole number would lose a step if truncated; 0.5 s
    // gives 25 steps.
    const int n = static_cast<int>(std::lround(seconds / kStep));
    Steps(n);
}

void PlayTest::Settle(double maxSeconds) {
    const int maxSteps = static_cast<int>(maxSeconds / kStep);
    for (int i = 0; i < maxSteps; ++i) {
        // Steps before looking, since a ball just placed at rest shows no speed until physics has
        // run.
        Steps();
        bool moving = false;
        for (Ball* ball : LiveBalls()) {
            // The speed is compared squared, so 1e-4 means a ball slower than 0.01 counts as
            // still.
            if (ball->rigid().Velocity().LengthSquared() > 1e-4f) moving = true;
        }
        if (!moving) return;
    }
}

void PlayTest::Down(engine::Vec2 world) {
    scene->GetInput().Begin(scene->GetCamera().WorldToScreen(world));
    Steps();
}

void PlayTest::Move(engine::Vec2 world) {
    scene->GetInput().Move(scene->GetCamera().WorldToScreen(world));
    Steps();
}

void PlayTest::Up() {
    scene->GetInput().End();
    Steps();
}

void PlayTest::DownOnBall(int ballNum) {
    Ball* ball = BallByNum(ballNum);
    // A failed ASSERT leaves only this helper, so DragChain still goes on to its moves and Up.
    ASSERT_NE(ball, nullptr) << "no ball with spawn number " << ballNum;
    Down(ball->WorldPosition());
}

void PlayTest::MoveToBall(int ballNum) {
    Ball* ball = BallByNum(ballNum);
    ASSERT_NE(ball, nullptr) << "no ball with spawn number " << ballNum;
    Move(ball->WorldPosition());
}

void PlayTest::DragChain(const std::vector<int>& ballNums) {
    if (ballNums.empty()) return;
    DownOnBall(ballNums.front());
    for (size_t i = 1; i < ballNums.size(); ++i) MoveToBall(ballNums[i]);
    Up();
}

Ball* PlayTest::BallByNum(int ballNum) const {
    // Reapers stand outside the ball list.
    for (const GameMaster::BallList* list : {&gm->ballList, &gm->reapers.reaperList}) {
        for (Ball* ball : *list) {
            // Inactive and dead balls are skipped even when they carry the number asked for.
            if (ball != nullptr && ball->IsActive() && !ball->isDead && ball->ballNum == ballNum) return ball;
        }
    }
    return nullptr;
}

int PlayTest::Score() const { return profile->Score(); }

int PlayTest::CountEffects(const std::string& clip) const {
    return static_cast<int>(std::count_if(audio.events.begin(), audio.events.end(), [&](const auto& e) {
        return e.kind == engine::RecordingAudioSink::Event::Kind::Effect && e.clip == clip;
    }));
}

engine::Vec2 PlayTest::SnakePosition(int index) {
    const int row = index / 6;
    // Odd rows run right to left so the path never jumps: index 5 is at (2.0, -3.45) and index 6
    // right above it at (2.0, -2.65).
    const int column = row % 2 == 0 ? index % 6 : 5 - index % 6;
    return {-2.0f + 0.8f * static_cast<float>(column), -3.45f + 0.8f * static_cast<float>(row)};
}

std::vector<int> PlayTest::PinSnake(int count) {
    std::vector<int> nums;
    int index = 0;
    for (Ball* ball : LiveBalls()) {
        // A field with fewer live balls than `count` gives a shorter list, so the stage record
        // needs enough balls.
        if (index == count) break;
        Pin(ball, SnakePosition(index++));
        nums.push_back(ball->ballNum);
    }
    Steps();
    return nums;
}

void PlayTest::Pin(Ball* ball, engine::Vec2 position) {
    ball->SetLockPosition(true);
    ball->SetLocalPosition(position);
    ball->rigid().SetVelocity({});
}

}  // namespace berrova::testing
