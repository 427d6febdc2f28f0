/*
 * Tests the text form that carries a player's progress between devices, and the merge that reads
 * it back. The text is the header GPv3 followed by ?key!value items: a stage is keyed by its
 * number minus one, and keys from 9971 up carry profile values. Stars live in the GameProgress
 * record, gold and item stocks pass through a linked profile, and the other values go through the
 * preferences store. A payload is taken as a whole or refused as a whole, so many tests check that
 * a refusal leaves the record, profile and store untouched.
 */
#include "profile/game_progress.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/printable.h"
#include "engine/scene.h"
#include "profile/player_info_manager.h"
#include "profile/profile_fixture.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using ItemType = DataMaster::ItemType;

// Stands in for the live profile: remembers gold and stocks, counts the calls.
struct FakeProfile {
    int gold = 0;
    std::map<ItemType, int> items;
    // The two counters tell a merge that made no call apart from one that set the same value
    // again.
    int changeGoldCalls = 0;
    int setItemCalls = 0;

    int Gold() const { return gold; }
    // A type that was never set reads as 0, like an empty stock.
    int ItemCount(ItemType type) const {
        const auto it = items.find(type);
        return it == items.end() ? 0 : it->second;
    }
    void ChangeGold(int count) {
        // Only the upper limit is applied, so a test can still place a negative amount in the
        // field directly.
        gold = std::min(count, 2'000'000'000);
        ++changeGoldCalls;
    }
    void SetItemCount(ItemType type, int count) {
        items[type] = count;
        ++setItemCalls;
    }
};

const std::string kParseError = "Failed to parse game progress from: ";

class GameProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep runs at the same time from sharing a store. A folder
        // left by an earlier run is removed first, so each test starts with no keys.
        folder_ = fs::temp_directory_path() /
                  ("berrova-progress-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(folder_);
        prefs_ = std::make_unique<engine::Preferences>((folder_ / "prefs.db").string());
        // The record is default-built with the fixture and assigned here, because the store it
        // points to does not exist before this point.
        progress_ = GameProgress(prefs_.get(), &link_);
    }
    void TearDown() override {
        // The store is closed before its folder is deleted.
        prefs_.reset();
        fs::remove_all(folder_);
    }

    // What another reader of the file sees: committed values only.
    int CommittedInt(const std::string& key, int defaultValue = -1) const {
        // Opens the same file a second time, so values that were set but not saved do not show up.
        // The default of -1 keeps a missing key apart from a stored 0.
        return engine::Preferences((folder_ / "prefs.db").string()).GetInt(key, defaultValue);
    }

    // A profile and store in a known state, with every saved value distinct.
    void FillProfile() {
        // The fields are written directly, so the call counters stay at 0.
        profile_.gold = 1250;
        profile_.items = {{ItemType::Hammer, 5}, {ItemType::Rainbow, 4}, {ItemType::Pallette, 3},
                          {ItemType::Bomb, 2}, {ItemType::BombM, 1}};
        prefs_->SetInt("RemoveAds", 1);
        prefs_->SetInt("DailyRewardNum", 6);
        prefs_->SetInt("StarReward", 17);
        prefs_->SetInt("StarRewardNum", 2);
        prefs_->SetInt("MovieShareCount", 9);
        prefs_->SetInt("RankRecordTurnScore", 123456);
        prefs_->SetInt("RankRecordTurnLink", 31);
        prefs_->SetInt("RankRecordTimeScore", 654321);
        prefs_->SetInt("RankRecordTimeLink", 27);
        prefs_->SetInt("RankRecordCombo", 14);
        prefs_->SetInt("RankRecordDropTurn", 8);  // not carried
        prefs_->Save();
    }

    // The 17 profile items in their fixed order: ads removed, gold, the five stocks, a sixth item
    // key that is 0 here, then the reward, share and rank values. Keys 9988 and 9993 are not part
    // of the list.
    static constexpr const char* kFilledTail =
        "?9971!1?9981!1250?9982!5?9983!4?9984!3?9985!2?9986!1?9987!0?9989!6?9990!17?9991!2"
        "?9992!9?9994!123456?9995!31?9996!654321?9997!27?9998!14";
    // The same 17 keys with nothing stored. Zeros are written out, not left out.
    static constexpr const char* kFreshTail =
        "?9971!0?9981!0?9982!0?9983!0?9984!0?9985!0?9986!0?9987!0?9989!0?9990!0?9991!0"
        "?9992!0?9994!0?9995!0?9996!0?9997!0?9998!0";

