#pragma once
// What a watched rewarded ad changes above the AdManager (the stage in play, its HUD and the
// notice popup), bound to the live controllers. The entries look their owners up when called and
// keep no state.
namespace berrova {

class AdRewardCalls;

// The table for the AdManager, alive for the whole process.
AdRewardCalls& LiveAdRewardCalls();

}  // namespace berrova
