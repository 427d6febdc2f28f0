/*
 * Checks how the player profile loads from the preference store, changes in memory and is written
 * back. Most tests put keys into the store, build a manager through the fixture, and then compare
 * its getters with the stored keys. Reopening the store separates committed values from pending
 * ones. Stage results tie several parts together: a better star record raises the gift gauge by
 * the difference, clears the fail count and is copied into the progress record.
 */
#include "profile/player_info_manager.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "profile/game_progress.h"
#include "profile/preference_keys.h"
#include "profile/profile_fixture.h"

namespace berrova {
namespace {

using Item = DataMaster::ItemType;
using Rank = DataMaster::RankGameType;
using Lang = DataMaster::LanguageType;
using testing::ProfileTest;

class PlayerInfoTest : public ProfileTest {};

TEST_F(PlayerInfoTest, InitTwiceLeavesEveryFieldEqualToTheStore) {
    prefs->SetInt("Gold", 4321);
    prefs->SetInt("Item1", 1);
    prefs->SetInt("Item2", 2);
    prefs->SetInt("Item3", 3);
    prefs->SetInt("Item4", 4);
    prefs->SetInt("Item5", 5);
    prefs->SetInt("StarReward", 7);
    prefs->SetInt("StarRewardNum", 1);
    prefs->SetInt("RemoveAds", 1);
    prefs->SetInt("RankRecordTurnScore", 11);
    prefs->SetInt("RankRecordTurnLink", 12);
    prefs->SetInt("RankRecordTimeScore", 13);
    prefs->SetInt("RankRecordTimeLink", 14);
    prefs->SetInt("RankRecordCombo", 15);
    prefs->SetInt("RankRecordDropTurn", 16);
    prefs->SetInt("RankRecordDropTime", 17);
    // Slots 2 and 4 are left out on purpose and must load as 9, the value for a slot without a
    // choice.
    prefs->SetInt("SelectedSkin0", 1);
    prefs->SetInt("SelectedSkin1", 2);
    prefs->SetInt("SelectedSkin3", 2);
    prefs->Save();

    // Init reads the store inside this call, so every key has to be in place before it. The
    // ranking records hold different numbers, which exposes a field loaded from the wrong key.
    PlayerInfoManager& p = MakeProfile();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first round checks the load done by MakeProfile, the second a repeated Init. A load
        // that added to a field instead of replacing it would turn 4321 gold into 8642 here.
        if (round == 1) p.Init();
        EXPECT_EQ(p.Gold(), 4321);
        EXPECT_EQ(p.Item1Count(), 1);
        EXPECT_EQ(p.Item2Count(), 2);
        EXPECT_EQ(p.Item3Count(), 3);
        EXPECT_EQ(p.Item4Count(), 4);
        EXPECT_EQ(p.Item5Count(), 5);
        EXPECT_EQ(p.Item6Count(), 0);
        EXPECT_EQ(p.StarRewardCount(), 7);
        EXPECT_EQ(p.StarRewardCountNum(), 1);
        EXPECT_TRUE(p.IsRemovedAds());
        EXPECT_EQ(p.RankRecordTurnScore(), 11);
        EXPECT_EQ(p.RankRecordTurnLink(), 12);
        EXPECT_EQ(p.RankRecordTimeScore(), 13);
        EXPECT_EQ(p.RankRecordTimeLink(), 14);
        EXPECT_EQ(p.RankRecordCombo(), 15);
        EXPECT_EQ(p.RankRecordTurnDrop(), 16);
        EXPECT_EQ(p.RankRecordTimeDrop(), 17);
        EXPECT_EQ(p.SelecedSkinIndex(), (std::array<int, 5>{1, 2, 9, 2, 9}));
        // Init rewrites the gauge with the value it read.
        EXPECT_EQ(prefs->GetInt("StarReward", -1), 7);
    }
}

TEST_F(PlayerInfoTest, FirstRunMapsTheSystemLanguageAndStoresIt) {
    // The tags cover both separators, upper and lower case, and trailing encoding or modifier
    // parts. For Chinese a script tag outranks the region, so zh-Hans-HK is simplified while zh-TW
    // is traditional. The older code "in" counts as Indonesian, and an unknown, empty or malformed
    // tag ends as English.
    const std::pair<const char*, Lang> cases[] = {
        {"ko", Lang::Korean},          {"ko-KR", Lang::Korean},      {"zh", Lang::ChineseSm},
        {"zh-Hans", Lang::ChineseSm},  {"zh-CN", Lang::ChineseSm},   {"zh-Hant", Lang::ChineseTr},
        {"zh-TW", Lang::ChineseTr},    {"zh_HK.UTF-8", Lang::ChineseTr}, {"zh-Hans-HK", Lang::ChineseSm},
        {"ja-JP", Lang::Japanese},     {"es-419", Lang::Spanish},    {"pt-BR", Lang::Portuguese},
        {"ru", Lang::Russian},         {"it", Lang::Italian},        {"de_DE@euro", Lang::German},
        {"fr-CA", Lang::French},       {"id", Lang::Indonesian},     {"in_ID", Lang::Indonesian},
        {"th", Lang::Thai},            {"ar-EG", Lang::Arabic},      {"vi", Lang::Vietnamese},
        {"EN-us", Lang::English},      {"nl", Lang::English},        {"", Lang::English},
        {"-", Lang::English},
    };
    for (const auto& [tag, expected] : cases) {
        SCOPED_TRACE(tag);
        // Each round stores its language, and a stored language beats the system one, so without
        // this every later case would keep the first answer.
        prefs->DeleteAll();
        prefs->Save();
        platform.language = tag;
        PlayerInfoManager& p = MakeProfile();
        EXPECT_EQ(p.LangType(), expected);
        Reopen();  // the mapped value was committed
        // The fallback of -1 shows that the key is really in the reopened store.
        EXPECT_EQ(prefs->GetInt("Language", -1), ToInt(expected));
    }
}

TEST_F(PlayerInfoTest, StoredLanguageWinsOverTheSystemLanguage) {
    prefs->SetInt("Language", ToInt(Lang::Thai));
    prefs->Save();
    platform.language = "ko";
    EXPECT_EQ(MakeProfile().LangType(), Lang::Thai);
}

TEST_F(PlayerInfoTest, CreationClearsThePlayFlags) {
    PlayerInfoManager& p = MakeProfile();
    EXPECT_FALSE(p.IsGaming());
    EXPECT_FALSE(p.IsBackKeyBlock());
    EXPECT_FALSE(p.IsClickDelay());
    // End stands for no item chosen.
    EXPECT_EQ(p.SelectedItem(), Item::End);
}

TEST_F(PlayerInfoTest, EverySetterCommitsItsKey) {
    // The store rolls back what was not committed when it closes, so a value that
    // survives a reopen was committed by the setter itself.
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // work only on the manager passed in.
        void (*act)(PlayerInfoManager&);
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"ChangeGold", [](PlayerInfoManager& p) { p.ChangeGold(77); }, "Gold", 77},
        {"AddGold", [](PlayerInfoManager& p) { p.AddGold(5); }, "Gold", 5},
        {"SetItemCount", [](PlayerInfoManager& p) { p.SetItemCount(Item::Bomb, 3); }, "Item4", 3},
        {"AddItemCount", [](PlayerInfoManager& p) { p.AddItemCount(Item::Rainbow, 2); }, "Item2", 2},
        {"MaxItemCount", [](PlayerInfoManager& p) { p.MaxItemCount(Item::Pallette); }, "Item3", 4},
        {"SetStarReward", [](PlayerInfoManager& p) { p.SetStarReward(4); }, "StarReward", 4},
        {"SetRankScore", [](PlayerInfoManager& p) { p.SetRankScore(Rank::Combo, 40); }, "RankRecordCombo", 40},
        {"SetLanguage", [](PlayerInfoManager& p) { p.SetLanguage(9); }, "Language", 9},
        {"SetKorean", [](PlayerInfoManager& p) { p.SetKorean(); }, "Language", 1},
        {"SetRemoveAds", [](PlayerInfoManager& p) { p.SetRemoveAds(true); }, "RemoveAds", 1},
        {"RecordStageResult", [](PlayerInfoManager& p) { p.RecordStageResult(3, 2); }, "Stage_3_Star", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each row from an empty store, so the expected number comes from that row alone:
        // AddGold(5) must give 5, not 82 after the 77 of the row before.
        prefs->DeleteAll();
        prefs->Save();
        c.act(MakeProfile());
        Reopen();
        // The fallback is a number that no row expects, so a key that was never committed cannot
        // pass.
        EXPECT_EQ(prefs->GetInt(c.key, -12345), c.expected);
    }
}

