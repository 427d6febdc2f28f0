/*
 * Pins the names and defaults of the stored preference keys. A changed name would leave existing
 * saved values unread, so these texts have to stay exactly as they are.
 */
#include "profile/preference_keys.h"

#include <gtest/gtest.h>

namespace berrova {
namespace {

using Rank = DataMaster::RankGameType;
using Item = DataMaster::ItemType;

TEST(PreferenceKeys, RankRecordNamesKeepTheStoredWordOrder) {
    const std::pair<Rank, const char*> cases[] = {
        {Rank::TurnScore, "RankRecordTurnScore"}, {Rank::TurnLink, "RankRecordTurnLink"},
        {Rank::TimeScore, "RankRecordTimeScore"}, {Rank::TimeLink, "RankRecordTimeLink"},
        {Rank::Combo, "RankRecordCombo"},         {Rank::TurnDrop, "RankRecordDropTurn"},
        {Rank::TimeDrop, "RankRecordDropTime"},
    };
    for (const auto& [mode, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsRankMode(mode));
        EXPECT_EQ(RankRecordKey(mode).name, name);
        EXPECT_EQ(RankRecordKey(mode).defaultValue, 0);
    }
    // End and -1 lie just outside the two ends of the valid modes. A mode without a record gets a
    // key with no name.
    EXPECT_FALSE(IsRankMode(Rank::End));
    EXPECT_FALSE(IsRankMode(static_cast<Rank>(-1)));
    EXPECT_EQ(RankRecordKey(Rank::End).name, "");
}

TEST(PreferenceKeys, PatternedKeysAndTheirDefaults) {
    // Item numbers follow the stored names, with Hammer as the first and BombM as the fifth.
    EXPECT_EQ(ItemKey(Item::Hammer).name, "Item1");
    EXPECT_EQ(ItemKey(Item::BombM).name, "Item5");
    EXPECT_EQ(ItemKey(Item::End).name, "");
    EXPECT_FALSE(IsStockedItem(Item::End));
    EXPECT_EQ(SelectedSkinKey(0).name, "SelectedSkin0");
    EXPECT_EQ(SelectedSkinKey(4).name, "SelectedSkin4");
    // Skins default to 9 rather than 0, unlike the star and ranking records.
    EXPECT_EQ(SelectedSkinKey(3).defaultValue, 9);
    EXPECT_EQ(StageStarKey(1).name, "Stage_1_Star");
    EXPECT_EQ(StageStarKey(2000).name, "Stage_2000_Star");
    EXPECT_EQ(StageStarKey(17).defaultValue, 0);
}

}  // namespace
}  // namespace berrova
