/*
 * Decides at the title touch between first-launch setup and the daily bonus check, with the stored
 * IsNewUser value as the switch: -1 means it was never written.
 */
#include "profile/first_launch.h"

#include "engine/preferences.h"
#include "profile/daily_bonus.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/skin_selection.h"

namespace berrova {

void GiveWelcomeGift(PlayerInfoManager& profile) {
    using Item = DataMaster::ItemType;
    for (Item item : {Item::Hammer, Item::Rainbow, Item::Pallette, Item::Bomb, Item::BombM}) {
        profile.AddItemCount(item, 1);
    }
}

bool RunTitleTouchSteps(PlayerInfoManager& profile, engine::Preferences& preferences, SkinSelection& skins,
                        DailyBonus& dailyBonus) {
    if (Read(preferences, keys::IsNewUser) == -1) {
        skins.InitSkinArray();
        Write(preferences, keys::IsNewUser, 1);
        preferences.Save();
        // A counter above 0 shows that a reward was already given, so the gift is withheld.
        if (Read(preferences, keys::DailyRewardNum) == 0) GiveWelcomeGift(profile);
    } else {
        Write(preferences, keys::IsNewUser, 0);
        preferences.Save();
        dailyBonus.OpenDailyReward();
    }
    // Reads back the value written above: 1 after the first branch, 0 after the second.
    return Read(preferences, keys::IsNewUser) == 1;
}

}  // namespace berrova
