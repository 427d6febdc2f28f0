// Goals in the headless trace, and the greedy bot: the goal tracker's lines as readings come in,
// their exact text and the result object, the bot's choice on small fields, and real stages
// played by the bot with the goal lines on.
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/bot_player.h"
#include "app/headless/game_master_session.h"
#include "app/headless/goal_trace.h"
#include "app/headless/headless_runner.h"
#include "engine/temporary_folder.h"
#include "app/headless/trace_writer.h"

namespace berrova::headless {
namespace {

using ::testing::HasSubstr;
using BallType = DataMaster::BallType;
using GoalType = DataMaster::GoalType;
using Json = nlohmann::json;

// A closing newline adds no empty entry, so the back of the list is the last line written. An
// empty trace gives an empty list, which callers must rule out before taking its front or back.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Builds a reading with two goals in a fixed order, Star first and Rock second; the tracker test
// relies on this when it looks at counts[1]. Only the Rock goal can be marked as cleared.
GoalSnapshot Reading(int step, std::vector<int> stars, int rocks, bool rocksCleared = false) {
    GoalSnapshot snapshot;
    snapshot.step = step;
    snapshot.of = 1;
    snapshot.counts.push_back(GoalCount{GoalType::Star, std::move(stars), false});
    snapshot.counts.push_back(GoalCount{GoalType::Rock, {rocks}, rocksCleared});
    return snapshot;
}

// Passes the events through the real TraceWriter, so the tests compare the exact text of the
// trace. No events give an empty string.
std::string Written(const std::vector<ProgressEvent>& events) {
    std::ostringstream out;
    TraceWriter writer(out);
    for (const ProgressEvent& event : events) writer.WriteProgress(event);
    return out.str();
}

// ---------------------------------------------------------------------------
// The tracker and the lines it writes
// ---------------------------------------------------------------------------

TEST(GoalTrace, AStepIsAnnouncedWhenPlayOpensThenOnlyChangesAreWritten) {
    // One tracker sees all the frames, and what each frame writes depends on the readings before
    // it. The frames cannot be reordered or run alone.
    GoalTracker tracker;
    struct Frame {
        GoalSnapshot reading;
        bool playable;
        std::string lines;
    };
    // The playable flag only holds back the announcement of a step's counts. Once they are out,
    // changes are written even while play is closed, as in frames 4 and 5. In frame 7 the Rock
    // count goes from 2 to 3 before step 1 has been announced, so nothing is written and frame 8
    // announces 3.
    const std::vector<Frame> frames = {
        // Counts still loading while the start sequence runs: nothing yet.
        {Reading(0, {0, 0, 0, 0, 0}, 0), false, ""},
        {Reading(0, {5, 0, 3, 0, 0}, 4), true,
         "{\"event\":\"goals\",\"step\":0,\"of\":1,\"counts\":{\"Star\":[5,0,3,0,0],\"Rock\":4}}\n"},
        {Reading(0, {5, 0, 3, 0, 0}, 4), true, ""},
        {Reading(0, {2, 0, 3, 0, 0}, 4), true,
         "{\"event\":\"goal\",\"kind\":\"Star\",\"left\":[2,0,3,0,0],\"cleared\":false}\n"},
        // Both kinds at once, one line each; a cleared flag alone is a change too.
        {Reading(0, {2, 0, 0, 0, 0}, 0), false,
         "{\"event\":\"goal\",\"kind\":\"Star\",\"left\":[2,0,0,0,0],\"cleared\":false}\n"
         "{\"event\":\"goal\",\"kind\":\"Rock\",\"left\":0,\"cleared\":false}\n"},
        {Reading(0, {2, 0, 0, 0, 0}, 0, true), false,
         "{\"event\":\"goal\",\"kind\":\"Rock\",\"left\":0,\"cleared\":true}\n"},
        // The next step: announced at once, its counts once play opens on it.
        {Reading(1, {9, 9, 0, 0, 0}, 2), false, "{\"event\":\"mission\",\"step\":1,\"of\":1}\n"},
        {Reading(1, {9, 9, 0, 0, 0}, 3), false, ""},
        {Reading(1, {9, 9, 0, 0, 0}, 3), true,
         "{\"event\":\"goals\",\"step\":1,\"of\":1,\"counts\":{\"Star\":[9,9,0,0,0],\"Rock\":3}}\n"},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(Written(tracker.Observe(frames[i].reading, frames[i].playable)), frames[i].lines) << "frame " << i;
    }
    ASSERT_TRUE(tracker.Current().has_value());
    // The tracker keeps the latest reading in full, here the 3 rocks of the last frame.
    EXPECT_EQ(tracker.Current()->counts[1].left, std::vector<int>{3});
}

TEST(GoalTrace, EveryGoalKindHasItsOwnName) {
    // Comparing each name only with those before it still covers every pair once. "End" is what
    // values outside the range get, so a kind that was given no name of its own fails the first
    // check.
    for (int k = 0; k < ToInt(GoalType::End); ++k) {
        const std::string name = GoalTypeName(static_cast<GoalType>(k));
        EXPECT_NE(name, "End") << k;
        for (int other = 0; other < k; ++other) EXPECT_NE(name, GoalTypeName(static_cast<GoalType>(other)));
    }
    EXPECT_STREQ(GoalTypeName(GoalType::SpiderWeb), "SpiderWeb");
    EXPECT_STREQ(GoalTypeName(GoalType::End), "End");
    EXPECT_STREQ(GoalTypeName(static_cast<GoalType>(-3)), "End");
}

TEST(GoalTrace, FinalLineCarriesTheResultOnlyWhenTheGameKnowsIt) {
    FinalTrace final;
    final.stage = 3;
    std::ostringstream without;
    TraceWriter(without).WriteFinal(final);
    EXPECT_THAT(without.str(), ::testing::Not(HasSubstr("result")));

    // The four numbers are all different, so two swapped fields would show in the text.
    final.result = ResultView{true, true, 2, 7, 4, 1, std::nullopt};
    std::ostringstream with;
    TraceWriter(with).WriteFinal(final);
    // The two closing braces at the end of the expected text also require that "ended" closes the
    // result and that the result closes the line.
    EXPECT_THAT(with.str(), HasSubstr(R"("result":{"won":true,"stars":2,"coins":7,"limitLeft":4,"continues":1,"ended":true}})"));
}

// ---------------------------------------------------------------------------
// The greedy choice
// ---------------------------------------------------------------------------

BallView Piece(BallType kind, float x, float y, LinkRole role, BallType colour) {
    // Local and world position are the same here, so distances can be read straight off the
    // coordinates. The spawn number keeps its default, because the bot's moves name balls by their
    // index in the field.
    BallView ball;
    ball.kind = kind;
    ball.colour = colour;
    ball.local = {x, y};
    ball.world = {x, y};
    ball.link.role = role;
    ball.link.colour = colour;
    return ball;
}
BallView Fruit(BallType colour, float x, float y = 0.0f) { return Piece(colour, x, y, LinkRole::Colour, colour); }
BallView Jail(BallType colour, float x, float y = 0.0f) {
    return Piece(BallType::UFO, x, y, LinkRole::UfoType, colour);
}
// Bombs sit at y = 5 unless told otherwise, well away from the fruit on the row at y = 0.
BallView BombOf(DataMaster::BombType size, float x, float y = 5.0f) {
    BallView ball = Piece(BallType::Bomb, x, y, LinkRole::Other, BallType::End);
    ball.bomb = size;
    return ball;
}

// A reaper needing `colour` with `locks`, a jailed fruit with `locks`, a time bomb with `turns` left.
BallView Reaper(BallType colour, int locks, float x) {
    // The link colour stays End; the colour a reaper asks for is only marked in the needs table,
    // and its locks go into reaperLocks instead of the locks field that jails use.
    BallView ball = Piece(BallType::Link, x, 0.0f, LinkRole::Reaper, BallType::End);
    ball.piece = PieceKind::Reaper;
    ball.reaper = true;
    ball.reaperLocks = locks;
    ball.link.needs[static_cast<size_t>(colour)] = true;
    return ball;
}
BallView LockedJail(BallType colour, int locks, float x) {
    // Takes the link role and colour of a plain jail, then adds the piece kind and the lock count,
    // without which the lock rule has nothing to compare.
    BallView ball = Jail(colour, x);
    ball.piece = PieceKind::Jail;
    ball.locks = locks;
    return ball;
}
BallView TimeBomb(BallType colour, int turns, float x) {
    // Has the same ball type and link role as a jail, so only the piece kind tells the two apart.
    BallView ball = Piece(BallType::UFO, x, 0.0f, LinkRole::UfoType, colour);
    ball.piece = PieceKind::TimeBomb;
    ball.timeCount = turns;
    return ball;
}
// Three blue fruit ending beside `piece`, and four green fruit apart from them.
std::vector<BallView> BlueToPieceAndFourGreen(BallView piece) {
    // Indices 0 to 2 are the blue fruit, 3 is the piece and 4 to 7 are the green fruit. The piece
    // is expected at x = 3, where it touches the blue at 2 but not the green at 5. With a blue
    // reaper of 3 locks the expected chain is 0 to 3; with 4 locks three blue fruit are too few,
    // and the four green ones are expected instead.
    return {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2), std::move(piece),
            Fruit(BallType::Green, 5), Fruit(BallType::Green, 6), Fruit(BallType::Green, 7), Fruit(BallType::Green, 8)};
}

// A goal with one left to do and not cleared, which is enough to make the bot want that kind of
// piece.
GoalSnapshot OpenGoal(GoalType kind) {
    GoalSnapshot goals;
    goals.counts.push_back(GoalCount{kind, {1}, false});
    return goals;
}

// The counts are indexed by colour value. A 4 in slot 2 asks for blue, and the bot then prefers
// three blue fruit to four green; with 0 in every slot the longer green chain wins again.
GoalSnapshot StarGoal(std::vector<int> left) {
    GoalSnapshot goals;
    goals.counts.push_back(GoalCount{GoalType::Star, std::move(left), false});
    return goals;
}

// When no move is expected, the kind and the balls are only placeholders and are not compared.
struct ChoiceCase {
    const char* name;
    std::vector<BallView> field;
    GoalSnapshot goals;
    bool any;
    BotMove::Kind kind;
    std::vector<size_t> balls;
};

class GreedyChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Runs one field through ChooseGreedyMove and compares the indices in order, so a chain must also
// start at the expected end and not just hold the right balls.
TEST_P(GreedyChoice, PicksTheMoveWorthMost) {
    const ChoiceCase& c = GetParam();
    const std::optional<BotMove> move = ChooseGreedyMove(c.field, c.goals);
    ASSERT_EQ(move.has_value(), c.any);
    if (!move) return;
    EXPECT_EQ(move->kind, c.kind);
    EXPECT_EQ(move->balls, c.balls);
}

// Balls one unit apart on a row touch; two units apart they do not.
INSTANTIATE_TEST_SUITE_P(
    HeadlessBot, GreedyChoice,
    ::testing::Values(
        ChoiceCase{"LongestRunOfOneColour",
                   {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2),
                    Fruit(BallType::Green, 3), Fruit(BallType::Green, 4), Fruit(BallType::Green, 5),
                    Fruit(BallType::Green, 6)},
                   {}, true, BotMove::Kind::Chain, {3, 4, 5, 6}},
        ChoiceCase{"GoalColourBeatsALongerOtherColour",
                   {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2),
                    Fruit(BallType::Green, 3), Fruit(BallType::Green, 4), Fruit(BallType::Green, 5),
                    Fruit(BallType::Green, 6)},
                   StarGoal({0, 0, 4, 0, 0}), true, BotMove::Kind::Chain, {0, 1, 2}},
        ChoiceCase{"ACountedOutGoalColourIsNoLongerPreferred",
                   {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2),
                    Fruit(BallType::Green, 3), Fruit(BallType::Green, 4), Fruit(BallType::Green, 5),
                    Fruit(BallType::Green, 6)},
                   StarGoal({0, 0, 0, 0, 0}), true, BotMove::Kind::Chain, {3, 4, 5, 6}},
        ChoiceCase{"TheLargestBombGoesFirst",
                   {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2),
                    BombOf(DataMaster::BombType::BombS, 0), BombOf(DataMaster::BombType::BombL, 4),
                    BombOf(DataMaster::BombType::BombM, 8)},
                   {}, true, BotMove::Kind::Bomb, {4}},
        ChoiceCase{"JailBallsDoNotCountTowardsThree",
                   {Fruit(BallType::White, 0), Fruit(BallType::White, 1), Jail(BallType::White, 2)},
                   {}, false, BotMove::Kind::Chain, {}},
        ChoiceCase{"LockedBallsDoNotCountTowardsThree",
                   {Fruit(BallType::White, 0), Fruit(BallType::White, 1),
                    [] {
                        // This fruit touches its neighbour and has the same colour, so its lock is
                        // the only thing that keeps the chain from reaching three.
                        BallView locked = Fruit(BallType::White, 2);
                        locked.locks = 1;
                        return locked;
                    }()},
                   {}, false, BotMove::Kind::Chain, {}},
        ChoiceCase{"APlainLinkBallJoinsTwoColours",
                   {Fruit(BallType::Yellow, 0), Fruit(BallType::Yellow, 1),
                    Piece(BallType::Link, 2, 0, LinkRole::PlainLink, BallType::End)},
                   {}, true, BotMove::Kind::Chain, {0, 1, 2}},
        // A chain takes a reaper's mark or opens a jail only with as many bare fruit as its locks.
        ChoiceCase{"AReaperWithMoreLocksThanTheChainIsPassedBy", BlueToPieceAndFourGreen(Reaper(BallType::Blue, 4, 3)),
                   OpenGoal(GoalType::Reaper), true, BotMove::Kind::Chain, {4, 5, 6, 7}},
        ChoiceCase{"AChainAsLongAsAReapersLocksGoesThroughIt", BlueToPieceAndFourGreen(Reaper(BallType::Blue, 3, 3)),
                   OpenGoal(GoalType::Reaper), true, BotMove::Kind::Chain, {0, 1, 2, 3}},
        ChoiceCase{"AJailWithMoreLocksThanTheChainIsPassedBy", BlueToPieceAndFourGreen(LockedJail(BallType::Blue, 4, 3)),
                   OpenGoal(GoalType::Jail), true, BotMove::Kind::Chain, {4, 5, 6, 7}},
        ChoiceCase{"AChainAsLongAsAJailsLocksOpensIt", BlueToPieceAndFourGreen(LockedJail(BallType::Blue, 3, 3)),
                   OpenGoal(GoalType::Jail), true, BotMove::Kind::Chain, {0, 1, 2, 3}},
        ChoiceCase{"TheTimeBombWithFewerTurnsLeftIsDefusedFirst",
                   {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2),
                    TimeBomb(BallType::Blue, 8, 3), Fruit(BallType::Green, 6), Fruit(BallType::Green, 7),
                    Fruit(BallType::Green, 8), TimeBomb(BallType::Green, 2, 9)},
                   OpenGoal(GoalType::TimeBomb), true, BotMove::Kind::Chain, {4, 5, 6, 7}},
        ChoiceCase{"BallsTooFarApartMakeNoChain",
                   {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 2), Fruit(BallType::Blue, 4)},
                   {}, false, BotMove::Kind::Chain, {}},
        ChoiceCase{"EmptyField", {}, {}, false, BotMove::Kind::Chain, {}},
        ChoiceCase{"AChainUnderADropBallBeatsAnEqualOne",
                   {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2),
                    Fruit(BallType::Green, 5), Fruit(BallType::Green, 6), Fruit(BallType::Green, 7),
                    Piece(BallType::Drop, 6, 1.0f, LinkRole::Other, BallType::End)},
                   {}, true, BotMove::Kind::Chain, {3, 4, 5}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& p) { return p.param.name; });

