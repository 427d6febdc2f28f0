#pragma once
// What the headless runner needs of a stage in play: start it, run one frame, put the finger
// down, move or lift it in field coordinates, list the live balls and read the final counters.
// The real implementation drives the play controller in a scene (game_master_session.h); tests
// of the runner's own logic may use a small stand-in.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/data_master.h"
#include "engine/vec2.h"

namespace berrova::headless {

// One live ball as the trace shows it.
struct BallView {
    int num = 0;  // spawn number (ballNum)
    DataMaster::BallType kind = DataMaster::BallType::Yellow;
    DataMaster::BallType colour = DataMaster::BallType::End;  // linking colour, End for none
    engine::Vec2 local;  // position in the field (the field object's local space)
    engine::Vec2 world;  // the same point in world units: where a finger touches it
    int hp = 0;
    int locks = 0;
    DataMaster::BombType bomb = DataMaster::BombType::End;
    bool covered = false;  // jelly, web, frog or ice over it
    bool marked = false;   // part of the chain being drawn
    bool reaper = false;   // a Link ball that is a reaper (links only by the colours it needs)
};

struct ChainTrace {
    std::vector<int> balls;
    DataMaster::BallType kind = DataMaster::BallType::End;
    int score = 0;
    DataMaster::BombType bomb = DataMaster::BombType::End;
    DataMaster::KillEffectType grade = DataMaster::KillEffectType::End;
};

struct BombTrace {
    int ball = 0;
    DataMaster::BombType type = DataMaster::BombType::End;
    std::vector<int> hit;
};

// Something that happened during a frame, in the order it happened.
struct TraceEvent {
    enum class Kind { Chain, Bomb } kind = Kind::Chain;
    ChainTrace chain;
    BombTrace bomb;
};

struct FinalView {
    int score = 0;
    int leftTurn = 0;
    int leftTime = 0;
    int comboCount = 0;
    int maxLinkCount = 0;
};

class HeadlessGame {
public:
    virtual ~HeadlessGame() = default;

    // Starts the stage; false (with a reason) when it cannot be played.
    virtual bool Start(int stage, uint64_t seed, std::string& error) = 0;
    // One frame of 1/60 game second.
    virtual void RunFrame() = 0;
    // Physics steps taken so far; a touch has been read once this has advanced past a frame.
    virtual int64_t FixedStepCount() const = 0;
    virtual double GameTime() const = 0;

    virtual void TouchDown(engine::Vec2 world) = 0;
    virtual void TouchMove(engine::Vec2 world) = 0;
    virtual void TouchUp() = 0;

    // Every live ball (on the field, not bursting), in the controller's list order.
    virtual std::vector<BallView> LiveBalls() const = 0;
    // Events since the last call, oldest first.
    virtual std::vector<TraceEvent> TakeEvents() = 0;
    virtual FinalView Final() const = 0;
};

}  // namespace berrova::headless
