#pragma once
// The profile steps of the lobby's title touch: the welcome gift and skins of a
// first launch, or the daily bonus check on every later launch.
namespace berrova {

namespace engine {
class Preferences;
}

class DailyBonus;
class PlayerInfoManager;
class SkinSelection;

// +1 of each of Hammer, Rainbow, Pallette, Bomb and BombM.
void GiveWelcomeGift(PlayerInfoManager& profile);

// First title touch ever ("IsNewUser" missing): skins to A, "IsNewUser" = 1,
// commit, and the welcome gift when no daily reward was ever given. Any later
// touch: "IsNewUser" = 0, commit, then the daily bonus check. Returns whether
// this is the first launch ("IsNewUser" now 1).
bool RunTitleTouchSteps(PlayerInfoManager& profile, engine::Preferences& preferences, SkinSelection& skins,
                        DailyBonus& dailyBonus);

}  // namespace berrova