// A player who overlooks a patch of fruit overlooks all of it, whichever ball the chain would
// start from: the long green patch unseen, the short blue one is played; seen, the green one.
TEST(HeadlessBot, APatchOfFruitIsNoticedOrOverlookedWhole) {
    const std::vector<BallView> field = {Fruit(BallType::Blue, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Blue, 2),
                                         Fruit(BallType::Green, 5), Fruit(BallType::Green, 6), Fruit(BallType::Green, 7),
                                         Fruit(BallType::Green, 8), Fruit(BallType::Green, 9)};
    ChainSearchBudget budget;
    // One flag per ball, by index in the field, so the list must be as long as the field.
    budget.noticed.assign(field.size(), true);
    budget.noticed[3] = false;  // the green patch's first ball: every other green start is overlooked with it
    const std::optional<BotMove> overlooked = ChooseGreedyMove(field, {}, budget);
    ASSERT_TRUE(overlooked);
    EXPECT_EQ(overlooked->balls.size(), 3u);
    // Five green fruit would make the longer chain, so a blue one shows that the whole green patch
    // was left out and not just its first ball.
    EXPECT_EQ(field[overlooked->balls.front()].colour, BallType::Blue);

    // Sets every flag again; otherwise index 3 would still be overlooked from the first half.
    budget.noticed.assign(field.size(), true);
    budget.noticed[4] = budget.noticed[5] = false;  // not first balls of their patch: nothing overlooked
    const std::optional<BotMove> seen = ChooseGreedyMove(field, {}, budget);
    ASSERT_TRUE(seen);
    // All five green fruit are in the chain, including the two whose own flags are off: only the
    // flag of a patch's first ball counts.
    EXPECT_EQ(seen->balls.size(), 5u);
}