TEST_F(PlayerInfoTest, DropModeRecordsUseTheSwappedKeyNames) {
    PlayerInfoManager& p = MakeProfile();
    // The mode names and the stored names put the words in opposite order: TurnDrop is kept under
    // RankRecordDropTurn. Changing the key to match the mode would lose the records that players
    // already have.
    p.SetRankScore(Rank::TurnDrop, 21);
    p.SetRankScore(Rank::TimeDrop, 22);
    EXPECT_EQ(prefs->GetInt("RankRecordDropTurn", 0), 21);
    EXPECT_EQ(prefs->GetInt("RankRecordDropTime", 0), 22);
    EXPECT_FALSE(prefs->HasKey("RankRecordTurnDrop"));
    EXPECT_FALSE(prefs->HasKey("RankRecordTimeDrop"));
    EXPECT_EQ(p.RankRecordTurnDrop(), 21);
    EXPECT_EQ(p.RankRecord(Rank::TimeDrop), 22);
}

TEST_F(PlayerInfoTest, RankScoreOfAnUnknownModeChangesNoRecord) {
    PlayerInfoManager& p = MakeProfile();
    // A mode outside the range, above or below, must neither spill into a neighbouring record nor
    // create a key without a name.
    p.SetRankScore(Rank::End, 500);
    p.SetRankScore(static_cast<Rank>(-3), 500);
    for (int m = 0; m < ToInt(Rank::End); ++m) EXPECT_EQ(p.RankRecord(static_cast<Rank>(m)), 0);
    EXPECT_FALSE(prefs->HasKey(""));
}

