/*
 * Pays out a repeating cycle of seven rewards and shows each in a popup. OpenDailyReward compares
 * the stored date with today, GiveDailyReward looks up the table, credits the profile and advances
 * the counter, and a sequence then fills the views. The stored date and counter are shared with
 * GiveFirstBonus, which moves both so that its Hammer stands in for the first reward of the cycle.
 */
#include "profile/daily_bonus.h"

#include "engine/preferences.h"
#include "engine/scene_object.h"
#include "profile/date_source.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/saturating.h"
#include "profile/view_helpers.h"

namespace berrova {

namespace {

using Item = DataMaster::ItemType;

struct DayRule {
    Item item;  // End for gold
    int amount;
};

// The position is the reward index, so reordering changes what players with a stored counter get
// next.
constexpr DayRule kDays[DailyBonus::kCycleDays] = {
    {Item::Hammer, 1}, {Item::End, 200}, {Item::Rainbow, 1}, {Item::End, 300},
    {Item::Pallette, 1}, {Item::End, 400}, {Item::End, 500},
};

}  // namespace

DailyBonus::DailyBonus(PlayerInfoManager& profile, engine::Preferences& preferences,
                       engine::Sequencer& sequencer, const DateSource& dates)
    : engine::SequenceOwner(sequencer), profile_(profile), prefs_(preferences), dates_(dates) {}

std::optional<DailyReward> DailyBonus::RewardOfDay(int index, bool isAdBonus) {
    if (index < 0 || index >= kCycleDays) return std::nullopt;
    const DayRule& rule = kDays[index];
    DailyReward reward;
    reward.index = index;
    reward.item = rule.item;
    reward.amount = rule.amount;
    // Only the label is doubled. For index 1 the ad bonus shows "400" while amount stays 200,
    // since the first 200 was already paid.
    const int shown = isAdBonus ? rule.amount * 2 : rule.amount;
    if (rule.item == Item::End) {
        reward.label = std::to_string(shown);
    } else {
        reward.iconIndex = ToInt(rule.item);
        reward.label = "x" + std::to_string(shown);
    }
    return reward;
}

void DailyBonus::OpenDailyReward() {
    const int today = dates_.Today();
    // Dates as year * 10000 + month * 100 + day sort as plain integers. A clock set back gives a
    // smaller number and therefore no reward.
    if (Read(prefs_, keys::DailyRewardTime) < today) {
        Write(prefs_, keys::DailyRewardTime, today);
        GiveDailyReward(false);
    }
}

void DailyBonus::GiveDailyReward(bool isAdBonus) {
    const int n = Read(prefs_, keys::DailyRewardNum);
    if (Read(prefs_, keys::IsNewUserAtDailyReward) == 1) return;
    // Truncating remainder: the ad bonus before any reward (n = 0) gives -1, no reward.
    const int index = (n - (isAdBonus ? 1 : 0)) % kCycleDays;
    const std::optional<DailyReward> reward = RewardOfDay(index, isAdBonus);
    if (!reward) return;
    if (reward->item == Item::End) {
        profile_.AddGold(reward->amount);
    } else {
        profile_.AddItemCount(reward->item, reward->amount);
    }
    if (!isAdBonus) {
        // Only a normal reward advances the cycle. Saturating keeps the counter from overflowing
        // into negative indices.
        Write(prefs_, keys::DailyRewardNum, SaturatingAdd(n, 1));
        prefs_.Save();
    }
    lastReward_ = reward;
    RestartSequence("PlayShowDailyRewardResult", PlayShowDailyRewardResult(index, isAdBonus));
}

engine::Sequence DailyBonus::PlayShowDailyRewardResult(int rewardIndex, bool isAdBonus) {
    co_await engine::NextFrame();
    const std::optional<DailyReward> reward = RewardOfDay(rewardIndex, isAdBonus);
    if (!reward) co_return;
    profile_.Calls().Audio().PlayRankPopupOpenSE();
    view::SetActive(views_.objDailyRewardPopup, true);
    const bool isCoin = reward->iconIndex < 0;
    // A negative iconIndex means gold and must be caught before the cast, which would turn it into
    // a huge array index.
    view::SetPicture(views_.imageDailyReward,
                     isCoin ? views_.coinIcon : views_.itemIcons[static_cast<size_t>(reward->iconIndex)]);
    view::SetText(views_.textDailyReward, reward->label);
    // The ad button is offered only after a normal reward, so the popup of an ad bonus can't lead
    // to another.
    view::SetActive(views_.objAdBonusButton, !isAdBonus);
}

bool DailyBonus::IsActivedDailyRewardPopup() const { return view::IsActive(views_.objDailyRewardPopup); }

void DailyBonus::HideDailyRewardPopup() { view::SetActive(views_.objDailyRewardPopup, false); }

bool DailyBonus::GiveFirstBonus(int stage, bool isFirstClear) {
    if (stage != kFirstBonusStage || !isFirstClear) return false;
    if (Read(prefs_, keys::IsNewUserAtStageClear) != 1) return false;
    if (Read(prefs_, keys::DailyRewardNum) != 0) return false;
    // Storing today keeps OpenDailyReward from paying again on the same date. With the counter at
    // 1, the next daily reward is index 1, the 200 gold.
    Write(prefs_, keys::DailyRewardTime, dates_.Today());
    Write(prefs_, keys::DailyRewardNum, 1);
    prefs_.Save();
    profile_.AddItemCount(Item::Hammer, 1);
    return true;
}

}  // namespace berrova
