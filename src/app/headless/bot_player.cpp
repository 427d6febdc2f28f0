#include "app/headless/bot_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace berrova::headless {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;

// Centres a little closer than the touch rule's 1.276 allows: balls drift while a chain is drawn.
constexpr float kReach = 1.2f;
// A goal colour's chain is worth this many balls more.
constexpr int kGoalColourBonus = 3;
// What the pieces of an open goal add to a chain beside them (boxes, the boss) or holding them
// (jelly, UFOs), in balls; and a chain long enough to leave the bomb a shielded boss yields to.
constexpr int kBoxBonus = 4;
constexpr int kJellyBonus = 6;
constexpr int kBossBonus = 6;
constexpr int kUfoBonusPerHit = 4;
constexpr int kShieldBombBonus = 8;
// A chain long enough to open a jail or take a reaper's mark, and a time bomb defused: the
// fewer turns it has left, the more it is worth, so the lowest goes first.
constexpr int kLockBonus = 10;
constexpr int kTimeBombBonus = 6;
// A frog left spreads: worth more than jelly. Ice beside a boss walls the boss in.
constexpr int kFrogBonus = 15;
constexpr int kIceByBossBonus = 2;
constexpr int kTimeBombUrgency = 30;
// Centres of a chain ball and a piece it would hit: the neighbour reach (0.875) and the piece's
// radius (0.4 a box, 0.6 the boss), a little closer for the drift.
constexpr float kBoxReach = 1.2f;
constexpr float kBossReach = 1.4f;
// A field is at rest when no ball moved this far in a frame; a field that never settles is
// played anyway after this many frames.
constexpr float kRestDistance = 0.004f;
constexpr int kMaxSettleFrames = 180;
// With nothing to play, look again after this long (the game may shuffle or end meanwhile).
constexpr double kIdleSeconds = 0.5;
// Idle this long with nothing to play, press the jump button: longer than the longest hint wait
// and the clear-all stage's stuck-field loss.
constexpr double kJumpAfterIdleSeconds = 10.0;
// A selected bomb rests under the finger this long before the release sets it off.
constexpr double kBombHoldSeconds = 0.05;
// In a ranked game against the clock the bot takes a player's time over each move: a drop ball
// brought out adds seconds, and at a bot's speed the clock would never run out.
constexpr double kRankedPaceSeconds = 1.5;
// A chain ball lying under a drop ball (within this distance of its column) is worth this much
// more: bursting it lets the drop ball sink.
constexpr float kUnderDropReach = 0.7f;
constexpr int kUnderDropBonus = 1;

bool Counts(const BallView& ball) { return CountsInChain(ball); }

std::array<bool, 5> WantedColours(const GoalSnapshot& goals) {
    std::array<bool, 5> wanted{};
    for (const GoalCount& count : goals.counts) {
        const bool perColour = count.kind == DataMaster::GoalType::Star || count.kind == DataMaster::GoalType::ClearAllStar;
        if (!perColour || count.cleared || count.left.size() != wanted.size()) continue;
        for (size_t c = 0; c < wanted.size(); ++c) wanted[c] = wanted[c] || count.left[c] > 0;
    }
    return wanted;
}

bool IsOpen(const GoalSnapshot& goals, DataMaster::GoalType kind) {
    return std::any_of(goals.counts.begin(), goals.counts.end(),
                       [kind](const GoalCount& count) { return count.kind == kind && !count.cleared; });
}

bool Near(const BallView& a, const BallView& b, float reach) {
    const float dx = a.local.x - b.local.x;
    const float dy = a.local.y - b.local.y;
    return dx * dx + dy * dy <= reach * reach;
}

// The bomb a chain of `plain` bare fruit leaves.
BombType BombOfChain(int plain) {
    if (plain >= DataMaster::bombXLChain) return BombType::BombXL;
    if (plain >= DataMaster::bombLChain) return BombType::BombL;
    if (plain >= DataMaster::bombMChain) return BombType::BombM;
    if (plain >= DataMaster::bombSChain) return BombType::BombS;
    return BombType::End;
}

