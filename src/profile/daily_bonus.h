#pragma once
// The seven-day daily bonus: one reward per local calendar day, cycling through
// seven rewards, with an ad bonus that repeats the day's reward once; and the
// first bonus a new player gets at the first clear of stage 7.
#include <array>
#include <optional>
#include <string>

#include "definitions/data_master.h"
#include "engine/sequence.h"

namespace berrova {

namespace engine {
class Preferences;
class SceneObject;
}  // namespace engine

class DateSource;
class PlayerInfoManager;

// The daily reward result popup.
struct DailyRewardViews {
    engine::SceneObject* objDailyRewardPopup = nullptr;
    engine::SceneObject* imageDailyReward = nullptr;  // carries an Image
    engine::SceneObject* textDailyReward = nullptr;   // carries a Text
    engine::SceneObject* objAdBonusButton = nullptr;
    std::array<std::string, 3> itemIcons{};  // pictures of Hammer, Rainbow, Pallette
    std::string coinIcon;
};

struct DailyReward {
    int index = 0;                                          // 0 ... 6
    DataMaster::ItemType item = DataMaster::ItemType::End;  // End for gold
    int amount = 0;                                         // items or gold given by this one reward
    int iconIndex = -1;                                     // item icon 0-2; -1 shows the coin icon
    std::string label;                                      // "x1", "200"; doubled totals for the ad bonus
};

class DailyBonus : public engine::SequenceOwner {
public:
    static constexpr int kCycleDays = 7;
    static constexpr int kFirstBonusStage = 7;

    DailyBonus(PlayerInfoManager& profile, engine::Preferences& preferences, engine::Sequencer& sequencer,
               const DateSource& dates);

    void SetViews(const DailyRewardViews& views) { views_ = views; }
    DailyRewardViews& Views() { return views_; }

    // The check at the title touch of every launch but the first: gives the
    // reward when the stored date is before today.
    void OpenDailyReward();
    // Gives reward number "DailyRewardNum" mod 7 and counts it, or with
    // isAdBonus repeats the last one given; then shows the result.
    void GiveDailyReward(bool isAdBonus);
    // At a stage clear: during the first launch, the first clear of stage 7 with
    // no daily reward given yet stores today, counts one reward and adds a Hammer.
    // Returns whether it did (the caller then shows the first-bonus popup).
    bool GiveFirstBonus(int stage, bool isFirstClear);

    // The reward table; nullopt outside 0-6.
    static std::optional<DailyReward> RewardOfDay(int index, bool isAdBonus);
    // The reward shown last, if any.
    const std::optional<DailyReward>& LastReward() const { return lastReward_; }
    bool IsActivedDailyRewardPopup() const;
    void HideDailyRewardPopup();

    engine::Sequence PlayShowDailyRewardResult(int rewardIndex, bool isAdBonus);

private:
    PlayerInfoManager& profile_;
    engine::Preferences& prefs_;
    const DateSource& dates_;
    DailyRewardViews views_;
    std::optional<DailyReward> lastReward_;
};

}  // namespace berrova
