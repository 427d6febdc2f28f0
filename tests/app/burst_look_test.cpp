// What the window draws of a burst and of the sky, from a real session of the main scene: a
// burst ball's flying icon leaves from the ball itself and is smaller than it, the grade banner
// of a long chain keeps off the chain, and the shooting star passes behind the fruit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/draw_list.h"
#include "app/field_chains.h"
#include "engine/temporary_folder.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "scene/field_art.h"
#include "scene/main_scene.h"

namespace berrova {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class BurstLookTest : public testing::Test {
protected:
    // Stage 3 (three colours, so long chains lie about) in play and at rest.
    void Start(uint64_t seed) {
        PlaySessionOptions options;
        options.dataDir = folder.Path() / "profile";
        options.stageTableFile = std::filesystem::path(BERROVA_DATA_DIR) / "stage_table.csv";
        options.stage = 3;
        options.seed = seed;
        std::string error;
        ASSERT_TRUE(main.Start(options, error)) << error;
        ASSERT_TRUE(RunUntil([this] { return gm().isPlayable && gm().isGameMode; }, 12.0));
        Run(1.5);
    }

    GameMaster& gm() const { return *main.session().gameMaster(); }
    engine::Scene& scene() const { return *main.scene(); }
    const engine::Camera& camera() const { return scene().GetCamera(); }
    UIManager& ui() const { return *scene().Find<UIManager>(); }

    void Frame() { main.loop()->RunFrame(kFrame); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Frames until a physics step has read the touch.
    void UntilRead() {
        const int64_t step = scene().GetClock().fixedStepCount;
        for (int i = 0; i < 10 && scene().GetClock().fixedStepCount <= step; ++i) Frame();
    }

    // Drags through the balls and lets go, then runs `watch` after every frame (of `frame`
    // seconds) for `seconds`.
    void Chain(const std::vector<const Ball*>& chain, double seconds, const std::function<void()>& watch,
               double frame = kFrame) {
        engine::Input& input = scene().GetInput();
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const engine::Vec2 at = camera().WorldToScreen(chain[i]->WorldPosition());
            if (i == 0) input.Begin(at);
            else input.Move(at);
            UntilRead();
        }
        input.End();
        for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
            main.loop()->RunFrame(frame);
            watch();
        }
    }

    engine::TemporaryFolder folder;
    MainScene main;
};

TEST_F(BurstLookTest, FlyingIconsLeaveFromTheirBallsSmallerThanTheBalls) {
    Start(3);
    const std::vector<const Ball*> chain = FindChain(gm(), 3);
    ASSERT_EQ(chain.size(), 3u);
    std::vector<engine::Vec2> places;
    places.reserve(chain.size());
    for (const Ball* ball : chain) places.push_back(camera().WorldToUi(ball->WorldPosition()));
    const float ballSize = chain[0]->parts().body->WorldScale().x;  // in picture units per UI unit

    std::vector<const engine::SceneObject*> seen;
    std::vector<engine::Vec2> starts;
    Chain(chain, 0.5, [&] {
        for (const engine::SceneObject* icon : ui().elements().effects.starPool->children()) {
            if (!icon->activeSelf() || std::find(seen.begin(), seen.end(), icon) != seen.end()) continue;
            seen.push_back(icon);
            starts.push_back(icon->WorldPosition());
            EXPECT_LT(icon->Find("Ball")->WorldScale().x, ballSize) << "an icon is smaller than its ball";
        }
    }, 0.001);  // short frames: an icon is seen before it has flown more than a unit or two
    ASSERT_EQ(starts.size(), chain.size()) << "one icon per burst ball";
    for (const engine::Vec2 start : starts) {
        const auto nearest = std::min_element(places.begin(), places.end(), [&](engine::Vec2 a, engine::Vec2 b) {
            return (a - start).Length() < (b - start).Length();
        });
        EXPECT_LT((*nearest - start).Length(), 8.0f) << "an icon starts on its ball, not above it";
    }
}

TEST_F(BurstLookTest, TheGradeOfALongChainKeepsOffTheChain) {
    Start(1);
    const std::vector<const Ball*> chain = FindChain(gm(), 10);
    ASSERT_EQ(chain.size(), 10u) << "stage 3 with seed 1 opens with a chain of ten";
    std::vector<float> chainY;
    chainY.reserve(chain.size());
    for (const Ball* ball : chain) chainY.push_back(camera().WorldToUi(ball->WorldPosition()).y);
    const engine::SceneObject& grade = *ui().elements().field.chainEffect;
    bool shown = false;
    Chain(chain, 0.4, [&] {
        if (!grade.IsActiveInHierarchy() || grade.WorldAlpha() < 0.5f) return;
        shown = true;
        const float half = 60.0f * grade.WorldScale().y;  // the banner is 120 high
        for (const float y : chainY) EXPECT_GT(std::fabs(grade.WorldPosition().y - y), half + 40.0f);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui().lastChainEffect, DataMaster::KillEffectType::Amazing);
}

TEST_F(BurstLookTest, TheShootingStarPassesBehindTheFruit) {
    Start(3);
    const engine::SceneObject& star = *ui().elements().effects.shootingStar;
    ASSERT_TRUE(RunUntil([&] { return star.IsActiveInHierarchy(); }, 10.0)) << "a star crosses every few seconds";
    Frame();
    const std::vector<DrawItem> items = BuildDrawList(scene().Root(), camera(), [](engine::PictureId) {
        return std::optional<engine::Vec2>(engine::Vec2{100.0f, 100.0f});
    });
    const auto at = [&](const engine::SceneObject* object) {
        return std::find_if(items.begin(), items.end(), [&](const DrawItem& i) { return i.object == object; });
    };
    const auto starItem = at(&star);
    ASSERT_NE(starItem, items.end());
    EXPECT_FALSE(starItem->ui) << "the star is in the sky, not on the HUD";
    const auto background = at(main.fieldArt()->Find("Background"));
    ASSERT_NE(background, items.end());
    EXPECT_LT(background, starItem);
    int fruit = 0;
    for (const Ball* ball : gm().ballList) {
        if (ball == nullptr || !ball->IsActive()) continue;
        const auto body = at(ball->parts().body);
        ASSERT_NE(body, items.end());
        EXPECT_LT(starItem, body) << "ball " << ball->ballNum << " is drawn over the star";
        ++fruit;
    }
    EXPECT_GT(fruit, 20);
}

}  // namespace
}  // namespace berrova
