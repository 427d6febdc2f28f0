#pragma once
// Builds the HUD of the main scene: one portrait layout at the 720 x 1280 reference (top panel,
// field overlays, bottom bar, popups, banners and the pool of flying icons), made once with the
// scene, and the UIManager bound to it with its buttons wired to the play controller and the lobby.
#include <memory>
#include <utility>
#include <vector>

#include "engine/vec2.h"
#include "hud/hud_elements.h"

namespace berrova::engine {
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class ShootingStarRandomizer;
class UIManager;
class UiMaker;

struct HudSceneOptions {
    int flyingIcons = 40;  // the star pool: icons that may fly at once
    int ufoDamageTexts = 3;
};

// Places of the layout that other pieces refer to.
struct HudLayout {
    static constexpr float topPanelY = 545.0f;        // the row of the stage number, limit and score
    static constexpr engine::Vec2 scoreCounter{310.0f, 545.0f};
    static constexpr engine::Vec2 pauseButton{318.0f, 605.0f};
    static constexpr engine::Vec2 limitCounter{-285.0f, 530.0f};
    static constexpr engine::Vec2 goalFrame{0.0f, 490.0f};  // slots stand at y 50 in it
    static constexpr float missionStepY = 612.0f;
    static constexpr float bottomBarY = -585.0f;
    // The bottom frame, and the jump button in it: (287.5, -235) under the frame is (287.5, -565)
    // on the screen, where the lessons also show it above their overlay.
    static constexpr engine::Vec2 bottomFrame{0.0f, -330.0f};
    static constexpr engine::Vec2 jumpButtonInFrame{287.5f, -235.0f};
    static constexpr engine::Vec2 jumpButton{287.5f, -565.0f};
    static constexpr engine::Vec2 shuffleGauge{287.5f, -496.0f};
    static constexpr float itemSlotX0 = -300.0f;
    static constexpr float itemSlotStep = 92.0f;
};

// Where the captions of a built piece of the HUD go, to be written in the player's language.
struct HudCaptions {
    std::vector<std::pair<HudObject, TextCode>>& labels;
    std::vector<std::pair<HudObject, FixedText>>& fixedLabels;
    std::vector<std::pair<HudObject, engine::Vec2>>& readingOrder;
};

// The goal icons of a mission card under `goals`: a group per goal kind, the slots with their
// counts and all-clear marks, the score and combo rows. The mission card and the lobby's stage
// information both show them (hud/info_goals.h fills them).
void BuildInfoGoals(const UiMaker& m, engine::SceneObject& goals, MissionInfoElements& info, HudCaptions& captions);

// Makes the HUD objects under `canvas` (a UI-space object) and returns them, all in their
// stage-start state.
HudElements BuildHudObjects(engine::SceneObject& canvas, const HudSceneOptions& options = {});

// The HUD's scene objects and the shooting star, owned by the scene as one controller.
class HudScene {
public:
    HudScene(engine::Scene& scene, const HudSceneOptions& options);
    ~HudScene();
    HudScene(const HudScene&) = delete;
    HudScene& operator=(const HudScene&) = delete;

    const HudElements& elements() const { return elements_; }
    engine::SceneObject& canvas() const { return *canvas_; }

private:
    engine::SceneObject* canvas_ = nullptr;
    HudElements elements_;
    std::unique_ptr<ShootingStarRandomizer> shootingStar_;
};

// Adds the HudScene and the UIManager to `scene` (the HUD objects under a new "HudCanvas" root
// object), binds the UIManager to them and every popup button to its operation by name.
UIManager& BuildHudScene(engine::Scene& scene, const HudSceneOptions& options = {});

// Binds the named button operations of the play controller and the lobby into `ui`; each looks
// its controller up when clicked, so it works whichever is built first.
void BindHudButtons(UIManager& ui);

}  // namespace berrova