// ---------------------------------------------------------------------------
// Items for a stuck goal
// ---------------------------------------------------------------------------

using Item = DataMaster::ItemType;
using Stock = std::array<int, DataMaster::ItemButtonCount>;

// An ordinary fruit of its colour with only the cover flag added, so a test that uses it shows the
// effect of the cover alone.
BallView Covered(BallType colour, float x) {
    BallView ball = Fruit(colour, x);
    ball.covered = true;
    return ball;
}
BallView Box(float x) { return Piece(BallType::Rock, x, 0.0f, LinkRole::Other, BallType::End); }

struct ItemCase {
    const char* name;
    std::vector<BallView> field;
    GoalCount stuck;
    // How many of each item are held. In the cases below slot 0 gives the hammer, 2 the palette, 3
    // the bomb and 4 the cross bomb; a stock in slot 1 alone leads to no move.
    Stock stock;
    Item item;        // End: no item move
    size_t ball = 0;  // its target
};

class StuckGoalItem : public ::testing::TestWithParam<ItemCase> {};

// Gives the chooser a goal that is not moving and a stock, and expects either no move or one item
// with exactly one target ball.
TEST_P(StuckGoalItem, UsesAnItemHeldThatServesTheGoal) {
    const ItemCase& c = GetParam();
    const std::optional<BotMove> move = ChooseItemMove(c.field, c.stuck, c.stock);
    ASSERT_EQ(move.has_value(), c.item != Item::End);
    if (!move) return;
    EXPECT_EQ(move->kind, BotMove::Kind::Item);
    EXPECT_EQ(move->item, c.item);
    EXPECT_EQ(move->balls, std::vector<size_t>{c.ball});
}

