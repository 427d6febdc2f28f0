// The JSON Lines trace: exact lines for events, stable keys of the final state, and numbers
// printed the same way every time.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/trace_writer.h"

namespace berrova::headless {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;

// Compares the raw text, not parsed JSON, so a change in key order, spacing or spelling fails too.
// End for the bomb or the grade prints as null, while a real value prints as its enumerator's
// name, Puple included.
TEST(Trace, ChainLineHasItsFieldsInOrderAndNullForNone) {
    std::ostringstream out;
    // Both calls append to the one stream, so the expected text is two lines, each closed by its
    // own newline.
    TraceWriter trace(out);
    trace.WriteChain(ChainTrace{{4, 5, 11}, BallType::Green, 30, BombType::End, DataMaster::KillEffectType::End});
    trace.WriteChain(
        ChainTrace{{1, 2, 3, 4, 5, 6}, BallType::Puple, 120, BombType::BombS, DataMaster::KillEffectType::Good});
    EXPECT_EQ(out.str(),
              "{\"event\":\"chain\",\"balls\":[4,5,11],\"kind\":\"Green\",\"score\":30,\"bomb\":null,\"grade\":null}\n"
              "{\"event\":\"chain\",\"balls\":[1,2,3,4,5,6],\"kind\":\"Puple\",\"score\":120,\"bomb\":\"BombS\","
              "\"grade\":\"Good\"}\n");
}

TEST(Trace, BombLine) {
    std::ostringstream out;
    // The writer is a temporary that is gone after this statement, so the line must already be in
    // the stream when it is read below.
    TraceWriter(out).WriteBomb(BombTrace{17, BombType::BombM, {3, 9}});
    EXPECT_EQ(out.str(), "{\"event\":\"bomb\",\"ball\":17,\"type\":\"BombM\",\"hit\":[3,9]}\n");
}

TEST(Trace, ItemLinesNameTheItemAndWhatItDid) {
    std::ostringstream out;
    TraceWriter trace(out);
    // Only the item and the action are set. The line leaves out ball, target, effect and broken
    // altogether, but still prints the stock at its default of 0.
    ItemReport refill;
    refill.item = DataMaster::ItemType::Hammer;
    refill.action = ItemReport::Action::Refill;
    trace.WriteItem(refill);
    ItemReport used;
    used.item = DataMaster::ItemType::Pallette;
    used.action = ItemReport::Action::Used;
    used.ball = 12;
    used.target = BallType::Green;
    used.effect = ItemReport::Effect::Sweep;
    used.broken = {12, 7};
    used.stock = 2;
    trace.WriteItem(used);
    // The same report is written again, so the action, ball 12 and stock 2 carry over from the
    // Pallette line; only the fields set here differ.
    used.item = DataMaster::ItemType::Hammer;
    used.target = BallType::Reaper;
    used.effect = ItemReport::Effect::Damage;
    // An empty list on a used item still prints as [], unlike the refill line, where the key is
    // missing.
    used.broken = {};
    trace.WriteItem(used);
    EXPECT_EQ(out.str(),
              "{\"event\":\"item\",\"item\":\"Hammer\",\"action\":\"refill\",\"stock\":0}\n"
              "{\"event\":\"item\",\"item\":\"Pallette\",\"action\":\"used\",\"ball\":12,\"target\":\"Green\","
              "\"effect\":\"sweep\",\"broken\":[12,7],\"stock\":2}\n"
              "{\"event\":\"item\",\"item\":\"Hammer\",\"action\":\"used\",\"ball\":12,\"target\":\"Reaper\","
              "\"effect\":\"damage\",\"broken\":[],\"stock\":2}\n");
}

TEST(Trace, DumpRoundsPositionsAndNeverPrintsMinusZero) {
    BallView ball;
    ball.num = 8;
    ball.kind = BallType::Bomb;
    ball.bomb = BombType::BombXL;
    // Positions are printed to three decimals: 1.23456 becomes 1.235. -0.0001 rounds to zero and
    // has to lose its sign as well, giving 0.0 and not -0.0.
    ball.local = {1.23456f, -0.0001f};
    BallView covered;
    covered.num = 9;
    covered.kind = BallType::White;
    // The first ball leaves its colour unset and gets null; this one sets it, so the dump shows
    // both forms of the key.
    covered.colour = BallType::White;
    covered.hp = 2;
    covered.covered = true;
    covered.marked = true;
    covered.piece = PieceKind::Jelly;
    BallView boss;
    boss.num = 60;
    boss.kind = BallType::Boss;
    boss.piece = PieceKind::Boss;
    // bossHp and shield are extra keys that appear for the boss alone here. Its plain hp stays at
    // 0 because the count is held in bossHp.
    boss.bossHp = 12;
    boss.shield = BombType::BombM;
    std::ostringstream out;
    // The three balls go into one line, in the order of the list; the dump does not start a line
    // for each ball.
    TraceWriter(out).WriteDump(2.5, {ball, covered, boss});
    EXPECT_EQ(out.str(),
              "{\"event\":\"dump\",\"time\":2.5,\"balls\":["
              "{\"num\":8,\"kind\":\"Bomb\",\"colour\":null,\"x\":1.235,\"y\":0.0,\"hp\":0,\"locks\":0,"
              "\"bomb\":\"BombXL\",\"covered\":false,\"marked\":false,\"reaper\":false,\"piece\":null},"
              "{\"num\":9,\"kind\":\"White\",\"colour\":\"White\",\"x\":0.0,\"y\":0.0,\"hp\":2,\"locks\":0,"
              "\"bomb\":null,\"covered\":true,\"marked\":true,\"reaper\":false,\"piece\":\"Jelly\"},"
              "{\"num\":60,\"kind\":\"Boss\",\"colour\":null,\"x\":0.0,\"y\":0.0,\"hp\":0,\"locks\":0,"
              "\"bomb\":null,\"covered\":false,\"marked\":false,\"reaper\":false,\"piece\":\"Boss\","
              "\"bossHp\":12,\"shield\":\"BombM\"}]}\n");
}

TEST(Trace, HitLinesNameThePieceTheCauseAndWhatIsLeftAndABreakFollowsTheLastHit) {
    std::ostringstream out;
    TraceWriter writer(out);
    // One damage with one left and the last flag false: this call writes a hit line and nothing
    // more.
    writer.WriteHit(PieceHit{21, PieceKind::Box, HitCause::Chain, 1, 1, false});
    // With the last flag true, one call writes two lines: the hit with nothing left, then a break
    // that repeats the ball, piece and cause but not the damage.
    writer.WriteHit(PieceHit{33, PieceKind::Boss, HitCause::Bomb, 5, 0, true});
    EXPECT_EQ(out.str(),
              "{\"event\":\"hit\",\"ball\":21,\"piece\":\"Box\",\"cause\":\"chain\",\"damage\":1,\"left\":1}\n"
              "{\"event\":\"hit\",\"ball\":33,\"piece\":\"Boss\",\"cause\":\"bomb\",\"damage\":5,\"left\":0}\n"
              "{\"event\":\"break\",\"ball\":33,\"piece\":\"Boss\",\"cause\":\"bomb\"}\n");
}

TEST(Trace, LockedHitsGiveTheLockCountAndAReapersTheColourItTook) {
    std::ostringstream out;
    TraceWriter writer(out);
    // The seventh value is the lock count. The hits of the test above leave it at its default and
    // their lines have no locks key, so the key depends on the value given.
    writer.WriteHit(PieceHit{14, PieceKind::Jail, HitCause::Bomb, 1, 4, false, 4});
    // Nothing is left and the piece breaks although its lock count is 5. The locks and the colour
    // belong to the hit line only; the break line stays as short as for other pieces.
    writer.WriteHit(PieceHit{52, PieceKind::Reaper, HitCause::Chain, 1, 0, true, 5, BallType::Blue});
    EXPECT_EQ(out.str(),
              "{\"event\":\"hit\",\"ball\":14,\"piece\":\"Jail\",\"cause\":\"bomb\",\"damage\":1,\"left\":4,"
              "\"locks\":4}\n"
              "{\"event\":\"hit\",\"ball\":52,\"piece\":\"Reaper\",\"cause\":\"chain\",\"damage\":1,\"left\":0,"
              "\"locks\":5,\"colour\":\"Blue\"}\n"
              "{\"event\":\"break\",\"ball\":52,\"piece\":\"Reaper\",\"cause\":\"chain\"}\n");
}

TEST(Trace, ChangeLinesNameWhatSpreadPinnedFreedCountedDownWasDefusedOrExploded) {
    std::ostringstream out;
    TraceWriter writer(out);
    using K = PieceChangeKind;
    // Designated initialisers must follow the order in which the members are declared, so
    // reordering the struct's members affects these calls. Members not named keep their defaults.
    writer.WriteChange({.change = K::Spread, .ball = 12, .piece = PieceKind::Frog, .from = 9});
    writer.WriteChange({.change = K::Pin, .ball = 4, .piece = PieceKind::Web});
    // Each change prints only the extra key that goes with it: from for a spread, as for a freed
    // ball, left for a countdown. A pin, a defusal and an explosion have none.
    writer.WriteChange({.change = K::Free, .ball = 5, .piece = PieceKind::Jail, .as = 61});
    writer.WriteChange({.change = K::Countdown, .ball = 40, .piece = PieceKind::TimeBomb, .left = 2});
    writer.WriteChange({.change = K::Defuse, .ball = 40, .piece = PieceKind::TimeBomb});
    writer.WriteChange({.change = K::Explode, .ball = 41, .piece = PieceKind::TimeBomb});
    EXPECT_EQ(out.str(),
              "{\"event\":\"spread\",\"ball\":12,\"piece\":\"Frog\",\"from\":9}\n"
              "{\"event\":\"pin\",\"ball\":4,\"piece\":\"Web\"}\n"
              "{\"event\":\"free\",\"ball\":5,\"piece\":\"Jail\",\"as\":61}\n"
              "{\"event\":\"countdown\",\"ball\":40,\"piece\":\"TimeBomb\",\"left\":2}\n"
              "{\"event\":\"defuse\",\"ball\":40,\"piece\":\"TimeBomb\"}\n"
              "{\"event\":\"explode\",\"ball\":41,\"piece\":\"TimeBomb\"}\n");
}

TEST(Trace, DumpsGiveATimeBombsCountAFrogsKindAndAReapersLocksAndNeeds) {
    BallView bomb;
    bomb.num = 3;
    bomb.kind = BallType::UFO;
    bomb.piece = PieceKind::TimeBomb;
    bomb.hp = 1;
    // The count goes out under the key time, apart from hp, which is 1 here.
    bomb.timeCount = 7;
    BallView frog;
    frog.num = 4;
    frog.piece = PieceKind::Frog;
    frog.hp = 1;
    frog.frogType = 2;
    BallView reaper;
    reaper.num = 5;
    reaper.kind = BallType::Link;
    reaper.piece = PieceKind::Reaper;
    reaper.reaper = true;
    reaper.reaperLocks = 4;
    // Five flags, one for each colour in order. The first and the last are set, so the dump must
    // name Yellow and White and skip the three between.
    reaper.link.needs = {true, false, false, false, true};
    std::ostringstream out;
    TraceWriter(out).WriteDump(0.0, {bomb, frog, reaper});
    // Parsed this time, because only the optional keys matter here. The parser throws on anything
    // after the first value, so the dump must also be a single JSON object.
    const nlohmann::json dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["balls"][0]["time"], 7);
    EXPECT_FALSE(dump["balls"][0].contains("frog"));
    EXPECT_EQ(dump["balls"][1]["frog"], 2);
    EXPECT_EQ(dump["balls"][2]["reaperLocks"], 4);
    EXPECT_EQ(dump["balls"][2]["needs"], nlohmann::json::parse("[\"Yellow\",\"White\"]"));
    EXPECT_FALSE(dump["balls"][2].contains("time"));
}

