/*
 * Turns the game's event structs and views into JSON objects and writes each as one line to the
 * caller's stream, ending it with std::endl so that it is flushed. WriteEvent picks the writer by
 * the event's kind; dumps and the final line are written by direct calls. Enumerators become text
 * through tables indexed by their values, and NameOrNull then turns the "End" placeholder into
 * null where a field may have no value. The ordered JSON type prints keys in the order of
 * assignment, so moving an assignment changes the output.
 */
#include "app/headless/trace_writer.h"

#include <array>
#include <optional>
#include <cmath>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace berrova::headless {
namespace {

using Json = nlohmann::ordered_json;

// Indexed by the enumerator's value, so the entries must stay in the order of
// DataMaster::BallType. The strings go into the trace verbatim, also as keys of the final line's
// ball counts, and the table's length sets how many kinds WriteFinal can count.
constexpr std::array<const char*, 16> kBallTypeNames{
    "Yellow", "Green", "Blue", "Puple", "White", "End", "Bomb", "Boss",
    "Rock", "Drop", "Link", "UFO", "Over", "Jail", "Reaper", "TimeBomb",
};
constexpr std::array<const char*, 5> kBombTypeNames{"BombS", "BombM", "BombL", "BombXL", "End"};
constexpr std::array<const char*, 5> kGradeNames{"Good", "Excellent", "Perfect", "Amazing", "End"};
constexpr std::array<const char*, 8> kRankModeNames{"TurnScore", "TurnLink", "TimeScore", "TimeLink",
                                                   "Combo",     "TurnDrop", "TimeDrop",  "End"};

template <size_t N>
const char* NameIn(const std::array<const char*, N>& names, int32_t value) {
    // A negative value or one past the table reads as "End" instead of indexing outside it, so an
    // enumerator added without a table entry shows as "End", or as null where NameOrNull is
    // applied.
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)] : "End";
}

// Positions to a thousandth of a unit: enough to aim a finger, short to read.
double Rounded(double value) {
    // For example 1.23456 becomes 1234.56, rounds to 1235 and gives 1.235.
    const double r = std::round(value * 1000.0) / 1000.0;
    // A value such as -0.0004 rounds to negative zero, which compares equal to 0.0 and is replaced
    // by the positive one.
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

// The null test must come first, because building a std::string from a null pointer is undefined.
// The string is built so that "End" is compared by content and not by address.
Json NameOrNull(const char* name) {
    return name == nullptr || std::string(name) == "End" ? Json(nullptr) : Json(name);
}

// The keys up to "piece" are present for every ball; those after it depend on the piece, so a
// reader must not expect them on others. "kind" is written without NameOrNull and is therefore
// always a string, while "colour", "bomb" and "piece" can be null.
Json BallJson(const BallView& ball) {
    Json j;
    j["num"] = ball.num;
    j["kind"] = BallTypeName(ball.kind);
    j["colour"] = NameOrNull(BallTypeName(ball.colour));
    j["x"] = Rounded(ball.local.x);
    j["y"] = Rounded(ball.local.y);
    j["hp"] = ball.hp;
    j["locks"] = ball.locks;
    j["bomb"] = NameOrNull(BombTypeName(ball.bomb));
    j["covered"] = ball.covered;
    j["marked"] = ball.marked;
    j["reaper"] = ball.reaper;
    j["piece"] = NameOrNull(PieceName(ball.piece));
    if (ball.piece == PieceKind::Boss) {
        j["bossHp"] = ball.bossHp;
        j["shield"] = NameOrNull(BombTypeName(ball.shield));
    }
    if (ball.piece == PieceKind::TimeBomb) j["time"] = ball.timeCount;
    if (ball.piece == PieceKind::Frog) j["frog"] = ball.frogType;
    if (ball.piece == PieceKind::Reaper) {
        j["reaperLocks"] = ball.reaperLocks;
        // Starts as an explicit array so that a ball with no needs prints [] and not null.
        Json needs = Json::array();
        for (size_t c = 0; c < ball.link.needs.size(); ++c) {
            // The index into needs is itself the ball type: entries set at 0 and 2 give
            // ["Yellow","Blue"].
            if (ball.link.needs[c]) needs.push_back(BallTypeName(static_cast<DataMaster::BallType>(c)));
        }
        j["needs"] = std::move(needs);
    }
    return j;
}

// One number for single counts, a list for per-colour and per-size counts.
Json LeftJson(const std::vector<int>& left) {
    // The choice rests on length alone: {6} prints as 6, {9,0,0,9,0} stays a list, and an empty
    // vector prints as [].
    if (left.size() == 1) return Json(left.front());
    return Json(left);
}

}  // namespace