// Bomb items go to the bare fruit nearest x = 0: with fruit at -2 and 0.5 the one at 0.5 is
// expected, even though a covered fruit lies at 0. The palette goes by need: with 2 yellow and 9
// blue left it takes the blue fruit.
INSTANTIATE_TEST_SUITE_P(
    HeadlessBot, StuckGoalItem,
    ::testing::Values(
        ItemCase{"TheHammerHitsABoxOfABoxGoal",
                 {Fruit(BallType::Blue, 0), Box(1), Fruit(BallType::Blue, 2)},
                 GoalCount{GoalType::Rock, {3}, false}, Stock{1, 1, 1, 1, 1}, Item::Hammer, 1},
        ItemCase{"TheHammerStripsACoverOfAJellyGoal",
                 {Fruit(BallType::Blue, 0), Covered(BallType::Green, 1)},
                 GoalCount{GoalType::Jelly, {1}, false}, Stock{1, 0, 0, 0, 0}, Item::Hammer, 1},
        ItemCase{"ThePaletteTakesTheColourMostNeeded",
                 {Fruit(BallType::Yellow, 0), Fruit(BallType::Blue, 1), Fruit(BallType::Green, 2)},
                 GoalCount{GoalType::Star, {2, 0, 9, 0, 0}, false}, Stock{0, 0, 1, 0, 0}, Item::Pallette, 1},
        ItemCase{"WithoutAHammerABombItemGoesNearTheMiddle",
                 {Fruit(BallType::Blue, -2), Box(1), Fruit(BallType::Blue, 0.5f), Covered(BallType::Green, 0)},
                 GoalCount{GoalType::Rock, {3}, false}, Stock{0, 1, 1, 1, 0}, Item::Bomb, 2},
        ItemCase{"TheCrossBombWhenTheLargeOneIsOut",
                 {Fruit(BallType::Blue, 2), Fruit(BallType::Blue, 1)},
                 GoalCount{GoalType::Score, {500}, false}, Stock{0, 0, 0, 0, 1}, Item::BombM, 1},
        ItemCase{"NoItemMakesTheBombsOfABombGoal",
                 {Fruit(BallType::Blue, 0)}, GoalCount{GoalType::Special, {1, 0, 0, 0}, false},
                 Stock{1, 1, 1, 1, 1}, Item::End},
        ItemCase{"NothingHeld", {Box(0)}, GoalCount{GoalType::Rock, {3}, false}, Stock{}, Item::End},
        ItemCase{"TheRainbowIsLeftAlone", {Fruit(BallType::Blue, 0)}, GoalCount{GoalType::Star, {0, 0, 5, 0, 0}, false},
                 Stock{0, 3, 0, 0, 0}, Item::End}),
    [](const ::testing::TestParamInfo<ItemCase>& p) { return p.param.name; });