TEST(Trace, FinalCountsBallsUnderEveryKindWhetherPresentOrNot) {
    FinalTrace final;
    final.stage = 12;
    // The largest 64-bit unsigned value. It would come back changed if the writer passed it
    // through a signed integer or a double.
    final.seed = 18446744073709551615ull;
    final.time = 3.0;
    final.counters = FinalView{4210, 3, 0, 2, 9};
    BallView yellow;
    yellow.kind = BallType::Yellow;
    BallView rock;
    rock.kind = BallType::Rock;
    final.balls = {yellow, yellow, rock};
    std::ostringstream out;
    TraceWriter(out).WriteFinal(final);

    // The ordered type keeps the keys as they were written; the plain json type sorts them by name
    // and would hide a wrong order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(out.str());
    std::string keys;
    // A space follows every key, the last one too, which is why the expected text ends in a space.
    for (const auto& [key, value] : j.items()) keys += key + " ";
    EXPECT_EQ(keys, "event stage seed score leftTurn leftTime balls comboCount maxLinkCount time ");
    EXPECT_EQ(j["seed"].get<uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(j["score"], 4210);
    EXPECT_EQ(j["balls"]["Yellow"], 2);
    EXPECT_EQ(j["balls"]["Rock"], 1);
    // No green ball was given, yet the key must be there with 0, so a reader need not tell a
    // missing kind from an empty one.
    EXPECT_EQ(j["balls"]["Green"], 0);
    EXPECT_EQ(j["balls"].size(), 14u);  // every kind but End and Over
    EXPECT_FALSE(j["balls"].contains("End"));
}

TEST(Trace, NamesOutOfRangeReadAsNone) {
    // 99 lies past the last enumerator and -1 before the first, so the name lookup has to check
    // both ends of its range. The names are C strings, hence the comparison by characters and not
    // by pointer.
    EXPECT_STREQ(BallTypeName(static_cast<BallType>(99)), "End");
    EXPECT_STREQ(BombTypeName(static_cast<BombType>(-1)), "End");
    EXPECT_STREQ(GradeName(DataMaster::KillEffectType::Amazing), "Amazing");
}

}  // namespace
}  // namespace berrova::headless