    fs::path folder_;
    std::unique_ptr<engine::Preferences> prefs_;
    FakeProfile profile_;
    // Built from profile_, which is therefore declared before it. Tests reset the fake by
    // assigning to profile_, which keeps the object in place and this link usable.
    ProgressProfileOf<FakeProfile> link_{profile_};
    GameProgress progress_;
};

TEST_F(GameProgressTest, StageNumbersMapToIndexAndReplacingKeepsThePlace) {
    EXPECT_EQ(progress_.GetData(5), 0);  // absent
    progress_.InputData(3, 2);
    progress_.InputData(1, 1);
    progress_.InputData(3, 3);  // replaces, stays first
    EXPECT_EQ(progress_.GetData(3), 3);

    // Stage numbers 0 and below share index 0 with stage 1.
    for (int stageNum : {-7, 0, 1}) EXPECT_EQ(progress_.GetData(stageNum), 1) << stageNum;
    progress_.InputData(0, 2);
    EXPECT_EQ(progress_.GetData(1), 2);

    // Stage 3 is index 2 and was entered first, so it stays first after being replaced. Stage 0
    // shares index 0 with stage 1, so its 2 replaced the 1 there and added no third record.
    const std::vector<std::pair<int, int>> expected{{2, 3}, {0, 2}};
    EXPECT_EQ(progress_.StageRecords(), expected);
    EXPECT_EQ(progress_.ToStrings(), std::string("GPv3?2!3?0!2") + kFreshTail);
}

TEST_F(GameProgressTest, TextFormListsEveryStageThenTheProfileItemsInOrder) {
    FillProfile();
    // Stages 1 and 2 get 4 - stage, which is 3 and 2 stars, and all others get 0.
    for (int stage = 1; stage <= 2000; ++stage) progress_.InputData(stage, stage <= 2 ? 4 - stage : 0);

    const std::string text = progress_.ToStrings();
    ASSERT_TRUE(text.starts_with("GPv3?0!3?1!2?2!0?3!0"));
    ASSERT_TRUE(text.ends_with(std::string("?1998!0?1999!0") + kFilledTail));
    // One question mark stands before each item and none after the last, so the count is 2000
    // stages plus 17 profile values.
    EXPECT_EQ(std::count(text.begin(), text.end(), '?'), 2000 + 17);

    const std::vector<uint8_t> bytes = progress_.ToBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
}

// A stage recorded with 0 stars is written like any other and not dropped as empty.
TEST_F(GameProgressTest, FreshInstallWritesZerosForEveryStageAndValue) {
    for (int stage = 1; stage <= 3; ++stage) progress_.InputData(stage, 0);
    EXPECT_EQ(progress_.ToStrings(), std::string("GPv3?0!0?1!0?2!0") + kFreshTail);
}

TEST_F(GameProgressTest, RoundTripCarriesStarsAndProfileValuesToAnotherDevice) {
    FillProfile();
    // The stars repeat as 3, 2, 1, 0, so each allowed value occurs and a shift by one stage would
    // be noticed.
    for (int stage = 1; stage <= 2000; ++stage) progress_.InputData(stage, (stage * 7) % 4);
    const std::vector<uint8_t> payload = progress_.ToBytes();

    const fs::path otherFolder = folder_ / "other";
    FakeProfile otherProfile;
    ProgressProfileOf<FakeProfile> otherLink(otherProfile);
    {
        engine::Preferences otherPrefs((otherFolder / "prefs.db").string());
        GameProgress other(&otherPrefs, &otherLink);
        other.InputData(1, 3);
        // Stage 2500 is not in the payload, so the equal records below also show that the merge
        // drops what the other device had on its own.
        other.InputData(2500, 1);
        ASSERT_TRUE(other.MergeWith(payload));

        EXPECT_EQ(other.StageRecords(), progress_.StageRecords());
        EXPECT_EQ(otherProfile.gold, 1250);
        EXPECT_EQ(otherProfile.items, profile_.items);
        EXPECT_EQ(other.ToBytes(), payload);
        EXPECT_FALSE(otherPrefs.HasKey("RankRecordDropTurn"));
    }
    // The applied store values were committed.
    engine::Preferences reopened((otherFolder / "prefs.db").string());
    for (const char* key : {"RemoveAds", "DailyRewardNum", "StarReward", "StarRewardNum", "MovieShareCount",
                            "RankRecordTurnScore", "RankRecordTurnLink", "RankRecordTimeScore",
                            "RankRecordTimeLink", "RankRecordCombo"}) {
        // The two defaults differ, so a key missing from both stores fails instead of comparing
        // equal.
        EXPECT_EQ(reopened.GetInt(key, -1), prefs_->GetInt(key, -2)) << key;
    }
}

