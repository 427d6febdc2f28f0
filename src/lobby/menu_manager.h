#pragma once
// The lobby controller: title sequence, stage map, stage entry and return.
// Play calls the few operations here. Until the stage map and its popups exist, the lobby's two
// hand-overs from play run what the scene set: leaving a stage (SetReturnFromPlay) and going on
// after a clear (SetGoOnFromPlay). The others do nothing yet.
#include <functional>
#include <utility>

namespace berrova {

class MenuManager {
public:
    MenuManager() = default;
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // The live instance of the current scene, or null.
    static MenuManager* getInstance();

    // Refresh the option buttons of the music and sound switches.
    void SetOptionMusicButtonSprite() {}
    void SetOptionSEButtonSprite() {}
    // Back from a stage to the map (pause and result popups, and Next from the last open stage
    // on). Runs the scene's return action, if any; a second press while it runs does nothing.
    void OnClickStageEndButton();
    void SetReturnFromPlay(std::function<void()> action) { returnFromPlay_ = std::move(action); }
    // Called when the player goes on after a clear: may offer the review popup, then opens the
    // stage-information popup of the profile's stage over the field, whose start button plays it.
    // Without those popups it runs the scene's go-on action, which starts that stage at once.
    void ShowReviewPopup();
    void SetGoOnFromPlay(std::function<void()> action) { goOnFromPlay_ = std::move(action); }

    // Developer switch set with the scene: stages start without their lessons.
    bool debugMode = false;

private:
    // Runs a hand-over action unless one is already running (a press during the hand-over).
    void HandOver(const std::function<void()>& action);

    std::function<void()> returnFromPlay_;
    std::function<void()> goOnFromPlay_;
    bool isHandingOver_ = false;
};

}  // namespace berrova