// ---------------------------------------------------------------------------
// Real stages played by the bot
// ---------------------------------------------------------------------------

std::filesystem::path StageTable() { return std::filesystem::path(BERROVA_DATA_DIR) / "stage_table.csv"; }

// What a finished run leaves behind: the whole trace as text, and the bot's own summary to hold
// against it.
struct BotRun {
    std::string trace;
    BotSummary played;
};

// Plays one stage from start to finish in a session of its own and checks that the bot returned
// kExitOk and wrote nothing to the error stream. The seconds limit the run, so a short limit may
// stop it before the stage has a result.
BotRun PlayStage(int stage, uint64_t seed, double seconds) {
    // A new folder for every call, so no record or progress carries over from one run to the next.
    // Declared before the session so that it is removed only after the session is gone.
    engine::TemporaryFolder folder;
    GameMasterSession game(folder.Path(), StageTable());
    std::string error;
    EXPECT_TRUE(game.Start(stage, seed, error)) << error;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessRunner runner(game, out, err, RunSettings{stage, seed, seconds, true});
    BotRun run;
    EXPECT_EQ(PlayGreedyBot(game, runner, BotLimits{}, &run.played), kExitOk);
    EXPECT_EQ(err.str(), "");
    run.trace = out.str();
    return run;
}