// What the field's obstacles are worth to the goals still open.
struct PieceValues {
    std::vector<int> worth;  // per ball: what a chain beside it (a box, the boss) gains once
    std::vector<int> held;   // per ball: what a chain holding it gains (a jelly-covered fruit, a
                             // fruit under a drop ball)
    std::vector<int> locked;  // per ball: what a chain holding it gains once it has that many bare fruit
    BombType shieldBomb = BombType::End;  // the bomb a shielded boss waits for
    bool ufoGoal = false;

    PieceValues(const std::vector<BallView>& balls, const GoalSnapshot& goals)
        : worth(balls.size(), 0), held(balls.size(), 0), locked(balls.size(), 0) {
        using GoalType = DataMaster::GoalType;
        ufoGoal = IsOpen(goals, GoalType::UFO);
        for (size_t i = 0; i < balls.size(); ++i) {
            switch (balls[i].piece) {
                case PieceKind::Box: worth[i] = IsOpen(goals, GoalType::Rock) ? kBoxBonus : 0; break;
                case PieceKind::BatBox: worth[i] = IsOpen(goals, GoalType::Bat) ? kBoxBonus : 0; break;
                case PieceKind::GhostBox: worth[i] = IsOpen(goals, GoalType::Ghost) ? kBoxBonus : 0; break;
                // Ice an ice boss made walls the boss in: worth breaking for the boss goal too.
                case PieceKind::IceBlock:
                    worth[i] = IsOpen(goals, GoalType::Ice) ? kBoxBonus : IsOpen(goals, GoalType::Boss) ? kIceByBossBonus : 0;
                    break;
                case PieceKind::Jelly: held[i] = IsOpen(goals, GoalType::Jelly) ? kJellyBonus : 0; break;
                case PieceKind::Web: held[i] = IsOpen(goals, GoalType::SpiderWeb) ? kJellyBonus : 0; break;
                case PieceKind::Frog: held[i] = IsOpen(goals, GoalType::Frog) ? kFrogBonus : 0; break;
                case PieceKind::Jail: locked[i] = IsOpen(goals, GoalType::Jail) ? kLockBonus : 0; break;
                case PieceKind::Reaper: locked[i] = IsOpen(goals, GoalType::Reaper) ? kLockBonus : 0; break;
                // A bomb left to run out ends the attempt, whatever the goals.
                case PieceKind::TimeBomb:
                    held[i] = kTimeBombBonus + kTimeBombUrgency / std::max(1, balls[i].timeCount);
                    break;
                case PieceKind::Boss:
                    if (!IsOpen(goals, GoalType::Boss)) break;
                    if (balls[i].shield == BombType::End) worth[i] = kBossBonus;
                    shieldBomb = balls[i].shield;
                    break;
                default: break;
            }
        }
        // Drop balls sink as the balls under them burst: those are worth a little more, always.
        for (const BallView& drop : balls) {
            if (drop.kind != BallType::Drop) continue;
            for (size_t i = 0; i < balls.size(); ++i) {
                if (balls[i].local.y < drop.local.y && std::abs(balls[i].local.x - drop.local.x) <= kUnderDropReach) {
                    held[i] += kUnderDropBonus;
                }
            }
        }
    }
};

class ChainSearch {
public:
    ChainSearch(const std::vector<BallView>& balls, const std::array<bool, 5>& wanted, const PieceValues& values,
                const ChainSearchBudget& budget)
        : balls_(balls), wanted_(wanted), values_(values), budget_(budget), neighbours_(balls.size()),
          besides_(balls.size()), stamps_(balls.size(), 0) {
        for (size_t i = 0; i < balls.size(); ++i) {
            if (balls[i].link.role == LinkRole::Other) continue;
            for (size_t j = 0; j < balls.size(); ++j) {
                if (i == j) continue;
                if (balls[j].link.role != LinkRole::Other) {
                    if (Near(balls[i], balls[j], kReach)) neighbours_[i].push_back(j);
                } else if (values.worth[j] > 0) {
                    const float reach = balls[j].piece == PieceKind::Boss ? kBossReach : kBoxReach;
                    if (Near(balls[i], balls[j], reach)) besides_[i].push_back(j);
                }
            }
        }
    }

