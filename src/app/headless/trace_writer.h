#pragma once
// The JSON Lines trace of a headless run: one object per line, each line flushed as soon as it is
// written so a program reading the other end of a pipe sees it at once. Keys keep the order they
// are written in and numbers are printed the same way on every run.
//
// Goal lines (with --goals or a bot; counts as in goal_trace.h, only the step's goals):
//   {"event":"goals","step":0,"of":1,"counts":{"Star":[12,0,0,9,0],"Rock":6}}
//       every count once play opens on a mission step
//   {"event":"goal","kind":"Star","left":[9,0,0,9,0],"cleared":false}
//       after a frame in which a count or its cleared flag changed
//   {"event":"mission","step":1,"of":1}
//       the mission step changed; its "goals" line follows when play opens on it
// Item lines, for every press of an item button that did something and every use:
//   {"event":"item","item":"Hammer","action":"armed","stock":3}
//       action: armed, disarmed, refill (the stock was empty: its refill opened), hint (the first
//       rainbow ever: its hint shows first); stock: the item's stock
//   {"event":"item","item":"Pallette","action":"used","ball":12,"target":"Green","effect":"sweep",
//    "broken":[12,7,30],"stock":2}
//       target: the touched ball's kind (Jail, Reaper and TimeBomb as such); effect: break,
//       uncover, damage, defuse (a bomb taken off), hit (a box, ice block or snow ball), link,
//       sweep, bomb; broken: the balls it broke; stock: what is left
// Lesson lines (stages with a lesson; panel null when none shows, small for a small panel):
//   {"event":"lesson","step":2,"control":true,"panel":18,"small":false}
// The final line gains, from games that know how a stage ends, a result object:
//   "result":{"won":true,"stars":2,"coins":7,"limitLeft":3,"continues":0,"ended":true}
//   ended: a result popup was reached (stage clear, game over, or a ranked game's result); won:
//   the stage-clear sequence ran to its result; limitLeft: turns or seconds left.
// After it, once a ranked game's result has opened, a ranked object:
//   "ranked":{"mode":"TurnScore","value":8120,"grade":4,"record":8120,"newRecord":true,"gold":100}
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "app/headless/headless_game.h"

namespace berrova::headless {

// Names as the trace spells them: the enumerators' own names.
const char* BallTypeName(DataMaster::BallType type);
const char* BombTypeName(DataMaster::BombType type);
const char* GradeName(DataMaster::KillEffectType grade);
const char* RankModeName(DataMaster::RankGameType mode);

struct FinalTrace {
    int stage = 0;
    uint64_t seed = 0;
    double time = 0.0;  // game seconds run
    FinalView counters;
    std::vector<BallView> balls;  // the live balls, counted by kind
    std::optional<ResultView> result;
};

class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(&out) {}

    void WriteEvent(const TraceEvent& event);
    void WriteChain(const ChainTrace& chain);
    void WriteBomb(const BombTrace& bomb);
    // A hit line, and a break line after it when the hit was the piece's last.
    void WriteHit(const PieceHit& hit);
    // A spread, pin, free, countdown, defuse or explode line.
    void WriteChange(const PieceChange& change);
    void WriteProgress(const ProgressEvent& progress);
    // {"event":"drop","x":0,"y":-3.4,"left":2,"broughtOut":3}
    void WriteDrop(const DropTrace& drop);
    void WriteItem(const ItemReport& item);
    // A lesson line after a frame in which the lesson's step, its control or its panel changed.
    void WriteLesson(const LessonTrace& lesson);
    void WriteDump(double time, const std::vector<BallView>& balls);
    void WriteFinal(const FinalTrace& final);

private:
    std::ostream* out_;
};

}  // namespace berrova::headless
