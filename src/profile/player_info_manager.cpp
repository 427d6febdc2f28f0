/*
 * Loads the profile from the preference store and records stage results, ranked scores and the
 * language. Construction settles only the language; Init loads the rest and pushes it to the views
 * and the ad controller, so both should be bound before it runs. Setters of stored fields write
 * their key and then commit, while the stage number and the running score live only in memory. A
 * better stage result goes to the store, then to the progress record and last to the gift-box
 * gauge.
 */
#include "profile/player_info_manager.h"

#include <algorithm>
#include <string>

#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "profile/game_progress.h"
#include "profile/language_mapping.h"
#include "profile/preference_keys.h"
#include "profile/view_helpers.h"

namespace berrova {

PlayerInfoManager::PlayerInfoManager(engine::Preferences& preferences, engine::Sequencer& sequencer,
                                     const engine::Platform* platform, uint64_t randomSeed)
    : engine::SequenceOwner(sequencer), prefs_(preferences), platform_(platform), rand_(randomSeed) {
    // Works this early because it touches only the preferences, the platform and langType, not the
    // views.
    MapLanguageOnFirstRun();
    isClickDelay = false;
    isGaming = false;
    isBackKeyBlock = false;
}

PlayerInfoManager::~PlayerInfoManager() = default;

PlayerInfoManager* PlayerInfoManager::getInstance() { return engine::FindInCurrentScene<PlayerInfoManager>(); }

void PlayerInfoManager::Commit() { prefs_.Save(); }

void PlayerInfoManager::MapLanguageOnFirstRun() {
    int lang = Read(prefs_, keys::Language);
    // -1 stands for no language chosen yet. SetLanguage below stores the mapped one, so later runs
    // skip the mapping and just load it.
    if (lang == -1) {
        const std::string tag = platform_ != nullptr ? platform_->SystemLanguage() : std::string();
        lang = ToInt(LanguageFromSystemTag(tag));
    }
    SetLanguage(lang);
}

void PlayerInfoManager::SetLanguage(int index) {
    Write(prefs_, keys::Language, index);
    Commit();
    langType = static_cast<LanguageType>(index);
}

void PlayerInfoManager::SetEnglish() { SetLanguage(ToInt(LanguageType::English)); }
void PlayerInfoManager::SetKorean() { SetLanguage(ToInt(LanguageType::Korean)); }

void PlayerInfoManager::Init() {
    gold = Read(prefs_, keys::Gold);
    item1Count = Read(prefs_, ItemKey(ItemType::Hammer));
    item2Count = Read(prefs_, ItemKey(ItemType::Rainbow));
    item3Count = Read(prefs_, ItemKey(ItemType::Pallette));
    item4Count = Read(prefs_, ItemKey(ItemType::Bomb));
    item5Count = Read(prefs_, ItemKey(ItemType::BombM));
    // Not read from the store: it returns to 0 on each load.
    item6Count = 0;
    starRewardCount = Read(prefs_, keys::StarReward);
    starRewardCountNum = Read(prefs_, keys::StarRewardNum);
    isRemovedAds = Read(prefs_, keys::RemoveAds) == 1;
    rankRecordTurnScore = Read(prefs_, RankRecordKey(RankGameType::TurnScore));
    rankRecordTurnLink = Read(prefs_, RankRecordKey(RankGameType::TurnLink));
    rankRecordTimeScore = Read(prefs_, RankRecordKey(RankGameType::TimeScore));
    rankRecordTimeLink = Read(prefs_, RankRecordKey(RankGameType::TimeLink));
    rankRecordCombo = Read(prefs_, RankRecordKey(RankGameType::Combo));
    rankRecordTurnDrop = Read(prefs_, RankRecordKey(RankGameType::TurnDrop));
    rankRecordTimeDrop = Read(prefs_, RankRecordKey(RankGameType::TimeDrop));
    for (int c = 0; c < kSkinColorCount; ++c) {
        selecedSkinIndex[static_cast<size_t>(c)] = Read(prefs_, SelectedSkinKey(c));
    }

    // Shown only: loading stores nothing but the gauge, which SetStarReward rewrites.
    gold = std::clamp(gold, 0, kGoldMax);
    // Writes the label directly because ChangeGoldCount would also store and commit.
    view::SetText(views_.currencyBar.textGoldCount, std::to_string(gold));
    // Needs starRewardCountNum loaded first, since the gauge is drawn against a target that
    // depends on it.
    SetStarReward(starRewardCount);
    SetRemoveAds(isRemovedAds);
}

void PlayerInfoManager::InitStageInfo(int stage) {
    stageNum = stage;
    score = 0;
}

// Advances the number only; the score carries over until InitStageInfo or SetScore changes it.
void PlayerInfoManager::SetNextStageInit() { ++stageNum; }
void PlayerInfoManager::AddScore(int value) { score += value; }
void PlayerInfoManager::MinusScore(int value) { score -= value; }
void PlayerInfoManager::SetScore(int value) { score = value; }

// One mapping from mode to field serves both the const read in RankRecord and the write in
// SetRankScore.
template <class Self>
auto PlayerInfoManager::RankRecordField(Self& self, RankGameType type) -> decltype(&self.rankRecordTurnScore) {
    switch (type) {
        case RankGameType::TurnScore: return &self.rankRecordTurnScore;
        case RankGameType::TurnLink: return &self.rankRecordTurnLink;
        case RankGameType::TimeScore: return &self.rankRecordTimeScore;
        case RankGameType::TimeLink: return &self.rankRecordTimeLink;
        case RankGameType::Combo: return &self.rankRecordCombo;
        case RankGameType::TurnDrop: return &self.rankRecordTurnDrop;
        case RankGameType::TimeDrop: return &self.rankRecordTimeDrop;
        default: return nullptr;
    }
}

int PlayerInfoManager::RankRecord(RankGameType type) const {
    const int* record = RankRecordField(*this, type);
    return record != nullptr ? *record : 0;
}

// Overwrites without comparing, so a lower value replaces a higher record; a caller that wants the
// best kept must compare first.
void PlayerInfoManager::SetRankScore(RankGameType type, int value) {
    if (int* record = RankRecordField(*this, type)) {
        *record = value;
        Write(prefs_, RankRecordKey(type), value);
    }
    Commit();
}

// 0 and negative values also give one star.
int PlayerInfoManager::GetStarNum(int value) {
    if (value > 2) return 3;
    if (value == 2) return 2;
    return 1;
}

int PlayerInfoManager::StageStars(int stage) const { return Read(prefs_, StageStarKey(stage)); }

StageResultRecord PlayerInfoManager::RecordStageResult(int stage, int stars) {
    StageResultRecord result;
    // Ranked stage numbers lie above the range and leave here with a zeroed result, before the
    // fail counter is touched.
    if (stage < 1 || stage > DataMaster::stageCount) return result;
    stars = std::clamp(stars, 0, DataMaster::maxStarCount);
    // A damaged store may hold any number; the record is read as 0-3 like the new stars.
    result.oldStars = std::clamp(StageStars(stage), 0, DataMaster::maxStarCount);
    // Only the improvement feeds the gauge: a record of 1 beaten with 3 adds 2 stars, and
    // replaying with 3 adds none. Without this, repeating a stage would keep filling the gift box.
    if (stars > result.oldStars) {
        Write(prefs_, StageStarKey(stage), stars);
        Commit();
        MirrorStageStars(stage, stars);
        result.addedStars = stars - result.oldStars;
        AddStarReward(result.addedStars);
    }
    // Reset even when the old record stands, because the stage was still cleared.
    Write(prefs_, keys::FailCount, 0);
    Commit();
    return result;
}

void PlayerInfoManager::DestroyManager() { StopAllSequences(); }

}  // namespace berrova

namespace berrova {

void PlayerInfoManager::MirrorStageStars(int stage, int stars) {
    // A progress record set by SetGameProgress wins over the one found through getInstance. With
    // neither, the mirroring is skipped and the stars remain in the preference store.
    GameProgress* progress = progress_ != nullptr ? progress_ : GameProgress::getInstance();
    if (progress != nullptr) progress->InputData(stage, stars);
}

}  // namespace berrova
