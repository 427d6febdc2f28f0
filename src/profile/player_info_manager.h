#pragma once
// The player's profile: the stage being played and its running score, gold, item
// stocks, the gift-box star gauge, the ranked-mode records, the chosen skins, the
// interface language and a few play-state flags. Every stored field is written
// through to the preference store: a setter writes its key and commits at once.
// It also carries the economy operations and the popups that show them.
#include <array>

#include "definitions/data_master.h"
#include "engine/random.h"
#include "engine/sequence.h"
#include "profile/outside_calls.h"
#include "profile/profile_views.h"

namespace berrova {

namespace engine {
class Platform;
class Preferences;
}  // namespace engine

class GameProgress;

// What recording a cleared stage did.
struct StageResultRecord {
    int oldStars = 0;    // the record before this clear
    int addedStars = 0;  // stars above the old record (0 when the record held)
};

class PlayerInfoManager : public engine::SequenceOwner {
public:
    using ItemType = DataMaster::ItemType;
    using RankGameType = DataMaster::RankGameType;
    using LanguageType = DataMaster::LanguageType;

    static constexpr int kGoldMax = 2'000'000'000;
    static constexpr int kSkinColorCount = 5;

    // Creation: maps the system language on a first run (stores "Language"), and
    // clears the back-key and play flags. The stored fields load with Init().
    // `platform` may be null (the language then maps as English).
    PlayerInfoManager(engine::Preferences& preferences, engine::Sequencer& sequencer,
                      const engine::Platform* platform, uint64_t randomSeed = 0);
    ~PlayerInfoManager() override;

    // The live profile of the current scene, or null.
    static PlayerInfoManager* getInstance();

    void SetViews(const ProfileViews& views) { views_ = views; }
    ProfileViews& Views() { return views_; }
    void SetOutsideCalls(const OutsideCalls& calls) { calls_ = calls; }
    const OutsideCalls& Calls() const { return calls_; }
    // The progress record that stage results are mirrored into; may be null.
    void SetGameProgress(GameProgress* progress) { progress_ = progress; }

    // Reads.
    int StageNum() const { return stageNum; }
    int Score() const { return score; }
    int Gold() const { return gold; }
    int Item1Count() const { return item1Count; }
    int Item2Count() const { return item2Count; }
    int Item3Count() const { return item3Count; }
    int Item4Count() const { return item4Count; }
    int Item5Count() const { return item5Count; }
    int Item6Count() const { return item6Count; }
    // Stock of any item type; 0 outside Hammer ... BombM.
    int ItemCount(ItemType type) const;
    int StarRewardCount() const { return starRewardCount; }
    int StarRewardCountNum() const { return starRewardCountNum; }
    int StarRewardTextGameValue() const { return starRewardTextGameValue; }
    int RankRecordTurnScore() const { return rankRecordTurnScore; }
    int RankRecordTurnLink() const { return rankRecordTurnLink; }
    int RankRecordTimeScore() const { return rankRecordTimeScore; }
    int RankRecordTimeLink() const { return rankRecordTimeLink; }
    int RankRecordCombo() const { return rankRecordCombo; }
    int RankRecordTurnDrop() const { return rankRecordTurnDrop; }
    int RankRecordTimeDrop() const { return rankRecordTimeDrop; }
    // Record of any mode; 0 outside the seven modes.
    int RankRecord(RankGameType type) const;
    bool IsRemovedAds() const { return isRemovedAds; }
    ItemType SelectedItem() const { return selectedItem; }

    // Read-write state.
    bool IsGaming() const { return isGaming; }
    void SetIsGaming(bool on) { isGaming = on; }
    bool IsBackKeyBlock() const { return isBackKeyBlock; }
    void SetIsBackKeyBlock(bool on) { isBackKeyBlock = on; }
    bool IsClickDelay() const { return isClickDelay; }
    void SetIsClickDelay(bool on) { isClickDelay = on; }
    const std::array<int, kSkinColorCount>& SelecedSkinIndex() const { return selecedSkinIndex; }
    std::array<int, kSkinColorCount>& SelecedSkinIndex() { return selecedSkinIndex; }
    LanguageType LangType() const { return langType; }
    void SetLangType(LanguageType lang) { langType = lang; }

    // (Re)loads every stored field and refreshes what shows them.
    void Init();

    // Stage choice and the running score (not stored).
    void InitStageInfo(int stage);
    void SetNextStageInit();
    void AddScore(int value);
    void MinusScore(int value);
    void SetScore(int value);

    // Sets the record of a ranked mode and commits; any other type only commits.
    void SetRankScore(RankGameType type, int value);
    // Stars for the value the end of a stage computes: 3 above 2, 2 at 2, else 1.
    static int GetStarNum(int value);

    void SetLanguage(int index);
    void SetEnglish();
    void SetKorean();

    // Profile side of a cleared ordinary stage: raises the star record of `stage`
    // to `stars` when that is better (store, progress record, gift-box gauge), then
    // resets "FailCount". Ranked stages (9901-9907) and stage numbers outside
    // 1-2000 keep no star record; `stars` is clamped to 0-3.
    StageResultRecord RecordStageResult(int stage, int stars);
    // Stored star record of a stage, 0 when never cleared.
    int StageStars(int stage) const;

    // Stops every timed sequence of the profile.
    void DestroyManager();