// A clear-all stage whose goal the bot's chains leave standing: with items it spends them on it,
// each use taken from the stock; without, it never presses an item.
TEST(HeadlessBot, UsesItemsItHoldsOnAStuckGoalAndOnlyThen) {
    constexpr int kClearAllStage = 125;
    // Both calls use the same stage, seed and time limit, so the stock of items is the only
    // difference between the two runs.
    const auto play = [](int items) {
        engine::TemporaryFolder folder;
        GameMasterSession game(folder.Path(), StageTable());
        std::string error;
        EXPECT_TRUE(game.Start(kClearAllStage, 1, error)) << error;
        game.SetItemStock(items);
        std::ostringstream out;
        std::ostringstream err;
        HeadlessRunner runner(game, out, err, RunSettings{kClearAllStage, 1, 600.0, true});
        PlayGreedyBot(game, runner);
        return out.str();
    };
    const std::string without = play(0);
    EXPECT_EQ(without.find(R"("event":"item")"), std::string::npos) << "a bot without items pressed one";
    std::map<std::string, int> stock;
    int used = 0;
    for (const std::string& line : Lines(play(2))) {
        const Json event = Json::parse(line);
        // The action is read only once the line is known to be an item event. Other events need
        // not have that key, and reading a missing key of a const JSON object is undefined.
        if (event["event"] != "item" || event["action"] != "used") continue;
        ++used;
        const std::string item = event["item"];
        // The line carries the stock after the use. An item not seen before started at 2, so its
        // first use must report 1 and its second 0.
        EXPECT_EQ(event["stock"].get<int>(), (stock.count(item) ? stock[item] : 2) - 1) << line;
        stock[item] = event["stock"].get<int>();
    }
    // Without this the test would pass when no item was used at all, since the loop would have had
    // nothing to check.
    EXPECT_GE(used, 1);
}