TEST_F(GameProgressTest, FromStringReturnsANewRecordAndLeavesThisOneAlone) {
    progress_.InputData(1, 3);
    const GameProgress parsed = progress_.FromString("GPv3?0!1?4!2?9990!12");
    EXPECT_EQ(parsed.GetData(1), 1);
    EXPECT_EQ(parsed.GetData(5), 2);
    EXPECT_EQ(parsed.Count(), 2);
    EXPECT_EQ(progress_.GetData(1), 3);
    EXPECT_EQ(progress_.Count(), 1);
    // Only the stars stay out of this record. Profile values in the text are applied and committed
    // as it is parsed, so FromString is not free of side effects.
    EXPECT_EQ(CommittedInt("StarReward"), 12);
}

// The header has to be exact in version and case and stand at the very start. A refusal makes
// MergeWithString return false, while FromString can only show it by an empty record.
TEST_F(GameProgressTest, PayloadsWithoutTheHeaderChangeNothing) {
    const std::vector<std::string> payloads{"", "GPv2?0!3?9981!99", "?0!3?9981!99", "gpv3?0!3", "xGPv3?0!3",
                                            "GP?v3?0!3", "0!3"};
    for (const auto& payload : payloads) {
        SCOPED_TRACE("payload: " + payload);
        progress_.Clear();
        progress_.InputData(1, 2);
        profile_ = FakeProfile{};
        engine::LogCapture capture;

        EXPECT_FALSE(progress_.MergeWithString(payload));
        EXPECT_EQ(progress_.FromString(payload).Count(), 0);
        EXPECT_EQ(progress_.GetData(1), 2);
        EXPECT_EQ(progress_.Count(), 1);
        EXPECT_EQ(profile_.changeGoldCalls + profile_.setItemCalls, 0);
        ASSERT_FALSE(capture.Lines().empty());
        // These payloads are short and printable, so the log quotes them unchanged.
        EXPECT_EQ(capture.Lines().front().text, kParseError + payload);
        EXPECT_EQ(capture.Lines().front().level, spdlog::level::err);
    }
}

TEST_F(GameProgressTest, HeaderOnlyNeedsToBeginThePayload) {
    // Anything between GPv3 and the first question mark is passed over.
    ASSERT_TRUE(progress_.MergeWithString("GPv3-extra?0!3"));
    EXPECT_EQ(progress_.GetData(1), 3);
}