    std::vector<size_t> Best() {
        const std::vector<size_t> groups = budget_.noticed.empty() ? std::vector<size_t>{} : ColourGroups();
        for (size_t i = 0; i < balls_.size() && total_ < budget_.visitsTotal; ++i) {
            if (balls_[i].link.role != LinkRole::Colour) continue;
            if (!groups.empty() && !budget_.noticed[groups[i]]) continue;
            startVisits_ = 0;
            path_ = {i};
            colour_ = balls_[i].link.colour;
            Extend(Counts(balls_[i]) ? 1 : 0);
        }
        return bestValue_ > 0 ? best_ : std::vector<size_t>{};
    }

private:
    // Per ball, the first ball of the group of touching colour balls of its colour it lies in: a
    // player notices a group of fruit at once, or overlooks it whole.
    std::vector<size_t> ColourGroups() const {
        std::vector<size_t> group(balls_.size());
        for (size_t i = 0; i < balls_.size(); ++i) group[i] = i;
        const auto root = [&](size_t i) {
            while (group[i] != i) i = group[i] = group[group[i]];
            return i;
        };
        for (size_t i = 0; i < balls_.size(); ++i) {
            if (balls_[i].link.role != LinkRole::Colour) continue;
            for (const size_t j : neighbours_[i]) {
                if (balls_[j].link.role != LinkRole::Colour || balls_[j].link.colour != balls_[i].link.colour) continue;
                const size_t a = root(i), b = root(j);
                group[std::max(a, b)] = std::min(a, b);
            }
        }
        for (size_t i = 0; i < balls_.size(); ++i) group[i] = root(i);
        return group;
    }

    ChainStart StartOf() const {
        ChainStart start;
        start.length = static_cast<int>(path_.size());
        start.first = balls_[path_[0]].link;
        if (path_.size() > 1) start.second = balls_[path_[1]].link;
        return start;
    }

    // What the chain's obstacles add: each piece beside it once, the pieces it holds, the damage
    // it does to the UFOs it holds, and the bomb a shielded boss waits for.
    int ObstacleValue() {
        int value = 0;
        ++stamp_;
        int plain = 0;
        for (const size_t i : path_) {
            value += values_.held[i];
            plain += balls_[i].link.role == LinkRole::Colour && balls_[i].hp == 0 && balls_[i].locks == 0 ? 1 : 0;
            for (const size_t piece : besides_[i]) {
                if (stamps_[piece] == stamp_) continue;
                stamps_[piece] = stamp_;
                value += values_.worth[piece];
            }
        }
        for (const size_t i : path_) {
            const BallView& ball = balls_[i];
            if (values_.ufoGoal && ball.piece == PieceKind::Ufo) value += kUfoBonusPerHit * std::min(plain, ball.hp);
            const int locks = ball.piece == PieceKind::Reaper ? ball.reaperLocks : ball.locks;
            if (values_.locked[i] > 0 && plain >= locks) value += values_.locked[i];
        }
        if (values_.shieldBomb != BombType::End && BombOfChain(plain) == values_.shieldBomb) value += kShieldBombBonus;
        return value;
    }

    void Consider(int counting) {
        if (counting < DataMaster::matchSuccessCount) return;
        const bool wanted = DataMaster::IsColor(colour_) && wanted_[static_cast<size_t>(colour_)];
        const int value = counting + (wanted ? kGoalColourBonus : 0) + ObstacleValue();
        if (value > bestValue_) {
            bestValue_ = value;
            best_ = path_;
        }
    }

    void Extend(int counting) {
        Consider(counting);
        if (++startVisits_ > budget_.visitsPerStart || ++total_ > budget_.visitsTotal) return;
        const size_t last = path_.back();
        for (const size_t next : neighbours_[last]) {
            if (std::find(path_.begin(), path_.end(), next) != path_.end()) continue;
            if (!MayFollow(balls_[last].link, balls_[next].link, StartOf())) continue;
            path_.push_back(next);
            Extend(counting + (Counts(balls_[next]) ? 1 : 0));
            path_.pop_back();
        }
    }

    const std::vector<BallView>& balls_;
    std::array<bool, 5> wanted_;
    const PieceValues& values_;
    const ChainSearchBudget& budget_;
    std::vector<std::vector<size_t>> neighbours_;
    std::vector<std::vector<size_t>> besides_;  // per ball: the valued pieces a chain through it hits
    std::vector<int> stamps_;
    int stamp_ = 0;
    std::vector<size_t> path_;
    std::vector<size_t> best_;
    BallType colour_ = BallType::End;
    int bestValue_ = 0;
    int startVisits_ = 0;
    int total_ = 0;
};