// Each obstacle family's first stage asks for that family alone, and the bot wins it on most of
// its first three seeds (its limit is calibrated to a lesson's win rate, so one seed may lose).
TEST(HeadlessBot, WinsTheFirstStageOfEveryObstacleFamily) {
    struct Case {
        int stage;
        const char* goal;  // the step's one goal, as the trace names it
    };
    const Case cases[] = {{26, "SpiderWeb"}, {31, "Jail"}, {42, "Reaper"}, {56, "Ice"},  {70, "TimeBomb"},
                          {76, "Boss"},      {81, "Ice"},  {113, "Frog"},  {118, "Boss"}};
    for (const Case& c : cases) {
        // Adds the stage number to every failure below, as the checks themselves do not name it.
        SCOPED_TRACE(c.stage);
        int wins = 0;
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            const BotRun run = PlayStage(c.stage, seed, 300.0);
            std::istringstream lines(run.trace);
            std::optional<Json> goals;
            std::optional<Json> result;
            for (std::string line; std::getline(lines, line);) {
                const Json event = Json::parse(line);
                // Keeps the first announcement only, so a later step of the stage cannot replace
                // the goals being checked.
                if (event.value("event", "") == "goals" && !goals) goals = event;
                if (event.contains("result")) result = event["result"];
            }
            ASSERT_TRUE(goals.has_value());
            // A second goal would let the bot win or lose for reasons that have nothing to do with
            // the obstacle.
            ASSERT_EQ((*goals)["counts"].size(), 1u) << goals->dump();
            EXPECT_TRUE((*goals)["counts"].contains(c.goal)) << goals->dump();
            ASSERT_TRUE(result.has_value());
            wins += (*result)["won"].get<bool>() ? 1 : 0;
        }
        // Two wins out of three are enough, so a change to the bot or to a stage may cost one seed
        // without failing here.
        EXPECT_GE(wins, 2);
    }
}

TEST(HeadlessBot, PlaysAStageTheSameWayTwiceFromOneSeed) {
    const BotRun first = PlayStage(40, 77, 90.0);
    const BotRun second = PlayStage(40, 77, 90.0);
    // Makes sure that there was real play to compare; two runs that did nothing would have equal
    // traces too.
    EXPECT_GT(first.played.moves, 3);
    // Compares the full text, so anything that differs between runs, such as unseeded randomness
    // or an unstable order, fails here.
    EXPECT_EQ(first.trace, second.trace);
    const std::vector<std::string> lines = Lines(first.trace);
    ASSERT_FALSE(lines.empty());
    const Json final = Json::parse(lines.back());
    EXPECT_EQ(final.at("event"), "final");
    EXPECT_TRUE(final.contains("result"));
    // Holds whether or not 90 seconds were enough to finish the stage; the trace and the bot's
    // summary only have to agree.
    EXPECT_EQ(final.at("result").at("ended").get<bool>(), first.played.ended);
}

// A star-goal stage: the start counts, and the first chain of a wanted colour lowers that
// colour's count before the next chain is drawn; the bot then plays the stage to a result.
TEST(HeadlessGoals, AChainOfAGoalColourLowersItsCountAndTheStageEnds) {
    const BotRun run = PlayStage(2, 5, 600.0);
    const std::vector<std::string> lines = Lines(run.trace);
    ASSERT_FALSE(lines.empty());
    // The goal counts must be the very first line, so no chain can come before the numbers it is
    // measured against.
    const Json start = Json::parse(lines.front());
    ASSERT_EQ(start.at("event"), "goals") << lines.front();
    const std::vector<int> counts = start.at("counts").at("Star").get<std::vector<int>>();
    // One count per fruit colour, indexed below by the colour's enum value.
    ASSERT_EQ(counts.size(), 5u);

    bool lowered = false;
    for (size_t i = 1; i < lines.size() && !lowered; ++i) {
        const Json chain = Json::parse(lines[i]);
        // Skips lines that are not chains, and chains without a colour, which have no count to
        // look up.
        if (chain.at("event") != "chain" || chain.at("kind").is_null()) continue;
        // Turns the colour name in the trace back into its enum value. Any name not listed is
        // taken as White.
        const auto colour = static_cast<size_t>(ToInt(chain.at("kind") == "Yellow" ? BallType::Yellow
                                                      : chain.at("kind") == "Green"  ? BallType::Green
                                                      : chain.at("kind") == "Blue"   ? BallType::Blue
                                                      : chain.at("kind") == "Puple"  ? BallType::Puple
                                                                                     : BallType::White));
        // The stage never asked for this colour, so the chain need not change any count.
        if (counts[colour] == 0) continue;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const Json next = Json::parse(lines[j]);
            // Stops at the next chain, so a drop that comes later cannot be credited to this one.
            if (next.at("event") == "chain") break;
            if (next.at("event") == "goal" && next.at("kind") == "Star") {
                // Measured against the starting count, which works because the search ends with
                // the first chain of a wanted colour. If blue started at 10 and the chain took 3,
                // a line with 7 left passes.
                EXPECT_LT(next.at("left").at(colour).get<int>(), counts[colour]) << lines[j];
                lowered = true;
                break;
            }
        }
        // Reached only after a chain of a wanted colour, so the first such chain decides the test
        // and a later one cannot make up for it.
        ASSERT_TRUE(lowered) << "no Star line after " << lines[i];
    }
    // Also fails when the bot never played a chain of a wanted colour, a case the check inside the
    // loop would miss.
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(run.played.ended);
    const Json final = Json::parse(lines.back());
    EXPECT_TRUE(final.at("result").at("ended").get<bool>()) << lines.back();
}