// Any item that is not decimal, or holds a value its key cannot mean, refuses the whole
// payload, even the good items before it.
TEST_F(GameProgressTest, ADamagedItemRefusesTheWholePayload) {
    // Several entries sit just past a limit: 2000!1 is one index beyond the last stage, 1!4 one
    // star too many, and 9986!1000001 one above the largest stock. 99999999999 does not fit in a
    // 32-bit int and must be refused, not cut down to some other number.
    const std::vector<std::string> damagedItems{
        // not decimal
        "x!3", "0!x", "0!", "!3", " 1!3", "1!3 ", "1!+3", "1!3.0", "1!0x3", "99999999999!1", "1!99999999999",
        "9981!abc", "9981!", "9982!1e3", "1\xC3\xA9!2",
        // stars outside 0-3, or no stage of the game
        "-1!2", "1!4", "1!-1", "2000!1", "9970!1", "10000!1", "2147483646!1",
        // profile values their keys cannot mean
        "9971!2", "9971!-1", "9982!-5", "9983!2147483647", "9986!1000001", "9989!-1", "9990!-1",
        "9991!2147483647", "9992!-3", "9994!-1", "9998!1000000001",
    };
    for (const auto& damaged : damagedItems) {
        // The damaged item stands between good ones. Gold comes before it and a stock and a store
        // value after it, so applying items while still parsing would change at least the gold.
        const std::string payload = "GPv3?0!1?9981!500?" + damaged + "?9982!7?9990!12";
        SCOPED_TRACE("payload: " + payload);
        progress_.Clear();
        progress_.InputData(1, 3);
        profile_ = FakeProfile{};
        engine::LogCapture capture;

        EXPECT_FALSE(progress_.MergeWithString(payload));
        EXPECT_EQ(progress_.GetData(1), 3);
        EXPECT_EQ(progress_.Count(), 1);
        EXPECT_EQ(profile_.changeGoldCalls + profile_.setItemCalls, 0);
        EXPECT_FALSE(prefs_->HasKey("StarReward"));
        EXPECT_TRUE(capture.Contains(kParseError + engine::Printable(payload, 300)));
    }
}

// The log quotes a refused payload short and with its control bytes escaped.
TEST_F(GameProgressTest, ARefusedPayloadIsQuotedShortAndEscaped) {
    // These ten bytes and the 100,000 that follow make the 100010 the log must report. The item is
    // refused because its value is not purely decimal.
    std::string payload = "GPv3?0!9\x01\n";
    payload += std::string(100000, 'x');
    engine::LogCapture capture;
    EXPECT_FALSE(progress_.MergeWithString(payload));
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string line = capture.Lines().front().text;
    // At most 300 characters or so of payload plus the fixed wording have to fit here, however
    // long the payload is.
    EXPECT_LT(line.size(), 400u);
    EXPECT_NE(line.find("GPv3?0!9\\x01\\n"), std::string::npos);
    EXPECT_NE(line.find("(100010 bytes)"), std::string::npos);
}

// Whatever the store holds, the text form carries only what the parser takes back.
TEST_F(GameProgressTest, TheTextFormIsAlwaysTakenBack) {
    progress_.InputData(1, 7);
    progress_.InputData(2, -2);
    progress_.InputData(3, 2);
    progress_.InputData(2500, 3);  // no stage of the game
    profile_.gold = -40;
    profile_.items = {{ItemType::Hammer, -5}, {ItemType::Rainbow, 2'000'000}};
    prefs_->SetInt("RemoveAds", 5);
    prefs_->SetInt("RankRecordCombo", -1);
    prefs_->SetInt("StarReward", INT_MAX);
    const std::string text = progress_.ToStrings();
    // Out-of-range values are moved to the nearest allowed one: 7 stars become 3, -2 becomes 0, an
    // ads flag of 5 becomes 1, gold of -40 becomes 0 and a stock of 2,000,000 becomes 1,000,000.
    // Stage 2500 is left out.
    EXPECT_TRUE(text.starts_with("GPv3?0!3?1!0?2!2?9971!1?9981!0?9982!0?9983!1000000?")) << text;

    // This record shares the store and profile with the first one, so the merge also writes the
    // corrected values back over the bad ones.
    GameProgress other(prefs_.get(), &link_);
    ASSERT_TRUE(other.MergeWithString(text));
    EXPECT_EQ(other.GetData(1), 3);
    EXPECT_EQ(other.GetData(2), 0);
    EXPECT_EQ(other.Count(), 3);
    EXPECT_EQ(prefs_->GetInt("StarReward"), 1'000'000);
    EXPECT_EQ(prefs_->GetInt("RankRecordCombo"), 0);
}