bool AtRest(const std::vector<BallView>& before, const std::vector<BallView>& now) {
    if (before.size() != now.size()) return false;
    for (size_t i = 0; i < now.size(); ++i) {
        const float dx = now[i].local.x - before[i].local.x;
        const float dy = now[i].local.y - before[i].local.y;
        if (dx * dx + dy * dy > kRestDistance * kRestDistance) return false;
    }
    return true;
}

ScriptCommand Touch(CommandKind kind, engine::Vec2 at = {}) {
    ScriptCommand command;
    command.kind = kind;
    command.point = at;
    return command;
}

ScriptCommand Wait(double seconds) {
    ScriptCommand command;
    command.kind = CommandKind::Wait;
    command.seconds = seconds;
    return command;
}

// Whether `ball` is a piece the goal counts, one the hammer can hit.
bool IsPieceOf(DataMaster::GoalType goal, const BallView& ball) {
    using GoalType = DataMaster::GoalType;
    switch (goal) {
        case GoalType::Rock:
        case GoalType::Bat:
        case GoalType::Ghost:
        case GoalType::Ice: return ball.kind == BallType::Rock;
        case GoalType::Jelly:
        case GoalType::Frog:
        case GoalType::SpiderWeb: return DataMaster::IsColor(ball.kind) && ball.covered;
        case GoalType::UFO:
        case GoalType::Jail:
        case GoalType::TimeBomb: return ball.kind == BallType::UFO;
        case GoalType::Reaper: return ball.reaper;
        default: return false;
    }
}

bool IsBareColour(const BallView& ball) {
    return DataMaster::IsColor(ball.kind) && !ball.covered && ball.locks == 0;
}

// How many moves each goal's counts have stood still, read once per move.
class StuckGoals {
public:
    void Observe(const GoalSnapshot& goals) {
        std::vector<std::pair<GoalCount, int>> next;
        for (const GoalCount& count : goals.counts) {
            int still = 0;
            for (const auto& [before, moves] : last_) {
                if (before == count) still = moves + 1;
            }
            next.emplace_back(count, still);
        }
        last_ = std::move(next);
    }
    // The first open goal that has not moved for kStuckGoalMoves moves.
    const GoalCount* Stuck() const {
        for (const auto& [count, moves] : last_) {
            if (!count.cleared && moves >= kStuckGoalMoves) return &count;
        }
        return nullptr;
    }
    void Helped(const GoalCount& goal) {
        for (auto& [count, moves] : last_) {
            if (count.kind == goal.kind) moves = 0;
        }
    }

private:
    std::vector<std::pair<GoalCount, int>> last_;
};

// Plays the move through the runner, so the trace shows it as a script's touches would.
void Play(const BotMove& move, const std::vector<BallView>& balls, HeadlessRunner& runner) {
    std::string ignored;  // touches and waits are never refused
    const std::vector<size_t>& path = move.balls;
    if (move.kind == BotMove::Kind::Item) {
        ScriptCommand use;
        use.kind = CommandKind::Item;
        use.item = move.item;
        use.balls = {balls[path.front()].num};
        runner.Perform(use, ignored);
        return;
    }
    runner.Perform(Touch(CommandKind::Down, balls[path.front()].world), ignored);
    if (move.kind == BotMove::Kind::Bomb) {
        runner.Perform(Wait(kBombHoldSeconds), ignored);
    } else {
        for (size_t i = 1; i < path.size() && !runner.LimitReached(); ++i) {
            runner.Perform(Touch(CommandKind::Move, balls[path[i]].world), ignored);
        }
    }
    runner.Perform(Touch(CommandKind::Up), ignored);
}

}  // namespace

bool CountsInChain(const BallView& ball) {
    return (ball.link.role == LinkRole::Colour || ball.link.role == LinkRole::PlainLink) && ball.locks == 0;
}

std::optional<BotMove> ChooseGreedyMove(const std::vector<BallView>& balls, const GoalSnapshot& goals) {
    return ChooseGreedyMove(balls, goals, ChainSearchBudget{});
}

