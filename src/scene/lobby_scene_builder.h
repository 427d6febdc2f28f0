#pragma once
// Builds the lobby's part of the main scene: the title screen, the stage map with its slots and
// scroll view, the stage information popup, the ranked-mode popups, settings and the other lobby
// popups, the fade and the blockers. It hands the objects to the MenuManager, binds every button
// to its operation by name, and groups the play field and the HUD so the lobby can hide them.
#include <memory>
#include <vector>

#include "engine/animator.h"
#include "lobby/slot_stage.h"

namespace berrova::engine {
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class MenuManager;
struct LobbyLinks;
struct LobbyViews;

// Places of the lobby's layout, in UI units.
struct LobbyLayout {
    static constexpr int slotCount = 112;  // 28 rows of 4: a page and the rows the view may show past it
    static constexpr int slotsPerRow = 4;
    static constexpr float rowHeight = 165.0f;
    static constexpr float columnWidth = 170.0f;
    // The screen height of stage 1's row at the top of the map.
    static constexpr float firstRowY = 380.0f;
};

// The lobby's scene objects, slots and clips, owned by the scene as one controller.
class LobbyScene {
public:
    LobbyScene(engine::Scene& scene, MenuManager& menu);
    ~LobbyScene();
    LobbyScene(const LobbyScene&) = delete;
    LobbyScene& operator=(const LobbyScene&) = delete;

    engine::SceneObject& canvas() const { return *canvas_; }
    const std::vector<std::unique_ptr<SlotStage>>& slots() const { return slots_; }

private:
    void Build(engine::Scene& scene, LobbyViews& views);
    void BuildTitle(LobbyViews& views);
    void BuildMap(LobbyViews& views);
    void BuildMapButtons(LobbyViews& views);
    void BuildInfoPopup(LobbyViews& views);
    void BuildRankPopups(LobbyViews& views);
    void BuildSettings(LobbyViews& views);
    void BuildOtherPopups(LobbyViews& views);
    void BuildFadeAndBlockers(LobbyViews& views);
    engine::Animator& Animate(engine::SceneObject& object);

    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* menuUI_ = nullptr;  // the title and the map
    SlotPictures slotPictures_;
    std::vector<std::unique_ptr<SlotStage>> slots_;
    engine::AnimationLibrary clips_;
};

// The configured addresses (data/links.tsv: a name, a tab, an https or mailto address per line).
// A missing file or a line that is not such an address is logged and left out.
LobbyLinks ReadLobbyLinks();

// Adds the MenuManager, the LobbyScene and the BackKey to `scene`, which already holds the HUD,
// the profile's popups and the play field: those become the lobby's other group.
MenuManager& BuildLobbyScene(engine::Scene& scene);

}  // namespace berrova
