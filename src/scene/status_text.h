#pragma once
// Plain texts over the field for the stage in play: the stage, the score and the turns or
// seconds left. A stand-in until the HUD draws its own panels; everything it shows is here.
#include <string>

namespace berrova::engine {
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class GameMaster;

class StatusText {
public:
    // Builds the texts under `uiRoot` (a UI-space object).
    explicit StatusText(engine::SceneObject& uiRoot);

    // Shows the controller's current numbers; null shows nothing.
    void Update(const GameMaster* gameMaster);

    const std::string& stageText() const;
    const std::string& scoreText() const;
    const std::string& limitText() const;

private:
    engine::SceneObject* stage_ = nullptr;
    engine::SceneObject* score_ = nullptr;
    engine::SceneObject* limit_ = nullptr;
};

}  // namespace berrova
