/*
 * Runs the title-touch steps once the scene holds all they need, then shows the welcome gift if
 * the stored keys marked a first start.
 */
#include "scene/title_touch.h"

#include "engine/preferences.h"
#include "engine/scene.h"
#include "profile/daily_bonus.h"
#include "profile/first_launch.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/skin_selection.h"
#include "scene/profile_scene_builder.h"

namespace berrova {

void RunTitleTouchAtFirstStart(engine::Scene& scene) {
    engine::Preferences* preferences = scene.GetPreferences();
    PlayerInfoManager* profile = scene.Find<PlayerInfoManager>();
    SkinSelection* skins = scene.Find<SkinSelection>();
    DailyBonus* dailyBonus = scene.Find<DailyBonus>();
    if (preferences == nullptr || profile == nullptr || skins == nullptr || dailyBonus == nullptr) return;
    // The gift comes with the first start ever, unless a daily reward was already given.
    const bool isGift = Read(*preferences, keys::IsNewUser) == -1 && Read(*preferences, keys::DailyRewardNum) == 0;
    // isGift has to be settled before this call, which is handed the same preferences it was read
    // from.
    RunTitleTouchSteps(*profile, *preferences, *skins, *dailyBonus);
    if (!isGift) return;
    // Without a ProfileScene only the popup is skipped; the steps have already run.
    if (ProfileScene* popups = scene.Find<ProfileScene>()) popups->ShowWelcomeGift();
}

}  // namespace berrova
