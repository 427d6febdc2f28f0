/*
 * Runs the shooting star frame by frame for 40 simulated seconds, checking where each crossing
 * starts and ends and how many there are, then switches the element off and expects its sequence
 * to end.
 */
#include "hud/shooting_star_randomizer.h"

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace berrova {
namespace {

TEST(ShootingStar, CrossesFromTheRightNowAndThenWhileItsElementIsOn) {
    engine::Scene scene;
    engine::MainLoop loop(scene);
    engine::SceneObject& element = scene.Root().CreateChild("ShootingStar");
    engine::SceneObject& star = element.CreateChild("objStar");
    star.SetActive(false);
    ShootingStarRandomizer randomizer(element, star, scene.GetSequencer());
    randomizer.Init();

    int crossings = 0;
    bool wasFlying = false;
    // 2400 frames make 40 s. Gaps of 8.5 s allow 4 crossings and gaps of 4.5 s allow 8, and the
    // upper bound leaves room for one more.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        loop.RunFrame(1.0 / 60.0);
        const bool flying = star.activeSelf();
        // A crossing is counted on the frame the star turns active, not on each frame it is
        // visible.
        if (flying && !wasFlying) {
            ++crossings;
            const engine::Vec2 at = star.localPosition();
            EXPECT_NEAR(at.x, 460.0f, 40.0f);  // at most a frame into its flight
            EXPECT_GE(at.y, 282.0f - 40.0f);
            EXPECT_LT(at.y, 750.0f);
        }
        if (!flying && wasFlying) {
            EXPECT_FLOAT_EQ(star.localPosition().x, -460.0f);
        }
        wasFlying = flying;
    }
    // One crossing every 4.5 to 8.5 s.
    EXPECT_GE(crossings, 4);
    EXPECT_LE(crossings, 9);

    element.SetActive(false);
    // 10 s is longer than the longest gap, so a crossing still waiting would have come due.
    loop.RunForGameSeconds(10.0);
    EXPECT_EQ(randomizer.SequenceCount(), 0) << "switching the element off ends the loop";
}

}  // namespace
}  // namespace berrova