std::optional<BotMove> ChooseGreedyMove(const std::vector<BallView>& balls, const GoalSnapshot& goals,
                                        const ChainSearchBudget& budget) {
    const PieceValues values(balls, goals);
    // The bomb a shielded boss yields to first, else the largest.
    std::optional<size_t> bomb;
    const auto rank = [&](size_t i) { return (balls[i].bomb == values.shieldBomb ? 10 : 0) + ToInt(balls[i].bomb); };
    for (size_t i = 0; i < balls.size(); ++i) {
        if (balls[i].kind != BallType::Bomb || balls[i].bomb == BombType::End) continue;
        if (!bomb || rank(i) > rank(*bomb)) bomb = i;
    }
    if (bomb) return BotMove{BotMove::Kind::Bomb, {*bomb}};
    std::vector<size_t> chain = ChainSearch(balls, WantedColours(goals), values, budget).Best();
    if (chain.empty()) return std::nullopt;
    return BotMove{BotMove::Kind::Chain, std::move(chain)};
}

std::optional<BotMove> ChooseItemMove(const std::vector<BallView>& balls, const GoalCount& stuck,
                                      const std::array<int, DataMaster::ItemButtonCount>& stock) {
    using Item = DataMaster::ItemType;
    const auto holds = [&stock](Item item) { return stock[static_cast<size_t>(ToInt(item))] > 0; };
    const auto first = [&balls](auto&& fits) -> std::optional<size_t> {
        for (size_t i = 0; i < balls.size(); ++i) {
            if (fits(balls[i])) return i;
        }
        return std::nullopt;
    };
    if (holds(Item::Hammer)) {
        if (const std::optional<size_t> piece = first([&](const BallView& b) { return IsPieceOf(stuck.kind, b); })) {
            return BotMove{BotMove::Kind::Item, {*piece}, Item::Hammer};
        }
    }
    const bool perColour = stuck.kind == DataMaster::GoalType::Star || stuck.kind == DataMaster::GoalType::ClearAllStar;
    if (holds(Item::Pallette) && perColour) {
        std::optional<size_t> most;
        for (size_t c = 0; c < stuck.left.size() && c < static_cast<size_t>(DataMaster::ColorCount); ++c) {
            if (stuck.left[c] > 0 && (!most || stuck.left[c] > stuck.left[*most])) most = c;
        }
        const auto colour = most ? static_cast<BallType>(*most) : BallType::End;
        if (const std::optional<size_t> ball = first([&](const BallView& b) { return b.kind == colour; })) {
            return BotMove{BotMove::Kind::Item, {*ball}, Item::Pallette};
        }
    }
    // Bombs made by chains and long chains are what those goals count: no item makes them.
    if (stuck.kind == DataMaster::GoalType::Special || stuck.kind == DataMaster::GoalType::Over) return std::nullopt;
    for (const Item bombItem : {Item::Bomb, Item::BombM}) {
        if (!holds(bombItem)) continue;
        std::optional<size_t> middle;
        for (size_t i = 0; i < balls.size(); ++i) {
            if (!IsBareColour(balls[i])) continue;
            if (!middle || balls[i].local.LengthSquared() < balls[*middle].local.LengthSquared()) middle = i;
        }
        if (middle) return BotMove{BotMove::Kind::Item, {*middle}, bombItem};
    }
    return std::nullopt;
}

// The balls with the flag set, and with `keepBombs` the bombs too (a lesson lets no chain in
// through them, but it may wait for one to be set off).
std::vector<BallView> BallsThat(const std::vector<BallView>& balls, bool BallView::*flag, bool keepBombs) {
    std::vector<BallView> kept;
    for (const BallView& ball : balls) {
        if (ball.*flag || (keepBombs && ball.bomb != BombType::End)) kept.push_back(ball);
    }
    return kept;
}

// What ended a failed attempt, read when its continue offer or game-over popup first shows.
std::string LossCause(const PlayState& state, const GoalSnapshot& goals) {
    if (state.result.limitLeft <= 0) return "limit";
    return goals.Find(DataMaster::GoalType::ClearAllStar) != nullptr ? "stuck" : "timeBomb";
}

