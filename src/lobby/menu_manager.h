#pragma once
// The lobby controller: title sequence, stage map, stage entry and return.
// Play calls the few operations here; they do nothing yet (filled in when the
// lobby lands).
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
    // Back from a stage to the map (the result popup from the last open stage on).
    void OnClickStageEndButton() {}
    // May offer the review popup after a won stage.
    void ShowReviewPopup() {}

    // Developer switch set with the scene: stages start without their lessons.
    bool debugMode = false;
};

}  // namespace berrova
