// Reads the store's database file with SQLite itself after a short player history,
// to see exactly which keys the game wrote and with which values.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "profile/daily_bonus.h"
#include "profile/date_source.h"
#include "profile/first_launch.h"
#include "profile/profile_fixture.h"
#include "profile/skin_selection.h"

namespace berrova {
namespace {

using Item = DataMaster::ItemType;

// Every integer row of the file; a row of another kind is reported as a failure.
std::map<std::string, long long> ReadIntegerRows(const std::string& path) {
    std::map<std::string, long long> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT key, typeof(int_value), int_value, real_value, text_value FROM preferences";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot read the preferences table: " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            EXPECT_EQ(type, "integer") << key;
            EXPECT_EQ(sqlite3_column_type(stmt, 3), SQLITE_NULL) << key;
            EXPECT_EQ(sqlite3_column_type(stmt, 4), SQLITE_NULL) << key;
            rows[key] = sqlite3_column_int64(stmt, 2);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

class StoreContentsTest : public testing::ProfileTest {};

TEST_F(StoreContentsTest, AShortHistoryWritesExactlyTheseKeys) {
    platform.language = "fr-FR";
    ManualDateSource dates(2026, 3, 14);
    PlayerInfoManager& p = MakeProfile(7);
    SkinSelection skins(p, *prefs);
    DailyBonus bonus(p, *prefs, sequencer, dates);

    // First launch: title touch, then three results of stages 1 and 2.
    ASSERT_TRUE(RunTitleTouchSteps(p, *prefs, skins, bonus));
    p.RecordStageResult(1, 3);
    p.AddGold(3 + 5 + 7);
    p.RecordStageResult(2, 2);
    p.AddGold(3 + 5);
    p.RecordStageResult(1, 1);  // worse: no change
    // Stage 7 cleared for the first time during the first launch.
    ASSERT_TRUE(bonus.GiveFirstBonus(7, true));
    // The five stars open the first gift box.
    p.UseStarReward(false);
    const int card = p.StarRewardCard();
    ASSERT_NE(card, 1) << "the history below expects the Pallette stock to run out";
    // A Pallette used up and refilled for gold.
    p.UseItem(Item::Pallette);
    p.ChangeGold(1500);
    p.ReChargeItem(Item::Pallette);
    p.SetRankScore(DataMaster::RankGameType::TimeDrop, 12);

    // Next launch, next day: the daily bonus of index 1 (200 gold).
    ASSERT_FALSE(RunTitleTouchSteps(p, *prefs, skins, bonus));
    dates.AdvanceDays(1);
    bonus.OpenDailyReward();
    Reopen();

    std::map<std::string, long long> expected{
        {"Language", 10},
        {"IsNewUser", 0},
        {"SelectedSkin0", 1}, {"SelectedSkin1", 1}, {"SelectedSkin2", 1}, {"SelectedSkin3", 1},
        {"SelectedSkin4", 1},
        {"Item1", 2}, {"Item2", 1}, {"Item3", 4}, {"Item4", 1}, {"Item5", 1},
        {"Stage_1_Star", 3}, {"Stage_2_Star", 2},
        {"FailCount", 0},
        {"StarReward", 0}, {"StarRewardNum", 1},
        {"DailyRewardTime", 20260315}, {"DailyRewardNum", 2},
        {"Gold", 200},
        {"RankRecordDropTime", 12},
    };
    // The gift box prize: an item on cards 0-3 (gold on card 4 was spent on the refill).
    const char* prizeKeys[] = {"Item5", "Item3", "Item2", "Item1"};
    if (card >= 0 && card < 4) ++expected[prizeKeys[card]];
    EXPECT_EQ(ReadIntegerRows(StorePath()), expected) << "gift box card " << card;
}

TEST_F(StoreContentsTest, AFreshProfileWritesOnlyItsLanguageAndLoadedValues) {
    platform.language = "ja";
    MakeProfile();
    Reopen();
    const std::map<std::string, long long> expected{{"Language", 4}, {"StarReward", 0}};
    EXPECT_EQ(ReadIntegerRows(StorePath()), expected);
}

}  // namespace
}  // namespace berrova