TEST_F(PlayerInfoTest, ARecordOnlyRisesAndFeedsTheGiftGaugeByTheDifference) {
    PlayerInfoManager& p = MakeProfile();
    // Written to the store behind the manager's back, after it was loaded. The later zero
    // therefore shows that recording a result resets the stored value.
    prefs->SetInt("FailCount", 4);
    prefs->Save();

    // The stage had no stars, so all 2 count as new and the gauge goes from 0 to 2.
    StageResultRecord first = p.RecordStageResult(12, 2);
    EXPECT_EQ(first.oldStars, 0);
    EXPECT_EQ(first.addedStars, 2);
    EXPECT_EQ(p.StageStars(12), 2);
    EXPECT_EQ(p.StarRewardCount(), 2);
    EXPECT_EQ(prefs->GetInt("FailCount", -1), 0);

    // Fewer or equal stars: nothing moves, but the fail count still resets.
    for (int stars : {1, 2}) {
        // Set again in each pass, since the pass before has already brought it down to zero.
        prefs->SetInt("FailCount", 3);
        const StageResultRecord again = p.RecordStageResult(12, stars);
        EXPECT_EQ(again.oldStars, 2);
        EXPECT_EQ(again.addedStars, 0);
        EXPECT_EQ(p.StageStars(12), 2);
        EXPECT_EQ(p.StarRewardCount(), 2);
        EXPECT_EQ(prefs->GetInt("FailCount", -1), 0);
    }

    // Going from 2 to 3 stars adds just 1. After four results the gauge reads 3, the best for the
    // stage, and not the sum of 2, 1, 2 and 3.
    const StageResultRecord better = p.RecordStageResult(12, 3);
    EXPECT_EQ(better.addedStars, 1);
    EXPECT_EQ(p.StageStars(12), 3);
    EXPECT_EQ(p.StarRewardCount(), 3);
}