int PlayGreedyBot(HeadlessGame& game, HeadlessRunner& runner, const BotLimits& limits, BotSummary* summary) {
    BotSummary played;
    std::vector<BallView> previous;
    int unsettledFrames = 0;
    bool gaveUp = false;
    bool reacted = false;      // the reaction time before the next move has passed
    double idleSeconds = 0.0;  // with nothing to play, since the last move or jump
    double lastMoveTime = -kRankedPaceSeconds;
    StuckGoals goals;
    while (!runner.LimitReached()) {
        const PlayState state = game.State();
        if (state.result.ended || state.continueOffered) {
            if (played.lossCause.empty() && !state.result.won) played.lossCause = LossCause(state, game.Goals());
        }
        if (state.result.ended) break;
        if (limits.moves && played.moves >= *limits.moves) break;
        if (state.continueOffered && !gaveUp) {
            if (limits.policy != nullptr && limits.policy->TakesContinue(played.continues)) {
                game.Continue();
                ++played.continues;
            } else {
                game.GiveUp();
            }
            gaveUp = true;
        }
        if (!state.continueOffered) gaveUp = false;
        // A lesson waiting for a tap gets it, as a player would give it.
        if (game.AnswerLesson()) {
            previous.clear();
            runner.Advance();
            continue;
        }
        if (!state.playable || state.busy) {
            previous.clear();
            runner.Advance();
            continue;
        }
        std::vector<BallView> balls = game.LiveBalls();
        const bool atRest = AtRest(previous, balls);
        previous = balls;
        if (!atRest && ++unsettledFrames < kMaxSettleFrames) {
            runner.Advance();
            continue;
        }
        unsettledFrames = 0;
        std::string ignored;
        // A player against the clock looks at the field a while before the finger moves.
        if (limits.policy != nullptr && state.onClock && !reacted) {
            reacted = true;
            const double seconds = limits.policy->ReactionSeconds();
            if (seconds > 0.0) {
                runner.Perform(Wait(seconds), ignored);
                previous.clear();
                continue;
            }
        }
        const auto choose = [&limits](const std::vector<BallView>& on, const GoalSnapshot& open) {
            return limits.policy != nullptr ? limits.policy->Choose(on, open) : ChooseGreedyMove(on, open);
        };
        const GoalSnapshot snapshot = game.Goals();
        goals.Observe(snapshot);
        std::optional<BotMove> move;
        // A goal the chains have not moved for a while gets an item, when the bot holds one (a
        // player model never uses items).
        if (const GoalCount* stuck = goals.Stuck(); stuck != nullptr && limits.policy == nullptr) {
            move = ChooseItemMove(balls, *stuck, game.ItemStock());
            if (move) goals.Helped(*stuck);
        }
        // While a lesson holds control, the bot links the balls it recommends, else those it lets in.
        if (std::vector<BallView> lit = BallsThat(balls, &BallView::recommended, false); !move && !lit.empty()) {
            if ((move = choose(lit, snapshot))) balls = std::move(lit);
        }
        if (!move) {
            balls = BallsThat(balls, &BallView::lessonAllows, true);
            move = choose(balls, snapshot);
        }
        if (!move) {
            // Nothing to link: wait out the game's own stuck-field check (the jump glows, or a
            // clear-all stage that cannot progress ends), then shake the field with the jump button.
            idleSeconds += kIdleSeconds;
            if (idleSeconds >= kJumpAfterIdleSeconds) {
                idleSeconds = 0.0;
                ScriptCommand jump;
                jump.kind = CommandKind::Jump;
                runner.Perform(jump, ignored);
                previous.clear();
            }
            runner.Perform(Wait(kIdleSeconds), ignored);
            continue;
        }
        idleSeconds = 0.0;
        if (state.rankedOnClock && game.GameTime() - lastMoveTime < kRankedPaceSeconds) {
            runner.Perform(Wait(kRankedPaceSeconds - (game.GameTime() - lastMoveTime)), ignored);
            previous.clear();
            continue;
        }
        lastMoveTime = game.GameTime();
        reacted = false;
        Play(*move, balls, runner);
        ++played.moves;
        previous.clear();
    }
    played.ended = game.State().result.ended;
    if (summary != nullptr) *summary = played;
    return runner.Finish();
}

}  // namespace berrova::headless