const char* BallTypeName(DataMaster::BallType type) { return NameIn(kBallTypeNames, ToInt(type)); }
const char* BombTypeName(DataMaster::BombType type) { return NameIn(kBombTypeNames, ToInt(type)); }
const char* GradeName(DataMaster::KillEffectType grade) { return NameIn(kGradeNames, ToInt(grade)); }
const char* RankModeName(DataMaster::RankGameType mode) { return NameIn(kRankModeNames, ToInt(mode)); }

void TraceWriter::WriteEvent(const TraceEvent& event) {
    // Only the member that matches the kind is read. There is no default, so a kind without a case
    // here writes no line.
    switch (event.kind) {
        case TraceEvent::Kind::Chain: WriteChain(event.chain); break;
        case TraceEvent::Kind::Bomb: WriteBomb(event.bomb); break;
        case TraceEvent::Kind::Progress: WriteProgress(event.progress); break;
        case TraceEvent::Kind::Hit: WriteHit(event.hit); break;
        case TraceEvent::Kind::Change: WriteChange(event.change); break;
        case TraceEvent::Kind::Drop: WriteDrop(event.drop); break;
        case TraceEvent::Kind::Item: WriteItem(event.item); break;
        case TraceEvent::Kind::Lesson: WriteLesson(event.lesson); break;
    }
}

void TraceWriter::WriteDrop(const DropTrace& drop) {
    Json j;
    j["event"] = "drop";
    j["x"] = Rounded(drop.position.x);
    j["y"] = Rounded(drop.position.y);
    j["left"] = drop.left;
    j["broughtOut"] = drop.broughtOut;
    *out_ << j.dump() << std::endl;
}

void TraceWriter::WriteItem(const ItemReport& item) {
    using Action = ItemReport::Action;
    // Both tables are indexed by the enumerators' values and must follow the order of ItemReport's
    // action and effect; a value outside them prints as "End".
    constexpr std::array<const char*, 5> kActions{"armed", "disarmed", "refill", "hint", "used"};
    constexpr std::array<const char*, 9> kEffects{"none", "break", "uncover", "damage", "defuse",
                                                  "hit",  "link",  "sweep",   "bomb"};
    Json j;
    j["event"] = "item";
    j["item"] = DataMaster::ItemTypeName(item.item);
    j["action"] = NameIn(kActions, static_cast<int32_t>(item.action));
    // Ball, target, effect and broken describe a use, so the other actions leave these keys out
    // altogether.
    if (item.action == Action::Used) {
        j["ball"] = item.ball;
        j["target"] = BallTypeName(item.target);
        j["effect"] = NameIn(kEffects, static_cast<int32_t>(item.effect));
        j["broken"] = item.broken;
    }
    j["stock"] = item.stock;
    *out_ << j.dump() << std::endl;
}

void TraceWriter::WriteChain(const ChainTrace& chain) {
    Json j;
    j["event"] = "chain";
    j["balls"] = chain.balls;
    j["kind"] = NameOrNull(BallTypeName(chain.kind));
    j["score"] = chain.score;
    j["bomb"] = NameOrNull(BombTypeName(chain.bomb));
    j["grade"] = NameOrNull(GradeName(chain.grade));
    *out_ << j.dump() << std::endl;
}

void TraceWriter::WriteBomb(const BombTrace& bomb) {
    Json j;
    j["event"] = "bomb";
    j["ball"] = bomb.ball;
    j["type"] = NameOrNull(BombTypeName(bomb.type));
    j["hit"] = bomb.hit;
    *out_ << j.dump() << std::endl;
}

void TraceWriter::WriteHit(const PieceHit& hit) {
    Json j;
    j["event"] = "hit";
    j["ball"] = hit.ball;
    j["piece"] = NameOrNull(PieceName(hit.piece));
    j["cause"] = HitCauseName(hit.cause);
    j["damage"] = hit.damage;
    j["left"] = hit.left;
    // A negative lock count means there is none to report and drops the key; 0 is still written.
    if (hit.locks >= 0) j["locks"] = hit.locks;
    if (hit.colour != DataMaster::BallType::End) j["colour"] = BallTypeName(hit.colour);
    *out_ << j.dump() << std::endl;
    // The break line repeats ball, piece and cause so that it can be read without the hit line
    // before it.
    if (!hit.broken) return;
    Json broke;
    broke["event"] = "break";
    broke["ball"] = hit.ball;
    broke["piece"] = NameOrNull(PieceName(hit.piece));
    broke["cause"] = HitCauseName(hit.cause);
    *out_ << broke.dump() << std::endl;
}

