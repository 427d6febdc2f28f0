#pragma once
// The ads' part of the main scene: the house-ad network with its panels (an interstitial, a
// rewarded video with its countdown, the banner strip along the top), drawn over everything, and
// the AdManager over it, bound to the profile, the lobby and play.
#include <string>

namespace berrova::engine {
class Scene;
}

namespace berrova {

class AdManager;

enum class AdsMode {
    Off,          // no ad network: a video asked for tells the player none can be shown
    House,        // our own house ads
    FailingLoads  // house ads whose every load fails (for tests of the retries)
};

// Parses "off", "house" or "failing"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& mode);

// Adds the network (unless off) and the AdManager to `scene`, which already holds the HUD (its
// button table takes the close tabs), and starts the manager.
AdManager& BuildAdsScene(engine::Scene& scene, AdsMode mode);

}  // namespace berrova
