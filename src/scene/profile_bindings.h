#pragma once
// The one place where the profile's outside calls meet the live controllers. Every entry looks
// its owner up when it is called (Owner::getInstance()), so it follows whichever scene is current
// and does nothing, or answers "no", while that owner is absent. The entries keep no state and
// live for the whole process, so an installed table can never dangle.
//
// The lobby's "not enough stars" popup is the profile's notice popup; rewarded videos go to the
// AdManager.
#include "profile/outside_calls.h"

namespace berrova {

class PlayerInfoManager;

// The table whose entries forward to the live HUD, lobby, play controller and sound.
OutsideCalls LiveOutsideCalls();

// Points the profile (and what reaches out through it, such as the daily bonus) at the live
// controllers, and back at the do-nothing stand-ins.
void InstallProfileBindings(PlayerInfoManager& profile);
void UninstallProfileBindings(PlayerInfoManager& profile);

}  // namespace berrova
