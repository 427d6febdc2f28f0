// The ranked boards this device keeps: best first, ten at most, kept across a restart, and a
// damaged text read as far as it goes.
#include "profile/local_leaderboards.h"

#include <gtest/gtest.h>

#include <vector>

#include "profile/preference_keys.h"
#include "profile/profile_fixture.h"

namespace berrova {
namespace {

using Rank = DataMaster::RankGameType;
using Scores = std::vector<int64_t>;

class LocalBoards : public testing::ProfileTest {};

TEST_F(LocalBoards, KeepTheBestTenBestFirstAndSurviveARestart) {
    {
        // The inner block ends the life of this object before Reopen destroys the store it was
        // built on.
        LocalLeaderboards boards(*prefs);
        // Eleven scores for ten places: the zero is the one left out, and the two equal scores of
        // 900 both keep a place.
        for (int64_t score : {300, 900, 100, 900, 500, 700, 0, 200, 800, 600, 400}) boards.Post(Rank::TimeScore, score);
        EXPECT_EQ(boards.Board(Rank::TimeScore), (Scores{900, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
        boards.Post(Rank::TimeScore, 50);  // below the tenth: not kept
        // Enters between 700 and 600 and pushes the 100 off the end.
        boards.Post(Rank::TimeScore, 650);
        EXPECT_EQ(boards.Board(Rank::TimeScore), (Scores{900, 900, 800, 700, 650, 600, 500, 400, 300, 200}));
        EXPECT_TRUE(boards.Board(Rank::TimeLink).empty()) << "each mode has a board of its own";
    }
    Reopen();
    LocalLeaderboards again(*prefs);
    EXPECT_EQ(again.Board(Rank::TimeScore), (Scores{900, 900, 800, 700, 650, 600, 500, 400, 300, 200}));
    EXPECT_EQ(Read(*prefs, LocalBoardKey(Rank::TimeScore)), "900,900,800,700,650,600,500,400,300,200");
}

TEST_F(LocalBoards, EachModeHasItsOwnKeyAndOtherModesNone) {
    LocalLeaderboards boards(*prefs);
    const std::pair<Rank, const char*> keys[] = {
        {Rank::TurnScore, "LocalBoardTurnScore"}, {Rank::TurnLink, "LocalBoardTurnLink"},
        {Rank::TimeScore, "LocalBoardTimeScore"}, {Rank::TimeLink, "LocalBoardTimeLink"},
        {Rank::Combo, "LocalBoardCombo"},         {Rank::TurnDrop, "LocalBoardTurnDrop"},
        {Rank::TimeDrop, "LocalBoardTimeDrop"},
    };
    for (const auto& [mode, name] : keys) {
        EXPECT_EQ(LocalBoardKey(mode).name, name);
        // The score depends on the mode, so a post that landed on another mode's board would show
        // up as a wrong number.
        boards.Post(mode, 5 + ToInt(mode));
        EXPECT_EQ(boards.Board(mode), (Scores{5 + ToInt(mode)}));
    }
    // End is not a ranked mode, so its post is dropped. The negative score is dropped as well, and
    // Combo keeps the 9 from the loop.
    boards.Post(Rank::End, 10);
    boards.Post(Rank::Combo, -3);
    EXPECT_TRUE(boards.Board(Rank::End).empty());
    EXPECT_EQ(boards.Board(Rank::Combo), (Scores{9}));
    EXPECT_EQ(LocalBoardKey(Rank::End).name, "");
}

TEST(LocalBoardText, ADamagedTextKeepsWhatItCanRead) {
    struct Case {
        const char* text;
        Scores scores;
    };
    // A bad entry is skipped without ending the read: the mixed row keeps only 7 and 8, losing the
    // empty, letter, negative, fractional and space-led parts. Twelve scores keep the best ten,
    // not the first ten, and a number too large for 64 bits is left out while the 4 after it
    // stays.
    const Case cases[] = {
        {"", {}},
        {"12", {12}},
        {"3,1,2", {3, 2, 1}},
        {"7,,x,-4,5.5, 6,8", {8, 7}},
        {"1,2,3,4,5,6,7,8,9,10,11,12", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
        {"99999999999999999999999,4", {4}},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalLeaderboards::Parse(c.text), c.scores) << c.text;
    EXPECT_EQ(LocalLeaderboards::Format({30, 20, 20}), "30,20,20");
    // Equal scores must survive the way to text and back, because a board may hold duplicates.
    EXPECT_EQ(LocalLeaderboards::Parse(LocalLeaderboards::Format({30, 20, 20})), (Scores{30, 20, 20}));
}

}  // namespace
}  // namespace berrova