// Every ranked mode played by the bot reaches its result, which the final line carries.
struct RankedRunCase {
    int stage;
    const char* mode;
};

class RankedBotRun : public ::testing::TestWithParam<RankedRunCase> {};

TEST_P(RankedBotRun, EndsWithTheModesResultLine) {
    const RankedRunCase& c = GetParam();
    for (const uint64_t seed : {1u, 7u}) {
        // Each seed starts from its own empty profile. With a shared one the second run would be
        // measured against the record of the first, and the checks on newRecord and gold would no
        // longer hold.
        const BotRun run = PlayStage(c.stage, seed, 600.0);
        EXPECT_TRUE(run.played.ended) << "seed " << seed;
        const std::vector<std::string> lines = Lines(run.trace);
        ASSERT_FALSE(lines.empty());
        const Json final = Json::parse(lines.back());
        // Stops here if the ranked part is missing, because the lines below read its fields
        // directly.
        ASSERT_TRUE(final.contains("ranked")) << lines.back();
        const Json& ranked = final.at("ranked");
        EXPECT_EQ(ranked.at("mode"), c.mode);
        EXPECT_FALSE(final.at("result").at("won").get<bool>()) << "a ranked game is never won";
        EXPECT_TRUE(final.at("result").at("ended").get<bool>());
        const int value = ranked.at("value").get<int>();
        const int grade = ranked.at("grade").get<int>();
        EXPECT_GE(grade, 0);
        EXPECT_LE(grade, 9);
        // A fresh profile: every result above 0 is a new record and pays at least 100 gold.
        EXPECT_EQ(ranked.at("newRecord").get<bool>(), value > 0);
        // With no earlier record the run's own value becomes the record, and a value of 0 leaves
        // it at 0.
        EXPECT_EQ(ranked.at("record").get<int>(), value);
        // A value above 0 pays 100, or 1100 with grade 0; a value of 0 pays nothing.
        EXPECT_EQ(ranked.at("gold").get<int>(), value > 0 ? (grade == 0 ? 1100 : 100) : 0);
        const bool isDropMode = std::string(c.mode).find("Drop") != std::string::npos;
        int dropLines = 0;
        // Searches the raw text. The closing quote is part of the pattern, so an event whose name
        // merely begins with "drop" is not counted.
        for (const std::string& line : lines) dropLines += line.find(R"("event":"drop")") != std::string::npos ? 1 : 0;
        // Only in TurnDrop and TimeDrop is the value a number of drop balls, so the count means
        // nothing for the other modes.
        if (isDropMode) {
            EXPECT_EQ(dropLines, value) << "each drop ball brought out has its line";
        }
    }
}

// The mode also names the test, so each must be unique and made of letters, digits or underscores
// only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(HeadlessBot, RankedBotRun,
                         ::testing::Values(RankedRunCase{9901, "TurnScore"}, RankedRunCase{9902, "TurnLink"},
                                           RankedRunCase{9903, "TimeScore"}, RankedRunCase{9904, "TimeLink"},
                                           RankedRunCase{9905, "Combo"}, RankedRunCase{9906, "TurnDrop"},
                                           RankedRunCase{9907, "TimeDrop"}),
                         [](const auto& p) { return std::string(p.param.mode); });

}  // namespace
}  // namespace berrova::headless
