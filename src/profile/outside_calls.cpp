/*
 * Resolves each outside controller to the bound one, or to a shared do-nothing object when its
 * pointer is null, so callers need no null check.
 */
#include "profile/outside_calls.h"

namespace berrova {

namespace {
// These hold no data, so sharing them between profiles mixes nothing.
UIManagerCalls absentUi;
MenuManagerCalls absentMenu;
GameMasterCalls absentGame;
AdManagerCalls absentAds;
AudioManagerCalls absentAudio;
}  // namespace

UIManagerCalls& OutsideCalls::Ui() const { return ui != nullptr ? *ui : absentUi; }
MenuManagerCalls& OutsideCalls::Menu() const { return menu != nullptr ? *menu : absentMenu; }
GameMasterCalls& OutsideCalls::Game() const { return game != nullptr ? *game : absentGame; }
AdManagerCalls& OutsideCalls::Ads() const { return ads != nullptr ? *ads : absentAds; }
AudioManagerCalls& OutsideCalls::Audio() const { return audio != nullptr ? *audio : absentAudio; }

}  // namespace berrova
