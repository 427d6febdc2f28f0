// The game factory of builds without the play controller: every run reports that it cannot play.
#include "app/headless/headless_main.h"

namespace berrova::headless {

GameFactory DefaultGameFactory() {
    return [](const std::filesystem::path&, std::string& error) -> std::unique_ptr<HeadlessGame> {
        error = "this build has no play controller";
        return nullptr;
    };
}

}  // namespace berrova::headless
