// The play part of the scene as the builder makes it, before any stage starts: the pieces play
// reaches must exist and be set up where they draw, whoever shows the scene.
#include "scene/play_scene_builder.h"

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "play/game_master.h"

namespace berrova {
namespace {

struct PlaySceneBuilderTest : testing::Test {
    engine::Scene scene;
    engine::MainLoop loop{scene};
    GameMaster& gm = BuildPlayScene(scene, loop, PlaySceneOptions{8, 4, 2});
};

TEST_F(PlaySceneBuilderTest, TheDimmerIsMadeClearAndDrawsBetweenRestingAndChainBalls) {
    engine::SceneObject* field = scene.Root().Find("PlayField");
    ASSERT_NE(field, nullptr);
    engine::SceneObject* dimmer = field->Find(FieldDimmer::name);
    ASSERT_NE(dimmer, nullptr);
    ASSERT_NE(dimmer->sprite(), nullptr);
    EXPECT_EQ(dimmer->sprite()->picture, FieldDimmer::picture);
    EXPECT_EQ(dimmer->sprite()->sortingOrder, FieldDimmer::sortingOrder);
    EXPECT_FLOAT_EQ(dimmer->alpha(), 0.0f);
    EXPECT_EQ(gm.aniSelectBlack, dimmer->animator());
    // Resting balls draw below 600, chain balls and their continuation from 640.
    EXPECT_GT(FieldDimmer::sortingOrder, 600);
    EXPECT_LT(FieldDimmer::sortingOrder, 640);
}

}  // namespace
}  // namespace berrova
