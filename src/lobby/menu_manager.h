#pragma once
// The lobby controller: title sequence, stage map, stage entry and return.
// Play calls the few operations here. Until the stage map exists, leaving a stage
// runs what the scene set with SetReturnFromPlay; the others do nothing yet.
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
    // May offer the review popup after a won stage.
    void ShowReviewPopup() {}

    // Developer switch set with the scene: stages start without their lessons.
    bool debugMode = false;

private:
    std::function<void()> returnFromPlay_;
    bool isReturning_ = false;
};

}  // namespace berrova
