// The ranked-mode table: each mode's limit, kept record, leaderboard and analytics events.
#include "content/ranked_modes.h"

#include <gtest/gtest.h>

#include <string>

#include "stage_data/db_manager.h"

namespace berrova::ranked_modes {
namespace {

using LimitType = DataMaster::LimitType;

// Notes which of the services' operations a table line reaches.
class RecordingServices : public GameServicesCalls {
public:
    // The score is ignored, since only the operation reached matters here. Posts and shows go to
    // separate strings, so a table line that mixes the two up leaves one of them empty.
    void AddScoreToLeaderBoardRankTurnScore(int64_t) override { posted = "TurnScore"; }
    void AddScoreToLeaderBoardRankTurnLink(int64_t) override { posted = "TurnLink"; }
    void AddScoreToLeaderBoardRankTimeScore(int64_t) override { posted = "TimeScore"; }
    void AddScoreToLeaderBoardRankTimeLink(int64_t) override { posted = "TimeLink"; }
    void AddScoreToLeaderBoardRankCombo(int64_t) override { posted = "Combo"; }
    void AddScoreToLeaderBoardRankTurnDrop(int64_t) override { posted = "TurnDrop"; }
    void AddScoreToLeaderBoardRankTimeDrop(int64_t) override { posted = "TimeDrop"; }
    void ShowLeaderBoardRankTurnScore() override { shown = "TurnScore"; }
    void ShowLeaderBoardRankTurnLink() override { shown = "TurnLink"; }
    void ShowLeaderBoardRankTimeScore() override { shown = "TimeScore"; }
    void ShowLeaderBoardRankTimeLink() override { shown = "TimeLink"; }
    void ShowLeaderBoardRankCombo() override { shown = "Combo"; }
    void ShowLeaderBoardRankTurnDrop() override { shown = "TurnDrop"; }
    void ShowLeaderBoardRankTimeDrop() override { shown = "TimeDrop"; }
    std::string posted;
    std::string shown;
};

// What one line of the table must hold. The name labels failures and is also the text the recorder
// notes for that mode's leaderboard.
struct Expected {
    RankGameType type;
    const char* name;
    LimitType limitType;
    int limit;
    const char* recordKey;
    // Covers the start, continue and clear events together: a mode has all three or none.
    bool hasEvents;
};

// Each line is looked up by its type, so the order here does not matter to the test. The two drop
// modes are the ones without analytics events.
constexpr Expected kExpected[] = {
    {RankGameType::TurnScore, "TurnScore", LimitType::Turn, 20, "RankRecordTurnScore", true},
    {RankGameType::TurnLink, "TurnLink", LimitType::Turn, 15, "RankRecordTurnLink", true},
    {RankGameType::TimeScore, "TimeScore", LimitType::Time, 60, "RankRecordTimeScore", true},
    {RankGameType::TimeLink, "TimeLink", LimitType::Time, 60, "RankRecordTimeLink", true},
    {RankGameType::Combo, "Combo", LimitType::Time, 60, "RankRecordCombo", true},
    {RankGameType::TurnDrop, "TurnDrop", LimitType::Turn, 15, "RankRecordDropTurn", false},
    {RankGameType::TimeDrop, "TimeDrop", LimitType::Time, 60, "RankRecordDropTime", false},
};

// Checks each mode twice, once in the table itself and once through the stage database, so that
// the two cannot drift apart unnoticed.
TEST(RankedModesTest, EachModeHasItsLimitRecordLeaderboardAndEvents) {
    DBManager db;  // no stage table: the ranked stages still hold their built-in records
    // Fills in the built-in records that the limit lookups in the loop read, so it has to come
    // first.
    db.InitAdv();
    for (const Expected& e : kExpected) {
        const Mode* mode = Of(e.type);
        ASSERT_NE(mode, nullptr) << e.name;
        if (mode == nullptr) continue;
        EXPECT_EQ(mode->type, e.type) << e.name;
        EXPECT_EQ(mode->Record().limitType, e.limitType) << e.name;
        EXPECT_EQ(mode->Record().limit, e.limit) << e.name;
        // The stage database plays the mode on the same record.
        const int stage = 9901 + static_cast<int>(e.type);
        // The stage number is 9901 plus the mode's value, so Combo, with value 4, is looked up as
        // stage 9905.
        EXPECT_EQ(db.GetLimitType(stage, 0), e.limitType) << e.name;
        EXPECT_EQ(db.GetLimitValue(stage, 0), e.limit) << e.name;
        EXPECT_EQ(mode->recordKey, e.recordKey) << e.name;

        // A fresh recorder for each mode: a name left from the previous one cannot hide a call
        // that reached nothing.
        RecordingServices services;
        (services.*mode->postToLeaderboard)(100);
        (services.*mode->showLeaderboard)();
        EXPECT_EQ(services.posted, e.name);
        EXPECT_EQ(services.shown, e.name);

        // Only the presence of the events is compared here; three of them are checked by identity
        // after the loop.
        EXPECT_EQ(mode->startEvent.has_value(), e.hasEvents) << e.name;
        EXPECT_EQ(mode->continueEvent.has_value(), e.hasEvents) << e.name;
        EXPECT_EQ(mode->clearEvent.has_value(), e.hasEvents) << e.name;
    }
    // These lookups go by position, so they also hold the table to the enum's order: 0 is
    // TurnScore, 3 TimeLink and 4 Combo.
    const auto& modes = Modes();
    EXPECT_EQ(modes[4].startEvent, AnalyticsType::Stage_Rank_Combo_Start);
    EXPECT_EQ(modes[0].continueEvent, AnalyticsType::Stage_Rank_MoveScore_Continue);
    EXPECT_EQ(modes[3].clearEvent, AnalyticsType::Stage_Rank_TimeLink_Clear);
    // Of answers null for End, so a caller that may be on an ordinary stage has to check before
    // using the mode.
    EXPECT_EQ(Of(RankGameType::End), nullptr) << "an ordinary stage has no mode";
}

}  // namespace
}  // namespace berrova::ranked_modes
