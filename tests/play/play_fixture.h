#pragma once
// A small real play scene for tests: scene with an in-memory platform, a
// recording audio sink and a preference store in a temporary folder; the stage
// database, the profile, the HUD, lobby, audio and analytics controllers; the
// play field and the play controller; and the real main loop, run headlessly
// with scripted touches.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_sink.h"
#include "engine/main_loop.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/temporary_folder.h"
#include "engine/vec2.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_events.h"
#include "play/play_view.h"
#include "stage_data/stage_info.h"

namespace berrova {
class DBManager;
class PlayerInfoManager;
class UIManager;
}  // namespace berrova

namespace berrova::testing {

class PlayTest : public ::testing::Test {
protected:
    using BallType = DataMaster::BallType;

    // The HUD controller alone, or with its object tree built (for tests that look at the HUD).
    enum class Hud { Bare, Built };

    explicit PlayTest(Hud hud = Hud::Bare);
    ~PlayTest() override;

    // A stage record with the given limit, `ballCount` balls and the colour
    // weights; its one goal is a score no test reaches, so play goes on.
    static StageInfo Record(int stage, int ballCount, std::array<int32_t, 5> weights,
                            DataMaster::LimitType limit = DataMaster::LimitType::Turn, int limitValue = 20);
    void AddStage(const StageInfo& info, int missionStep = 0);
    // Reads the stage table shipped with the game (data/stage_table.csv) into the stage database.
    void LoadShippedStages();

    // Sets the profile's stage, seeds the controller and runs StartGame until play
    // is allowed and the field has settled.
    void StartStage(int stage, uint64_t seed = 1);
    // Frames of one physics step each (0.02 s).
    void Steps(int n = 1);
    void RunSeconds(double seconds);
    // Runs until the balls have stopped moving (or `maxSeconds` passed).
    void Settle(double maxSeconds = 6.0);

    // Touches at field points (world units) and on balls by spawn number.
    void Down(engine::Vec2 world);
    void Move(engine::Vec2 world);
    void Up();
    void DownOnBall(int ballNum);
    void MoveToBall(int ballNum);
    // Drags through the balls in order, one physics step per ball, and releases.
    void DragChain(const std::vector<int>& ballNums);

    // The stage as tests read it: limits, play state, balls and goals.
    PlayView view() const { return PlayView(*gm); }
    Ball* BallByNum(int ballNum) const;
    std::vector<Ball*> LiveBalls() const { return view().LiveBalls(); }
    int Score() const;
    int CountEffects(const std::string& clip) const;

    // Pins the first `count` balls of the field along a snake of touching balls
    // from the bottom left (rows of six, 0.8 apart) and returns their spawn
    // numbers in snake order, so consecutive entries always touch.
    std::vector<int> PinSnake(int count);
    static engine::Vec2 SnakePosition(int index);

    // Places a ball at a field point, at rest and without gravity, so a test can
    // lay out exactly the neighbourhood it needs.
    void Pin(Ball* ball, engine::Vec2 position);

    engine::TemporaryFolder folder{"berrova-play"};
    std::unique_ptr<engine::Preferences> prefs;
    engine::MemoryPlatform platform;
    engine::RecordingAudioSink audio;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::MainLoop> loop;
    DBManager* db = nullptr;
    PlayerInfoManager* profile = nullptr;
    UIManager* ui = nullptr;
    GameMaster* gm = nullptr;
    std::vector<ChainResolved> chains;  // every resolved chain, in order
};

}  // namespace berrova::testing
