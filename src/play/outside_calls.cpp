/*
 * Falls back from an unset controller to one shared do-nothing instance per interface, so callers
 * can use the returned references without a null test.
 */
#include "play/outside_calls.h"

namespace berrova {

namespace {
LobbyCalls absentLobby;
AdCalls absentAds;
GameServicesCalls absentServices;
}  // namespace

LobbyCalls& PlayOutsideCalls::Lobby() const { return lobby != nullptr ? *lobby : absentLobby; }
AdCalls& PlayOutsideCalls::Ads() const { return ads != nullptr ? *ads : absentAds; }
GameServicesCalls& PlayOutsideCalls::Services() const { return services != nullptr ? *services : absentServices; }

}  // namespace berrova