    // --- Gold ---
    void ChangeGold(int count);
    // Clamps to 0 ... 2,000,000,000, shows the value on the currency bar, stores "Gold".
    void ChangeGoldCount(int count);
    void AddGold(int count);
    // Pays `count` only when the gold covers it; otherwise nothing changes.
    void UseGold(int count);

    // --- Items (Hammer ... BombM; other types only commit) ---
    void UseItem(ItemType type);
    void AddItemCount(ItemType type, int count);
    void SetItemCount(ItemType type, int count);
    void MaxItemCount(ItemType type);
    static int ItemPrice(ItemType type);     // refill price in gold; 0 for other types
    static int ItemCountMax(ItemType type);  // stock after a refill; 0 for other types

    // Item refill popup.
    void ShowItemAddPopup(ItemType type);
    void HideItemAddPopup(bool isGameOver);
    void OnClickedReChargeButton();
    void ReChargeItem(ItemType type);
    void OnSuccessRechargedItem();
    bool IsActivedItemAddPopup() const;

    // --- Gift box ---
    // Stars the next box needs: 5 for the first, 30 for the second, 50 after.
    int StarRewardTarget() const;
    void SetStarReward(int count);
    void AddStarReward(int count);
    bool IsFilledStarReward() const;
    void UseStarReward(bool isFree);
    void ShowStarRewardPopup(bool isAdBox);
    void ChangeStarRewardTextGame(int value);
    void ResetStarRewardTextGame();
    void OnClickedGetStarReward();
    void OnClickedOpenStarReward();
    void OnClickedOpenStarRewardAd();
    void OnClickedCloseStarReward();
    void OnFinishedDoubleReward();
    bool IsActivedStarRewardPopup() const;
    // Card of the last prize drawn: 0 BombM, 1 Pallette, 2 Rainbow, 3 Hammer,
    // 4 gold; -1 before the first draw.
    int StarRewardCard() const { return starRewardCard; }

    // --- Currency bar and gold popups ---
    void ShowChargePopup();
    void HideChargePopup();
    bool IsActivedChargePopup() const;
    void ShowGoldRewardPopup(int value);
    void HideGoldRewardPopup();
    bool IsActivedGoldRewardPopup() const;
    void ShowHeartUI();
    void HideHeartUI();

    // --- The error popup and the ad confirmation.
    void ShowErrorPopup();
    void HideErrorPopup();
    bool IsActivedErrorPopup() const;
    void HideRewardStepPopup();
    bool IsActivedRewardStepPopup() const;

    // --- Rewarded-ad buttons ---
    void OnClickedRewardToGoldButton();
    void OnClickedRewardToBonusGoldButton();
    void OnClickedRewardToContinueButton();
    void OnClickedRewardToDailyBonusDoubleButton();
    void OnClickedRewardToChangeSkinButton();
    void OnClickedRewardToMoreTurnButton();
    void OnClickedRewardToItemChargeButton();

    // --- Ads removed ---
    void SetRemoveAds(bool isOn);

    // Grade 0 (best) ... 9 of a ranked value; scoreRank -1 grades the stored record,
    // where a stored 0 gives -1 (no grade). A mode outside the seven gives 9.
    int GetRankGrade(RankGameType type, int scoreRank) const;

private:
    void MapLanguageOnFirstRun();
    void MirrorStageStars(int stage, int stars);
    void Commit();
    // The field of a stocked item or of a ranked mode's record (const as `self` is);
    // null for any other type.
    template <class Self>
    static auto ItemField(Self& self, ItemType type) -> decltype(&self.item1Count);
    template <class Self>
    static auto RankRecordField(Self& self, RankGameType type) -> decltype(&self.rankRecordTurnScore);
    void StoreItem(ItemType type, int count);
    void ApplyStarGauge();
    void DrawStarRewardTextGame();
    void ApplyAdButtons();
    void RequestRewardAd(DataMaster::AdRequestType type, bool hideConfirmation);
    // Gives the prize of a gift-box card (the HUD coin counter follows gold during play).
    void GiveStarRewardCard(int card);
    bool IsAnyPlayPopupShown() const;
    engine::Sequence PlayShowStarReward();
    engine::Sequence PlayOpenStarReward();

    engine::Preferences& prefs_;
    const engine::Platform* platform_;
    ProfileViews views_;
    OutsideCalls calls_;
    GameProgress* progress_ = nullptr;
    engine::Random rand_;

    // Profile fields.
    int stageNum = 1;
    int score = 0;
    int gold = 0;
    int item1Count = 0;
    int item2Count = 0;
    int item3Count = 0;
    int item4Count = 0;
    int item5Count = 0;
    int item6Count = 0;
    int starRewardCount = 0;
    int starRewardCountNum = 0;
    int starRewardTextGameValue = 0;
    int rankRecordTurnScore = 0;
    int rankRecordTurnLink = 0;
    int rankRecordTimeScore = 0;
    int rankRecordTimeLink = 0;
    int rankRecordCombo = 0;
    int rankRecordTurnDrop = 0;
    int rankRecordTimeDrop = 0;
    std::array<int, kSkinColorCount> selecedSkinIndex{9, 9, 9, 9, 9};
    LanguageType langType = LanguageType::English;
    bool isRemovedAds = false;
    bool isGaming = false;
    bool isBackKeyBlock = false;
    bool isClickDelay = false;
    ItemType selectedItem = ItemType::End;
    int starRewardCard = -1;
};

}  // namespace berrova
