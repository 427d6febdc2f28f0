#pragma once
// The one place where the lobby's outside calls meet what stands above it: the profile's popups
// of the scene, the ads and the game services. Each entry looks its owner up when called.
//
// Stand-ins until their layers exist (later work): the ads show nothing (no banner, no
// interstitial), and the game services sign nobody in, so the settings' sign-in, save and load
// buttons end in the error popup, the failure path of a sign-in or a cloud operation.
#include "lobby/lobby_calls.h"

namespace berrova {

LobbyOutsideCalls LiveLobbyOutsideCalls();

}  // namespace berrova
