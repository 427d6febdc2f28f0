#pragma once
// The player's stars per stage, and the text form of the whole saved state that
// the cloud save carries: "GPv3", then "?index!stars" per stage in record order,
// then "?key!value" for gold, item stocks, gift-box and daily-bonus counters and
// the ranked-mode records (keys 9971-9998).
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/data_master.h"

namespace berrova {

namespace engine {
class Preferences;
}

// What the progress record reads from and applies to the live profile.
class ProgressProfile {
public:
    virtual ~ProgressProfile() = default;
    virtual int Gold() const = 0;
    virtual int ItemCount(DataMaster::ItemType type) const = 0;
    // Sets gold (clamped, shown, stored).
    virtual void ChangeGold(int count) = 0;
    // Sets and stores the stock of a stocked item.
    virtual void SetItemCount(DataMaster::ItemType type, int count) = 0;
};

// Adapts any profile with those four operations (the game's PlayerInfoManager).
template <class Profile>
class ProgressProfileOf final : public ProgressProfile {
public:
    explicit ProgressProfileOf(Profile& profile) : profile_(profile) {}
    int Gold() const override { return profile_.Gold(); }
    int ItemCount(DataMaster::ItemType type) const override { return profile_.ItemCount(type); }
    void ChangeGold(int count) override { profile_.ChangeGold(count); }
    void SetItemCount(DataMaster::ItemType type, int count) override { profile_.SetItemCount(type, count); }

private:
    Profile& profile_;
};

class GameProgress {
public:
    static constexpr std::string_view kHeader = "GPv3";
    static constexpr int kMaxStars = 3;

    // Item keys of the text form that carry profile values, not stage stars.
    enum class ProfileKey : int {
        RemoveAds = 9971,
        Gold = 9981,
        Hammer = 9982,
        Rainbow = 9983,
        Pallette = 9984,
        Bomb = 9985,
        BombM = 9986,
        SixthItem = 9987,  // always written as 0, ignored when read
        DailyRewardNum = 9989,
        StarReward = 9990,
        StarRewardNum = 9991,
        MovieShareCount = 9992,
        RankTurnScore = 9994,
        RankTurnLink = 9995,
        RankTimeScore = 9996,
        RankTimeLink = 9997,
        RankCombo = 9998,
    };
    static bool IsProfileKey(int key);

    // Both links may be null. Without a store, stored values read as their defaults
    // and nothing is written. Without a profile, gold and item stocks are read from
    // and written to their store keys directly.
    explicit GameProgress(engine::Preferences* preferences = nullptr, ProgressProfile* profile = nullptr);

    // The live record of the current scene, or null.
    static GameProgress* getInstance();

    void SetPreferences(engine::Preferences* preferences) { prefs_ = preferences; }
    void SetProfile(ProgressProfile* profile) { profile_ = profile; }

    // Sets the stars of stage `stageNum` (index max(stageNum - 1, 0)); a new stage
    // goes to the end of the record order, a known one keeps its place.
    void InputData(int stageNum, int star);
    // Stars of stage `stageNum` (index max(stageNum - 1, 0)), 0 when absent.
    int GetData(int stageNum) const;

    // (stage index, stars) in record order.
    const std::vector<std::pair<int, int>>& StageRecords() const { return records_; }
    int Count() const { return static_cast<int>(records_.size()); }
    void Clear();

    // The text form, with the profile and store values of this moment.
    std::string ToStrings() const;
    std::vector<uint8_t> ToBytes() const;

    // Parses a payload into a new record holding its stars, and applies its profile
    // items to the profile and store (one commit at the end). A payload without the
    // header, or with any item whose key or value is not a decimal integer (or whose
    // stars are outside 0-3), is refused whole: logged, nothing applied, and the
    // returned record is empty.
    GameProgress FromString(std::string_view input);

    // Replaces this record's stars with those of the payload (no per-stage maximum)
    // and applies its profile items. Returns false, changing nothing, when the
    // payload is refused.
    bool MergeWith(std::span<const uint8_t> bytes);
    bool MergeWithString(std::string_view input);

private:
    // Parses `input` whole, then applies its profile items and fills `parsed` with
    // its stars. False (logged, nothing applied) when the payload is refused.
    bool Load(std::string_view input, GameProgress& parsed);
    void Apply(ProfileKey key, int value);
    void Put(int index, int star);
    int CurrentGold() const;
    int CurrentItem(DataMaster::ItemType type) const;

    engine::Preferences* prefs_;
    ProgressProfile* profile_;
    std::vector<std::pair<int, int>> records_;
    std::map<int, size_t> positions_;  // stage index -> place in records_
};

}  // namespace berrova
