#pragma once
// The HUD tests' one fixture: a scene with its own preference store (in a temporary folder),
// the HUD built and bound, and a loop to let its sequences and tweens run.
#include <gtest/gtest.h>

#include <memory>

#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/temporary_folder.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "scene/hud_scene_builder.h"
#include "test_pictures.h"

namespace berrova::testing {

class HudTest : public ::testing::Test {
protected:
    HudTest() : prefs((folder.Path() / "store.db").string()), scene(&prefs), loop(scene), ui(BuildHudScene(scene)) {
        ui.Bind(ui.elements(), TestPictures());
    }

    void RunSeconds(double seconds) { loop.RunForGameSeconds(seconds); }
    const HudElements& e() const { return ui.elements(); }
    static bool Shown(const engine::SceneObject* object) {
        return object != nullptr && object->IsActiveInHierarchy();
    }

    engine::TemporaryFolder folder{"berrova-hud"};
    engine::Preferences prefs;
    engine::Scene scene;
    engine::MainLoop loop;
    UIManager& ui;
};

}  // namespace berrova::testing