TEST_F(GameProgressTest, PartsWithoutAValueAreSkippedAndExtraPiecesIgnored) {
    // The parts junk and the empty ones hold no exclamation mark and are skipped, unlike 0! in the
    // damaged list, which has the mark but no value. In 1!2!9 the 2 is taken and the 9 ignored.
    ASSERT_TRUE(progress_.MergeWithString("GPv3?0!3?junk??1!2!9?"));
    const std::vector<std::pair<int, int>> expected{{0, 3}, {1, 2}};
    EXPECT_EQ(progress_.StageRecords(), expected);
}

TEST_F(GameProgressTest, TheSixthItemKeyChangesNoStock) {
    profile_.items = {{ItemType::Hammer, 4}};
    // The key is known and its value is accepted, so the payload is not refused, but no setter is
    // called for it.
    ASSERT_TRUE(progress_.MergeWithString("GPv3?0!1?9987!25"));
    EXPECT_EQ(profile_.setItemCalls, 0);
    EXPECT_EQ(profile_.ItemCount(ItemType::Hammer), 4);
    EXPECT_EQ(progress_.GetData(9988), 0);  // not taken as a stage either
    EXPECT_EQ(progress_.Count(), 1);
}

TEST_F(GameProgressTest, StageOnlyPayloadChangesOnlyTheStars) {
    ASSERT_TRUE(progress_.MergeWithString("GPv3?0!3?1!1?9988!2?9999!1"));
    EXPECT_EQ(profile_.changeGoldCalls + profile_.setItemCalls, 0);
    for (const char* key : {"RemoveAds", "Gold", "StarReward", "DailyRewardNum", "RankRecordCombo"}) {
        // A profile key missing from the payload leaves its stored value alone; it is not reset to
        // zero.
        EXPECT_FALSE(prefs_->HasKey(key)) << key;
    }
    // Numbers of the profile range that name no profile value carry nothing: no stage either.
    EXPECT_EQ(progress_.GetData(9989), 0);
    EXPECT_EQ(progress_.GetData(10000), 0);
    EXPECT_EQ(progress_.Count(), 2);
}

// The payload replaces the whole record, so 2000 stages with 3 stars shrink to the three it lists.
// Anything that should keep the better local result has to happen before the merge.
TEST_F(GameProgressTest, MergeTakesTheCloudStarsWholeWithNoPerStageMaximum) {
    for (int stage = 1; stage <= 2000; ++stage) progress_.InputData(stage, 3);
    ASSERT_TRUE(progress_.MergeWithString("GPv3?0!1?1!0?2!2"));
    EXPECT_EQ(progress_.GetData(1), 1);  // lower than the local 3, still taken
    EXPECT_EQ(progress_.GetData(2), 0);
    EXPECT_EQ(progress_.GetData(3), 2);
    EXPECT_EQ(progress_.GetData(4), 0);  // missing from the cloud: gone
    EXPECT_EQ(progress_.GetData(2000), 0);
    EXPECT_EQ(progress_.Count(), 3);

    ASSERT_TRUE(progress_.MergeWithString("GPv3"));  // a header alone empties the record
    EXPECT_EQ(progress_.Count(), 0);
}

TEST_F(GameProgressTest, LaterItemsOfTheSameKeyWin) {
    // Key 4 is stage 5, where 3 replaces 1, and gold ends at 20, not at 10 or the sum of both.
    ASSERT_TRUE(progress_.MergeWithString("GPv3?4!1?9981!10?4!3?9981!20"));
    EXPECT_EQ(progress_.GetData(5), 3);
    EXPECT_EQ(profile_.gold, 20);
}

// A stage index equal to a profile key would come back as that profile value.
TEST_F(GameProgressTest, StageIndexCollidingWithAProfileKeyIsLeftOutOfTheText) {
    profile_.gold = 100;
    progress_.InputData(9982, 3);  // index 9981, the gold key
    progress_.InputData(1, 2);
    engine::LogCapture capture;
    const std::string text = progress_.ToStrings();
    // The text goes straight from stage 1 to the first profile key. Had 9981!3 been written as a
    // stage, reading it back would set the gold to 3.
    EXPECT_TRUE(text.starts_with("GPv3?0!2?9971!"));
    EXPECT_EQ(capture.Count(spdlog::level::err), 1);

    ASSERT_TRUE(progress_.MergeWithString(text));
    EXPECT_EQ(profile_.gold, 100);
}

