// The play part of the scene as the builder makes it, before any stage starts: the pieces play
// reaches must exist and be set up where they draw, whoever shows the scene.
#include "scene/play_scene_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "lobby/menu_manager.h"
#include "play/ball.h"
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

TEST_F(PlaySceneBuilderTest, BadgesAndTheShuffleGaugeExistHiddenUntilPlayShowsThem) {
    ASSERT_EQ(gm.objImageUFOHps.size(), static_cast<size_t>(FieldBadges::countBadges));
    ASSERT_EQ(gm.objImageJailBalls.size(), static_cast<size_t>(FieldBadges::colourBadges));
    struct Case {
        const char* name;
        const std::vector<engine::SceneObject*>* badges;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"count badges", &gm.objImageUFOHps, {"Plate", "Tens", "Ones"}},
        {"colour badges", &gm.objImageJailBalls, {"Markyellow", "Markgreen", "Markblue", "Markpuple", "Markwhite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.badges->size(); ++i) {
            engine::SceneObject* badge = (*c.badges)[i];
            ASSERT_NE(badge, nullptr);
            EXPECT_FALSE(badge->activeSelf()) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_NE(badge, (*c.badges)[j]);
            for (const char* name : c.parts) {
                engine::SceneObject* part = badge->Find(name);
                ASSERT_NE(part, nullptr) << name;
                ASSERT_NE(part->sprite(), nullptr) << name;
                EXPECT_FALSE(part->sprite()->picture.empty()) << name;
                // Over every ball band and the dimmer.
                EXPECT_GT(part->sprite()->sortingOrder, 1000) << name;
            }
        }
    }
    ASSERT_NE(gm.objShuffleGauge, nullptr);
    EXPECT_FALSE(gm.objShuffleGauge->activeSelf());
}

TEST_F(PlaySceneBuilderTest, EachNewUfoRidesWithTheNextFreeCountBadge) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gm.GetUfoIndex(), i);
        Ball* ufo = gm.CreateUFOBall(i);
        ASSERT_NE(ufo, nullptr);
        engine::SceneObject* badge = gm.objImageUFOHps[static_cast<size_t>(i)];
        EXPECT_TRUE(badge->activeSelf());
        EXPECT_EQ(badge->parent(), &ufo->object()) << "the badge follows its UFO";
    }
}

}  // namespace
}  // namespace berrova

namespace berrova {
namespace {

// Play reaches the lobby through the calls the builder binds; each looks the lobby up when it is
// made, so a lobby added later is reached as well and a missing one answers "no".
TEST_F(PlaySceneBuilderTest, PlayReachesTheLobbyThroughItsBoundCalls) {
    EXPECT_FALSE(gm.Lobby().debugMode()) << "no lobby yet";
    gm.Lobby().OnClickStageEndButton();  // nothing to reach: does nothing

    MenuManager& menu = scene.Emplace<MenuManager>(scene.GetSequencer());
    EXPECT_FALSE(gm.Lobby().debugMode());
    // Going on after a clear counts towards the review prompt.
    const int counted = menu.reviewCounter;
    gm.Lobby().ShowReviewPopup();
    EXPECT_EQ(menu.reviewCounter, counted + 1);
    menu.debugMode = true;
    EXPECT_TRUE(gm.Lobby().debugMode());

    // Without the bound calls the same operations reach nobody.
    gm.SetOutsideCalls(PlayOutsideCalls{});
    EXPECT_FALSE(gm.Lobby().debugMode());
    gm.Lobby().ShowReviewPopup();
    EXPECT_EQ(menu.reviewCounter, counted + 1);
}

}  // namespace
}  // namespace berrova
