#pragma once
// The controllers the lobby drives, looked up in the live scene when they are needed: any may be
// missing (a small test scene), and then the lobby leaves its part out.
#include "engine/preferences.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/skin_selection.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"
#include "stage_data/db_manager.h"

namespace berrova::lobby {

inline PlayerInfoManager* Profile() { return PlayerInfoManager::getInstance(); }
inline GameMaster* Game() { return GameMaster::getInstance(); }
inline UIManager* Hud() { return UIManager::getInstance(); }
inline const DBManager* Db() { return DBManager::getInstance(); }
inline GameProgress* Progress() { return GameProgress::getInstance(); }

inline DailyBonus* Bonus() { return engine::FindInCurrentScene<DailyBonus>(); }
inline SkinSelection* Skins() { return engine::FindInCurrentScene<SkinSelection>(); }

inline engine::Preferences* Prefs() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->GetPreferences() : nullptr;
}

template <class Fn>
void Audio(Fn&& play) {
    if (AudioManager* audio = AudioManager::getInstance()) play(*audio);
}

template <class Fn>
void Analytics(Fn&& send) {
    if (AnalyticsManager* analytics = AnalyticsManager::getInstance()) send(*analytics);
}

}  // namespace berrova::lobby