TEST_F(PlayerInfoTest, NewRecordsAreMirroredIntoTheProgressRecord) {
    PlayerInfoManager& p = MakeProfile();
    GameProgress progress(prefs.get());
    p.SetGameProgress(&progress);
    // The weaker second result for stage 30 must not lower its mirrored 2. The count of 2 is the
    // number of different stages, not of results.
    p.RecordStageResult(30, 2);
    p.RecordStageResult(30, 1);
    p.RecordStageResult(31, 3);
    EXPECT_EQ(progress.GetData(30), 2);
    EXPECT_EQ(progress.GetData(31), 3);
    EXPECT_EQ(progress.Count(), 2);
}

TEST_F(PlayerInfoTest, FoundThroughTheLiveScene) {
    EXPECT_EQ(PlayerInfoManager::getInstance(), nullptr);
    {
        // The inner block bounds the life of the scene. The instance can be found only while its
        // scene is alive, so the lookup gives null before the block and again after it.
        engine::Scene scene(prefs.get(), &platform);
        // Built directly instead of through MakeProfile, because the scene takes over ownership
        // and supplies its own sequencer.
        auto& added = scene.Add(std::make_unique<PlayerInfoManager>(*prefs, scene.GetSequencer(), &platform));
        EXPECT_EQ(PlayerInfoManager::getInstance(), &added);
    }
    EXPECT_EQ(PlayerInfoManager::getInstance(), nullptr);
}

TEST_F(PlayerInfoTest, StagesWithoutAStarRecordRecordNothing) {
    PlayerInfoManager& p = MakeProfile();
    // Numbers outside the recorded stages, among them zero, a negative one and 2001, just above
    // stage 2000, which has a star key. They must add no stars to the gauge and leave no key
    // behind.
    for (int stage : {9901, 9907, 0, -1, 2001}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(p.RecordStageResult(stage, 3).addedStars, 0);
        EXPECT_FALSE(prefs->HasKey(StageStarKey(stage).name));
    }
    EXPECT_EQ(p.StarRewardCount(), 0);
    // A star count above the maximum is held at three.
    EXPECT_EQ(p.RecordStageResult(5, 7).addedStars, 3);
    EXPECT_EQ(p.StageStars(5), 3);
}

TEST_F(PlayerInfoTest, MissingSkinKeysLoadAsNeverChosen) {
    PlayerInfoManager& p = MakeProfile();
    // All five categories fall back to the same marker, which differs from a stored choice such as
    // 1 or 2.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(p.SelecedSkinIndex()[static_cast<size_t>(c)], keys::kSkinNeverChosen);
}

TEST(PlayerInfoRules, StarNumberFromTheEndOfStageValue) {
    // The value is held between 1 and 3, so even zero or a negative number still earns one star.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {40, 3}};
    for (const auto& [value, stars] : cases) EXPECT_EQ(PlayerInfoManager::GetStarNum(value), stars) << value;
}

TEST_F(PlayerInfoTest, StageChoiceAndRunningScore) {
    PlayerInfoManager& p = MakeProfile();
    // These points exist only to show that choosing a stage wipes them.
    p.AddScore(300);
    p.InitStageInfo(41);
    EXPECT_EQ(p.StageNum(), 41);
    EXPECT_EQ(p.Score(), 0);
    p.AddScore(120);
    p.MinusScore(20);
    EXPECT_EQ(p.Score(), 100);
    p.SetScore(7);
    EXPECT_EQ(p.Score(), 7);
    // Moves on from stage 41 to 42 without being given a number.
    p.SetNextStageInit();
    EXPECT_EQ(p.StageNum(), 42);
    // The running score lives in memory alone and must not leave a key in the store.
    EXPECT_FALSE(prefs->HasKey("Score"));
}

}  // namespace
}  // namespace berrova
