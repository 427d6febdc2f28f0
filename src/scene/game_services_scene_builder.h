#pragma once
// The game services' part of the main scene: the desktop's local services (the account,
// boards and achievements beside the profile, the saved game in the cloud folder) with their
// screens, and the GameServicesManager over them, bound to the lobby's cloud questions.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace berrova::engine {
class Scene;
}

namespace berrova::sdk {
class GameServices;
}

namespace berrova {

class GameServicesManager;

struct GameServicesOptions {
    bool enabled = false;               // off: nobody can sign in
    std::filesystem::path storeFile;    // the account, boards and achievements
    std::filesystem::path cloudFolder;  // the saved game
    double answerSeconds = 0.4;         // real seconds until the services answer
    std::function<int64_t()> utcNow;    // the commit's clock; unset: the system clock
    // Services to use instead of the local ones (a test's); must outlive the scene.
    sdk::GameServices* provider = nullptr;
};

GameServicesManager& BuildGameServicesScene(engine::Scene& scene, const GameServicesOptions& options);

}  // namespace berrova
