#pragma once
// What the headless runner needs of a stage in play: start it, run one frame, put the finger
// down, move or lift it in field coordinates, list the live balls and read the final counters.
// The real implementation drives the play controller in a scene (game_master_session.h); tests
// of the runner's own logic may use a small stand-in.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/goal_trace.h"
#include "definitions/data_master.h"
#include "engine/vec2.h"
#include "play/link_rule.h"
#include "play/play_events.h"

namespace berrova::headless {

// The most of each item --items can give a run.
inline constexpr int kMaxItemStock = 999;

// One live ball as the trace shows it.
struct BallView {
    int num = 0;  // spawn number (ballNum)
    DataMaster::BallType kind = DataMaster::BallType::Yellow;
    DataMaster::BallType colour = DataMaster::BallType::End;  // linking colour, End for none
    engine::Vec2 local;                                       // position in the field (the field object's local space)
    engine::Vec2 world;  // the same point in world units: where a finger touches it
    int hp = 0;
    int locks = 0;
    DataMaster::BombType bomb = DataMaster::BombType::End;
    bool covered = false;  // jelly, web, frog or ice over it
    bool marked = false;   // part of the chain being drawn
    bool reaper = false;   // a Link ball that is a reaper (links only by the colours it needs)
    LinkPiece link;        // what the link rule needs to know of it (role, colour, a reaper's needs)
    PieceKind piece = PieceKind::None;  // what it is as an obstacle (box kind, cover, boss, UFO)
    int bossHp = 0;        // a boss: the hit points the boss has left
    DataMaster::BombType shield = DataMaster::BombType::End;  // a boss: the bomb its shield yields to
    bool targeted = false;  // a piece the chain being drawn would hit
    int timeCount = 0;      // a time bomb: the turns or seconds left
    int frogType = 0;       // a frog: its kind (1 to 3)
    int reaperLocks = 0;    // a reaper: the fewest bare fruit a chain through it needs
    bool recommended = false;  // a lesson in control wants it linked (it glows)
    bool lessonAllows = true;  // a lesson in control lets it join a chain
};

// Where the lesson in play stands: its step, whether it holds control, and the panel on show.
struct LessonTrace {
    int step = 0;
    bool control = false;
    int panel = -1;  // -1: no panel
    bool small = false;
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

// A drop ball brought out at the bottom of the field.
struct DropTrace {
    engine::Vec2 position;  // field units
    int left = 0;           // drop balls the step's goal still asks for
    int broughtOut = 0;     // drop balls brought out in the run so far
};

// Something that happened during a frame, in the order it happened.
struct TraceEvent {
    enum class Kind { Chain, Bomb, Progress, Hit, Change, Drop, Item, Lesson } kind = Kind::Chain;
    ChainTrace chain;
    BombTrace bomb;
    PieceHit hit;
    PieceChange change;
    DropTrace drop;
    ProgressEvent progress;  // goals, a goal count, the mission step
    ItemReport item;         // an item armed, disarmed, refused for its refill, or used
    LessonTrace lesson;
};

// The result of a ranked game, once its result popup has opened.
struct RankedView {
    DataMaster::RankGameType mode = DataMaster::RankGameType::End;
    int value = 0;   // what the mode measures: score, longest chain, highest combo or drop balls
    int grade = 9;   // 0 best ... 9
    int record = 0;  // the kept record after the game
    bool newRecord = false;
    int gold = 0;    // gold the result paid
};

// How the attempt ended. `ended` once a result popup is reached: the stage-clear result (`won`),
// the game-over popup, or a ranked game's result (`ranked`; a ranked game is never won).
struct ResultView {
    bool ended = false;
    bool won = false;
    int stars = 0;      // the stage's star record after the run
    int coins = 0;      // coins the result shows (getCoin)
    int limitLeft = 0;  // turns or seconds left
    int continues = 0;  // continues taken in the attempt
    std::optional<RankedView> ranked;
};

// What a player (or a bot) needs to know before it touches the field.
struct PlayState {
    bool playable = false;         // touches are read
    bool busy = false;             // bursts, bombs, the end-of-limit wait or a stage clear are running
    bool continueOffered = false;  // a continue popup is open (the ranked one included)
    bool rankedOnClock = false;    // a ranked game with a time limit
    bool onClock = false;          // the stage's limit is seconds, not turns
    ResultView result;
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

    // Every live ball (on the field, not bursting), in the controller's list order, then the
    // reapers (which stand outside that list).
    virtual std::vector<BallView> LiveBalls() const = 0;
    // Events since the last call, oldest first.
    virtual std::vector<TraceEvent> TakeEvents() = 0;
    virtual FinalView Final() const = 0;

    // Play state, the goals of the step in play, and the give-up button of the continue popup.
    // Games without these report a closed field and no goals.
    virtual PlayState State() const { return {}; }
    // How the attempt stands, from games that know how a stage ends; none from the others.
    virtual std::optional<ResultView> Result() const { return std::nullopt; }
    virtual GoalSnapshot Goals() const { return {}; }
    virtual void GiveUp() {}
    // Takes the continue the popup offers, as a video watched for it gives it.
    virtual void Continue() {}
    // The jump button; games without one ignore it.
    virtual void Jump() {}

    // The active UI button with this scene object name, tapped at its centre: whatever takes a
    // tap there is clicked (a panel shown over the button takes it). False, doing nothing, when
    // no active button has the name; games without a UI have none.
    virtual bool Press(const std::string& /*name*/) { return false; }
    // The armed item; End when none is.
    virtual DataMaster::ItemType ArmedItem() const { return DataMaster::ItemType::End; }
    // The stock of each item with a button, in ItemType order.
    virtual std::array<int, DataMaster::ItemButtonCount> ItemStock() const { return {}; }
    // Sets the stock of every item with a button (in the profile, stored) and shows it on the bar.
    virtual void SetItemStock(int /*count*/) {}
    // Answers what a lesson waits for when it is a tap: its panel's button, the focus box, the
    // bomb the hand points at, the jump button. False when no lesson waits for one.
    virtual bool AnswerLesson() { return false; }
};

}  // namespace berrova::headless
