#pragma once
// A player for headless runs that needs no script: the greedy bot (`--bot greedy`). Each time the
// field is open to touches and has come to rest it sets off a bomb when one lies on the field,
// otherwise it draws the best chain the link rule allows (the most balls that count, a goal
// colour preferred), and it answers the continue popup by giving up so that every run ends. In a
// ranked game against the clock it takes a player's time over each move. It decides from the
// field alone, so a run is as deterministic as the stage it plays. When it holds items and a goal
// is stuck, it uses one on that goal (ChooseItemMove), deciding from the goals and its stock too.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/headless_game.h"
#include "app/headless/headless_runner.h"

namespace berrova::headless {

inline constexpr const char* kGreedyBotName = "greedy";

struct BotMove {
    enum class Kind { Chain, Bomb, Item } kind = Kind::Chain;
    std::vector<size_t> balls;  // indices into the ball list the move was chosen from, in touch order
    DataMaster::ItemType item = DataMaster::ItemType::End;  // Item: the item used on balls[0]
};

// Whether a ball counts towards a chain's length: a colour or plain link ball without locks.
bool CountsInChain(const BallView& ball);

// The greedy move on this field: a bomb when there is one (the size a shielded boss yields to
// first, else the largest); otherwise the chain worth most, where a chain is worth the balls that
// count towards it (colour and plain link balls without locks), plus a bonus when its colour is
// still wanted by a star or clear-all goal, for each box, ice block and the boss beside it and
// each jelly, web and frog it holds while their goal is open, for the damage it does to UFOs it
// holds, for each jail and reaper it holds with at least as many bare fruit as their locks, for
// each time bomb it holds (more the fewer turns the bomb has left), for each of its balls that
// lies under a drop ball, and when it is just long enough to leave the bomb a shielded boss
// yields to. None when no chain of three counting balls can be drawn.
std::optional<BotMove> ChooseGreedyMove(const std::vector<BallView>& balls, const GoalSnapshot& goals);

// A goal is stuck when its counts have not moved for this many of the bot's moves.
inline constexpr int kStuckGoalMoves = 5;

// An item for a goal that is stuck, from the stock held, and the ball to use it on: the hammer
// on a piece the goal counts (a box, a covered ball, a UFO-type ball, a reaper), the palette on
// the colour a colour goal needs most, otherwise a bomb item (the large one first) on a bare
// ball near the middle of the field, which the next move sets off (not for the goals of bombs
// made by chains and of long chains, which no item serves). The rainbow is left alone. None
// when nothing held fits.
std::optional<BotMove> ChooseItemMove(const std::vector<BallView>& balls, const GoalCount& stuck,
                                      const std::array<int, DataMaster::ItemButtonCount>& stock);

// How far the chain search looks: the greedy bot looks far; a human-like player notices only
// some of the field's chains and follows each a shorter way. `noticed`, per ball: whether the
// group of touching balls of its colour that ball is the first of is seen (a group is seen or
// overlooked whole, as a player sees a patch of one fruit); empty: every group.
struct ChainSearchBudget {
    int visitsPerStart = 3000;  // path extensions per start ball
    int visitsTotal = 60000;    // path extensions in all
    std::vector<bool> noticed;
};
// The greedy choice within a budget: the bomb as above, the chain worth most of those found.
std::optional<BotMove> ChooseGreedyMove(const std::vector<BallView>& balls, const GoalSnapshot& goals,
                                        const ChainSearchBudget& budget);

// A player other than the greedy bot: what it plays on a field at rest, how long it takes to
// react on a stage against the clock, and whether it takes a continue (a continue popup it does
// not take is given up).
class MovePolicy {
public:
    virtual ~MovePolicy() = default;
    virtual std::optional<BotMove> Choose(const std::vector<BallView>& balls, const GoalSnapshot& goals) = 0;
    virtual double ReactionSeconds() { return 0.0; }
    virtual bool TakesContinue(int continuesTaken) const { return continuesTaken < 0; }
};

struct BotLimits {
    std::optional<int> moves = 200;  // chains and bombs played, at most
    MovePolicy* policy = nullptr;    // null: the greedy bot
};

struct BotSummary {
    int moves = 0;        // chains and bombs played
    bool ended = false;   // the stage reached a result
    int continues = 0;    // continues taken
    // What ended the first attempt when it failed: "limit" (turns or seconds ran out),
    // "timeBomb" (a time bomb went off), "stuck" (a clear-all field could not go on); empty while
    // nothing failed.
    std::string lossCause;
};

// Plays the started stage until it reaches a result, the runner's time limit or the move limit,
// then writes the final line. Returns the exit status (0).
int PlayGreedyBot(HeadlessGame& game, HeadlessRunner& runner, const BotLimits& limits = {},
                  BotSummary* summary = nullptr);

}  // namespace berrova::headless
