#include "scene/main_scene.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "scene/field_layout.h"

namespace berrova {
namespace {

class MainSceneTest : public testing::Test {
protected:
    explicit MainSceneTest(MainSceneOptions options = {}) : main(scene, loop, options) {}

    void Settle() { loop.RunForGameSeconds(8.0); }

    std::vector<DataMaster::BallType> Colours() const {
        std::vector<DataMaster::BallType> colours;
        for (const FieldBall& ball : main.balls()) colours.push_back(ball.ballType);
        return colours;
    }

    engine::Vec2 ScreenOf(const FieldBall& ball) const { return scene.GetCamera().WorldToScreen(ball.body->Position()); }

    engine::Scene scene;
    engine::MainLoop loop{scene};
    MainScene main;
};

TEST_F(MainSceneTest, DealsTheBallsFromAboveAFewRowsAtATime) {
    ASSERT_EQ(main.balls().size(), 49u);
    EXPECT_EQ(main.dealtCount(), 14);  // two rows at once
    for (const FieldBall& ball : main.balls()) {
        EXPECT_EQ(ball.object->activeSelf(), ball.isDealt);
        if (ball.isDealt) {
            EXPECT_GT(ball.body->Position().y, FieldLayout::topEdgeY);  // above the field
        }
    }
    loop.RunForGameSeconds(0.35);
    EXPECT_EQ(main.dealtCount(), 28);
    loop.RunForGameSeconds(1.0);
    EXPECT_EQ(main.dealtCount(), 49);
}

TEST_F(MainSceneTest, AllBallsComeToRestInsideTheField) {
    Settle();
    for (const FieldBall& ball : main.balls()) {
        ASSERT_TRUE(ball.isDealt);
        const engine::Vec2 p = ball.body->Position();
        EXPECT_TRUE(FieldLayout::Contains(p, DataMaster::ballColSize)) << "ball " << ball.ballNum << " at " << p.x << ", " << p.y;
        EXPECT_LT(ball.body->Velocity().Length(), 0.05f) << "ball " << ball.ballNum;
        // The picture follows its body.
        EXPECT_EQ(ball.object->WorldPosition(), p);
    }
}

TEST_F(MainSceneTest, EachBallHasASolidCircleOnTheBallLayerAndATouchCircle) {
    const FieldBall& ball = main.balls()[0];
    ASSERT_EQ(ball.body->ColliderCount(), 2u);
    const engine::Collider* solid = ball.body->ColliderAt(0);
    const engine::Collider* touch = ball.body->ColliderAt(1);
    EXPECT_EQ(solid->Layer(), engine::kLayerBall);
    EXPECT_FALSE(solid->IsTrigger());
    EXPECT_FLOAT_EQ(solid->Radius(), DataMaster::ballColSize);
    EXPECT_EQ(touch->Layer(), engine::kLayerTouch);
    EXPECT_FLOAT_EQ(touch->Radius(), DataMaster::ballCheckColSize);
    EXPECT_NEAR(ball.body->Mass(), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(ball.object->localScale().x, DataMaster::ballSize);
}

TEST_F(MainSceneTest, AClickHighlightsTheBallUnderItAndOnlyThatOne) {
    Settle();
    const FieldBall& first = main.balls()[3];
    const FieldBall& second = main.balls()[20];

    // Through the input path: the finger goes down over the ball, the next frame reads it.
    scene.GetInput().Begin(ScreenOf(first));
    loop.RunFrame(engine::MainLoop::kDefaultFrameSeconds);
    scene.GetInput().End();
    EXPECT_EQ(main.highlighted(), &first);
    EXPECT_TRUE(first.glow->activeSelf());
    EXPECT_GT(first.object->localScale().x, DataMaster::ballSize);

    EXPECT_EQ(main.SelectAtScreen(ScreenOf(second)), &second);
    EXPECT_EQ(main.highlighted(), &second);
    EXPECT_FALSE(first.glow->activeSelf());
    EXPECT_FLOAT_EQ(first.object->localScale().x, DataMaster::ballSize);
    EXPECT_EQ(first.object->sprite()->sortingOrder, first.depth);

    // The empty upper field: nothing is hit and the highlight goes.
    const engine::Vec2 empty = scene.GetCamera().WorldToScreen({0.0f, FieldLayout::topEdgeY - 0.5f});
    EXPECT_EQ(main.SelectAtScreen(empty), nullptr);
    EXPECT_EQ(main.highlighted(), nullptr);
}

TEST_F(MainSceneTest, ATouchOverTheUiDoesNotReachTheField) {
    Settle();
    scene.GetInput().SetOverUi(true);
    scene.GetInput().Begin(ScreenOf(main.balls()[3]));
    loop.RunFrame(engine::MainLoop::kDefaultFrameSeconds);
    EXPECT_EQ(main.highlighted(), nullptr);
}

TEST(MainSceneSeedTest, TheSeedDecidesTheColours) {
    auto colours = [](uint64_t seed) {
        engine::Scene scene;
        engine::MainLoop loop(scene);
        MainSceneOptions options;
        options.seed = seed;
        MainScene main(scene, loop, options);
        std::vector<int> result;
        for (const FieldBall& ball : main.balls()) result.push_back(ToInt(ball.ballType));
        return result;
    };
    const std::vector<int> a = colours(7);
    EXPECT_EQ(a, colours(7));
    EXPECT_NE(a, colours(8));
    for (int c = 0; c < DataMaster::ColorCount; ++c) EXPECT_NE(std::count(a.begin(), a.end(), c), 0) << c;
}

TEST(MainSceneSkinTest, EachColourShowsItsChosenSkin) {
    engine::Scene scene;
    engine::MainLoop loop(scene);
    MainSceneOptions options;
    options.skins = {1, 0, 1, 0, 1};
    MainScene main(scene, loop, options);
    for (const FieldBall& ball : main.balls()) {
        const int expected = options.skins[static_cast<std::size_t>(ToInt(ball.ballType))];
        EXPECT_EQ(ball.skinType, expected);
        EXPECT_EQ(ball.object->sprite()->picture.back(), expected == 1 ? 'b' : 'a');
    }
}

}  // namespace
}  // namespace berrova