// The event name comes from the kind of change, so one method yields several line types. At most
// one extra key follows, and kinds that fall to the default carry only ball and piece.
void TraceWriter::WriteChange(const PieceChange& change) {
    Json j;
    j["event"] = PieceChangeName(change.change);
    j["ball"] = change.ball;
    j["piece"] = NameOrNull(PieceName(change.piece));
    switch (change.change) {
        case PieceChangeKind::Spread: j["from"] = change.from; break;
        case PieceChangeKind::Free: j["as"] = change.as; break;
        case PieceChangeKind::Countdown: j["left"] = change.left; break;
        default: break;
    }
    *out_ << j.dump() << std::endl;
}

void TraceWriter::WriteProgress(const ProgressEvent& progress) {
    Json j;
    switch (progress.kind) {
        case ProgressEvent::Kind::Goals: {
            // An explicit object, so that a step without counts prints {} and not null. Counts are
            // keyed by goal name, so a second entry of the same kind would replace the first.
            Json counts = Json::object();
            for (const GoalCount& count : progress.goals.counts) counts[GoalTypeName(count.kind)] = LeftJson(count.left);
            j["event"] = "goals";
            j["step"] = progress.goals.step;
            j["of"] = progress.goals.of;
            j["counts"] = std::move(counts);
            break;
        }
        case ProgressEvent::Kind::Goal:
            j["event"] = "goal";
            j["kind"] = GoalTypeName(progress.goal.kind);
            j["left"] = LeftJson(progress.goal.left);
            j["cleared"] = progress.goal.cleared;
            break;
        case ProgressEvent::Kind::Mission:
            j["event"] = "mission";
            j["step"] = progress.step;
            j["of"] = progress.of;
            break;
    }
    *out_ << j.dump() << std::endl;
}

// The whole board goes out as one line, with the balls in the order given; an empty board still
// gives an empty list.
void TraceWriter::WriteDump(double time, const std::vector<BallView>& balls) {
    Json list = Json::array();
    for (const BallView& ball : balls) list.push_back(BallJson(ball));
    Json j;
    j["event"] = "dump";
    j["time"] = Rounded(time);
    j["balls"] = std::move(list);
    *out_ << j.dump() << std::endl;
}

void TraceWriter::WriteFinal(const FinalTrace& final) {
    // Every kind a ball can have, in enumeration order, so the keys never change between runs.
    std::array<int, kBallTypeNames.size()> counts{};
    for (const BallView& ball : final.balls) {
        const int32_t k = ToInt(ball.kind);
        // A kind outside the table is skipped, so it cannot write past the array; such a ball is
        // missing from the counts.
        if (k >= 0 && static_cast<size_t>(k) < counts.size()) ++counts[static_cast<size_t>(k)];
    }
    Json byKind;
    for (size_t k = 0; k < counts.size(); ++k) {
        const auto type = static_cast<DataMaster::BallType>(k);
        // These two values hold a slot in the table but are left out of the output, which leaves
        // 14 keys. A kind with no balls is still written, as 0.
        if (type == DataMaster::BallType::End || type == DataMaster::BallType::Over) continue;
        byKind[kBallTypeNames[k]] = counts[k];
    }
    Json j;
    j["event"] = "final";
    j["stage"] = final.stage;
    j["seed"] = final.seed;
    j["score"] = final.counters.score;
    j["leftTurn"] = final.counters.leftTurn;
    j["leftTime"] = final.counters.leftTime;
    j["balls"] = std::move(byKind);
    j["comboCount"] = final.counters.comboCount;
    j["maxLinkCount"] = final.counters.maxLinkCount;
    j["time"] = Rounded(final.time);
    // Without a result the key is absent, not null. The ranked object is nested in this test, so
    // it can only appear together with a result, though it is written beside it and not inside it.
    if (const std::optional<ResultView>& result = final.result) {
        Json r;
        r["won"] = result->won;
        r["stars"] = result->stars;
        r["coins"] = result->coins;
        r["limitLeft"] = result->limitLeft;
        r["continues"] = result->continues;
        r["ended"] = result->ended;
        j["result"] = std::move(r);
        if (const std::optional<RankedView>& ranked = result->ranked) {
            Json k;
            k["mode"] = RankModeName(ranked->mode);
            k["value"] = ranked->value;
            k["grade"] = ranked->grade;
            k["record"] = ranked->record;
            k["newRecord"] = ranked->newRecord;
            k["gold"] = ranked->gold;
            j["ranked"] = std::move(k);
        }
    }
    *out_ << j.dump() << std::endl;
}

void TraceWriter::WriteLesson(const LessonTrace& lesson) {
    Json j;
    j["event"] = "lesson";
    j["step"] = lesson.step;
    j["control"] = lesson.control;
    // A negative panel means none is showing and becomes null; panel 0 is a real number and is
    // kept. Both arms are wrapped in Json because the conditional needs one common type.
    j["panel"] = lesson.panel < 0 ? Json(nullptr) : Json(lesson.panel);
    j["small"] = lesson.small;
    *out_ << j.dump() << std::endl;
}

}  // namespace berrova::headless