TEST_F(GameProgressTest, WithoutAProfileGoldAndStocksGoThroughTheStore) {
    // With no profile linked, gold and stocks are read from and written to the store under their
    // own keys. The gold cap still holds, and the merge commits, as the second reader sees the
    // values.
    GameProgress storeOnly(prefs_.get(), nullptr);
    ASSERT_TRUE(storeOnly.MergeWithString("GPv3?9981!2100000000?9983!6?9986!2"));
    EXPECT_EQ(CommittedInt("Gold"), 2'000'000'000);
    EXPECT_EQ(CommittedInt("Item2"), 6);
    EXPECT_EQ(CommittedInt("Item5"), 2);
    EXPECT_TRUE(storeOnly.ToStrings().starts_with("GPv3?9971!0?9981!2000000000?9982!0?9983!6?9984!0?9985!0?9986!2"));

    GameProgress unlinked;  // neither store nor profile: reads defaults, writes nothing
    // The merge succeeds even though the gold has nowhere to go; the stars are kept in the record
    // itself.
    EXPECT_TRUE(unlinked.MergeWithString("GPv3?0!2?9981!5"));
    EXPECT_EQ(unlinked.GetData(1), 2);
    EXPECT_EQ(unlinked.ToStrings(), std::string("GPv3?0!2") + kFreshTail);
}

TEST_F(GameProgressTest, NonAsciiBytesRefuseThePayload) {
    progress_.InputData(1, 1);
    // The last byte stands where the star digit belongs, so the item is not decimal and the
    // payload is refused.
    const std::vector<uint8_t> bytes{'G', 'P', 'v', '3', '?', '0', '!', 0xFF};
    engine::LogCapture capture;
    EXPECT_FALSE(progress_.MergeWith(bytes));
    EXPECT_EQ(progress_.GetData(1), 1);
    EXPECT_EQ(capture.Count(spdlog::level::err), 1);
    // Tried after the error count, because an empty payload is refused with an error of its own.
    EXPECT_FALSE(progress_.MergeWith(std::span<const uint8_t>()));  // a slot never written
}

// The real profile behind the adapter: a load sets its gold (clamped) and stocks
// and they are stored; the text form reads them back.
class GameProgressWithProfileTest : public testing::ProfileTest {};

// The key 9987 with the value 9 must leave the sixth stock at 0 here too, and the text form writes
// it back as 0.
TEST_F(GameProgressWithProfileTest, LoadSetsTheLiveProfileAndSavingReadsIt) {
    PlayerInfoManager& player = MakeProfile();
    ProgressProfileOf<PlayerInfoManager> link(player);
    GameProgress progress(prefs.get(), &link);
    ASSERT_TRUE(progress.MergeWithString("GPv3?0!3?9981!2100000000?9982!7?9986!2?9987!9"));
    EXPECT_EQ(player.Gold(), 2'000'000'000);
    EXPECT_EQ(player.Item1Count(), 7);
    EXPECT_EQ(player.Item5Count(), 2);
    EXPECT_EQ(player.Item6Count(), 0);
    EXPECT_TRUE(progress.ToStrings().starts_with("GPv3?0!3?9971!0?9981!2000000000?9982!7?9983!0?9984!0?9985!0?9986!2?9987!0"));

    Reopen();
    EXPECT_EQ(prefs->GetInt("Gold"), 2'000'000'000);
    EXPECT_EQ(prefs->GetInt("Item1"), 7);
}

// The instance is looked up through the current scene. It is null with no scene, null in a scene
// that has no GameProgress, and null again once the scene ends with the block, so callers have to
// check it.
TEST(GameProgressInstanceTest, IsTheOneInTheCurrentScene) {
    EXPECT_EQ(GameProgress::getInstance(), nullptr);
    {
        engine::Scene scene;
        EXPECT_EQ(GameProgress::getInstance(), nullptr);
        GameProgress& added = scene.Emplace<GameProgress>();
        EXPECT_EQ(GameProgress::getInstance(), &added);
    }
    EXPECT_EQ(GameProgress::getInstance(), nullptr);
}

}  // namespace
}  // namespace berrova
