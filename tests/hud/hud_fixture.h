#pragma once
// A scene with the HUD built and bound, and a loop to let its sequences and tweens run.
#include <gtest/gtest.h>

#include <memory>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "scene/hud_scene_builder.h"
#include "test_pictures.h"

namespace berrova::test {

class HudTest : public ::testing::Test {
protected:
    HudTest() : loop(scene), ui(BuildHudScene(scene)) { ui.Bind(ui.elements(), TestPictures()); }

    void RunSeconds(double seconds) { loop.RunForGameSeconds(seconds); }
    const HudElements& e() const { return ui.elements(); }
    static bool Shown(const engine::SceneObject* object) {
        return object != nullptr && object->IsActiveInHierarchy();
    }

    engine::Scene scene;
    engine::MainLoop loop;
    UIManager& ui;
};

}  // namespace berrova::test
