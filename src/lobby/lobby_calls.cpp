/*
 * Lets callers use each outside owner without a null check, by falling back to shared objects
 * whose calls keep the interface's defaults.
 */
#include "lobby/lobby_calls.h"

namespace berrova {

namespace {
LobbySceneCalls absentScene;
LobbyAdCalls absentAds;
LobbyServicesCalls absentServices;
}  // namespace

LobbySceneCalls& LobbyOutsideCalls::Scene() const { return scene != nullptr ? *scene : absentScene; }
LobbyAdCalls& LobbyOutsideCalls::Ads() const { return ads != nullptr ? *ads : absentAds; }
LobbyServicesCalls& LobbyOutsideCalls::Services() const { return services != nullptr ? *services : absentServices; }

}  // namespace berrova
